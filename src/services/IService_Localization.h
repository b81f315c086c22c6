// The facade through which every text that the game shows is looked up.
#pragma once

#include <string>
#include <string_view>

namespace Kelvane::Vesk {

class IService_Localization {
 public:
  /// The first use chooses the language from the device's.
  static IService_Localization& Instance();
  static IService_Localization& Instantiate() { return Instance(); }

  /// Whether the chosen language is written from right to left.
  static inline bool right2left = false;

  virtual ~IService_Localization() = default;

  /// Switches to a language code and loads the scene again; returns the code.
  virtual std::string SetLang(const std::string& lang) = 0;
  /// The key itself when it has no text.
  [[nodiscard]] virtual std::string Get(std::string_view key) const = 0;
  /// "undefine" when that language has no such text.
  [[nodiscard]] virtual std::string Get(int langIndex, std::string_view key) const = 0;
  /// `lang` is a language's English name.
  [[nodiscard]] virtual std::string GetFlagIconName(std::string_view lang) const = 0;
};

}  // namespace Kelvane::Vesk
