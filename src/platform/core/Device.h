// What the program knows of the machine it runs on.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace Kelvane {

/// EnumName gives a language's English name.
// clang-format off
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  Unknown,
};
// clang-format on

namespace Device {

/// Saves and preferences: $XDG_DATA_HOME/fenwar2, or below the home folder while that variable doesn't name a folder
/// from the root. It may not exist yet. Empty when there is no home either: HOME, or the user's entry in the password
/// file while HOME doesn't name a folder from the root.
std::filesystem::path DataFolder();
/// Settings: $XDG_CONFIG_HOME/fenwar2, by the same rule; with no home, a name under /dev/null, where no setting can be.
std::filesystem::path ConfigFolder();
/// Why an empty DataFolder can keep nothing.
std::error_code NoHome();

/// 32 hexadecimal digits that stay the same from run to run. The save's key depends on them, so they are kept beside
/// it, and a data folder that is restored from a backup can still be read. A device-id that is there is replaced
/// only once it is kept aside.
std::string Identifier();

/// The languages that the user asks for, the first preferred: those of the list in LANGUAGE ("fr:de"), then that of
/// LC_ALL, LC_MESSAGES or LANG, whichever is set first. Codes that name no known language are left out: when that
/// leaves none, the list holds Unknown, and when nothing is asked for, English.
std::vector<SystemLanguage> Languages();
/// The first of Languages().
SystemLanguage Language();

}  // namespace Device

/// The device's small store of texts by key. Each change is written at once; one that would make the file too large
/// to be read back is refused.
namespace Preferences {

bool Has(std::string_view key);
std::string Get(std::string_view key, std::string_view fallback = {});
void Set(std::string_view key, std::string_view value);
void Remove(std::string_view key);

}  // namespace Preferences

}  // namespace Kelvane
