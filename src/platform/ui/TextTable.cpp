/*
 * Builds one map from key to text for each language and answers lookups from them. The table is
 * filled on first use: the language list sets the order of the columns, which is also the order
 * that At counts by, and Add parses the source of each. A lookup goes through Find, which tries
 * the current language and then the fallback, while At asks a single column.
 */
#include "platform/ui/TextTable.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Text.h"

namespace Kelvane::ui {
namespace {

bool IsBlankOrComment(std::string_view line) { return line.empty() || line.front() == '#'; }

// The two constants run in parallel: the position of a letter in kEscapes picks its meaning in
// kMeanings. An unknown escape and a lone backslash at the end stay as they are. In `\\n` the
// first two characters become one backslash and the n stays a letter.
std::string Unescape(std::string_view text) {
  constexpr std::string_view kEscapes = "ns\\";
  constexpr std::string_view kMeanings = "\n \\";
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t escape = text[i] == '\\' && i + 1 < text.size() ? kEscapes.find(text[i + 1]) : kEscapes.npos;
    result += escape == kEscapes.npos ? text[i] : kMeanings[escape];
    if (escape != kEscapes.npos) ++i;
  }
  return result;
}

TextTable ReadFromResources() {
  TextTable table;
  const auto list = Resources::Load<TextResource>("Texts/Languages");
  const bool isListed = list && list->fault.empty();
  // Without a usable list the fallback code itself serves as a list of one line.
  for (std::string_view line : Text::Split(isListed ? list->text : TextTable::kFallbackLanguage, '\n')) {
    const std::string_view language = Text::Trim(line);
    if (IsBlankOrComment(language)) continue;
    const auto texts = Resources::Load<TextResource>("Texts/" + std::string(language));
    // A language whose resource fails to load still gets an empty column, so that the indices keep
    // to the list.
    table.Add(language, texts ? texts->text : std::string_view());
  }
  return table;
}

}  // namespace

TextTable& TextTable::Instance() {
  static TextTable table = ReadFromResources();
  return table;
}

void TextTable::Add(std::string_view language, std::string_view source) {
  auto column = std::ranges::find(_columns, language, &Column::language);
  if (column == _columns.end()) column = _columns.insert(column, {std::string(language), {}});

  constexpr std::string_view kByteOrderMark = "\uFEFF";
  if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
  int number = 0;
  for (std::string_view line : Text::Split(source, '\n')) {
    ++number;
    line = Text::Trim(line);
    if (IsBlankOrComment(line)) continue;
    const std::size_t equals = line.find('=');
    // The first equals sign divides the line, so `a = b = c` gives the key `a` the text `b = c`.
    // `Key =` is valid and stores an empty text, which counts as found.
    if (equals == line.npos || equals == 0) {
      Log::Error("Texts/{}, line {}: expected 'Key = text'", language, number);
      continue;
    }
    // Unescaping comes after trimming, or the spaces written as `\s` would be cut off again. A
    // repeated key replaces the earlier text.
    column->texts[std::string(Text::Trim(line.substr(0, equals)))] = Unescape(Text::Trim(line.substr(equals + 1)));
  }
}

std::vector<std::string> TextTable::Languages() const {
  std::vector<std::string> languages;
  languages.reserve(_columns.size());
  for (const Column& column : _columns) languages.push_back(column.language);
  return languages;
}

std::string TextTable::Get(std::string_view key, bool warnIfMissing) const {
  if (const std::string* text = Find(key)) return *text;
  // The flag is tested first, so a quiet lookup doesn't use up the one warning for its key.
  if (warnIfMissing && _reportedKeys.emplace(key).second) Log::Warning("No text for the key '{}'", key);
  return std::string(key);
}

std::optional<std::string> TextTable::At(int languageIndex, std::string_view key) const {
  if (languageIndex < 0 || languageIndex >= std::ssize(_columns)) return std::nullopt;
  const std::string* text = FindIn(_columns[languageIndex].language, key);
  return text ? std::optional(*text) : std::nullopt;
}

const std::string* TextTable::Find(std::string_view key) const {
  const std::string* text = FindIn(_language, key);
  return text ? text : FindIn(kFallbackLanguage, key);
}

const std::string* TextTable::FindIn(std::string_view language, std::string_view key) const {
  const auto column = std::ranges::find(_columns, language, &Column::language);
  if (column == _columns.end()) return nullptr;
  const auto found = column->texts.find(key);
  return found == column->texts.end() ? nullptr : &found->second;
}

std::string Localize(std::string_view key) { return TextTable::Instance().Get(key); }

}  // namespace Kelvane::ui
