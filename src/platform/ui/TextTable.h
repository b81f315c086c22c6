// The player-facing texts of every language, looked up by key.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::ui {

/// The text resource "Texts/Languages" lists the language codes in order, and "Texts/<code>" holds one language:
/// `Key = text` a line, `\n` for a line break, `\s` for a space at either end, `#` before a comment line.
class TextTable {
 public:
  static constexpr std::string_view kFallbackLanguage = "en_US";

  /// The game's table, read from the resources on first use.
  static TextTable& Instance();

  /// Adds the lines of `source` to a language, which becomes the last of the table if it is new.
  /// A malformed line is logged and skipped.
  void Add(std::string_view language, std::string_view source);

  const std::string& Language() const { return _language; }
  /// Any code is accepted: a language without texts shows the fallback language.
  void SetLanguage(std::string language) { _language = std::move(language); }
  std::vector<std::string> Languages() const;

  /// The text in the current language, else in the fallback language, else the key itself.
  /// With `warnIfMissing` an unknown key is logged, once.
  std::string Get(std::string_view key, bool warnIfMissing = true) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  /// The text that the language at `languageIndex` of Languages() holds, without any fallback.
  std::optional<std::string> At(int languageIndex, std::string_view key) const;

 private:
  struct Column {
    std::string language;
    std::map<std::string, std::string, std::less<>> texts;
  };

  const std::string* Find(std::string_view key) const;
  const std::string* FindIn(std::string_view language, std::string_view key) const;

  std::vector<Column> _columns;
  std::string _language{kFallbackLanguage};
  mutable std::set<std::string, std::less<>> _reportedKeys;
};

/// Short for TextTable::Instance().Get(key).
std::string Localize(std::string_view key);

}  // namespace Kelvane::ui
