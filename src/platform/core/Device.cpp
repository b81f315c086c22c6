#include "platform/core/Device.h"

#include <cstdlib>
#include <map>

#include <pwd.h>
#include <unistd.h>

#include "platform/core/Digest.h"
#include "platform/core/Files.h"
#include "platform/core/Immortal.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace Kelvane {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kProgramFolder = "fenwar2";
constexpr std::size_t kIdentifierLength = 32;

// The locale codes of each SystemLanguage, in its order.
constexpr std::string_view kLocaleCodes[] = {"af", "ar",       "eu", "be", "bg", "ca", "zh",       "cs", "da", "nl",
                                             "en", "et",       "fo", "fi", "fr", "de", "el",       "he", "hu", "is",
                                             "id", "it",       "ja", "ko", "lv", "lt", "no nb nn", "pl", "pt", "ro",
                                             "ru", "sr hr bs", "sk", "sl", "es", "sv", "th",       "tr", "uk", "vi"};
static_assert(std::size(kLocaleCodes) == static_cast<std::size_t>(SystemLanguage::Unknown));

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A folder that isn't named from the root would be wherever the program happens to be started, so it names none.
fs::path HomeFolder() {
  if (const fs::path home = Variable("HOME"); home.is_absolute()) return home;
  const passwd* user = ::getpwuid(::getuid());
  const fs::path entry = user && user->pw_dir ? user->pw_dir : "";
  return entry.is_absolute() ? entry : fs::path();
}

fs::path UserFolder(const char* variable, std::string_view belowHome) {
  if (const fs::path chosen = Variable(variable); chosen.is_absolute()) return chosen / kProgramFolder;
  const fs::path home = HomeFolder();
  return home.empty() ? home : home / belowHome / kProgramFolder;
}

class NoHomeCategory : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return "home"; }
  [[nodiscard]] std::string message(int /*condition*/) const override {
    return "Nowhere to keep it, as neither XDG_DATA_HOME nor HOME names a folder from the root";
  }
};

// Derived from the machine rather than drawn at random, so that losing the file doesn't lose the save.
std::string MachineIdentifier() {
  const std::string machine = Files::Read("/etc/machine-id", Files::kSettingFile).value_or("");
  return Md5Hex(fmt::format("{}:{}", kProgramFolder, Text::Trim(machine)));
}

/// One "key=value" a line, both percent-encoded.
class PreferenceFile {
 public:
  std::map<std::string, std::string, std::less<>>& Values() {
    if (const fs::path file = Device::DataFolder() / "preferences"; file != _file) Load(file);
    return _values;
  }

  void Save() const {
    std::string text;
    for (const auto& [key, value] : _values) text += Text::PercentEncode(key) + '=' + Text::PercentEncode(value) + '\n';
    if (const auto error = Files::Replace(_file, text))
      Log::Error("Can't write {}: {}", error.file.string(), error.code.message());
  }

 private:
  void Load(const fs::path& file) {
    _file = file;
    _values.clear();
    const std::string text = Files::Read(file, Files::kSettingFile).value_or("");
    for (const std::string_view line : Text::Split(text, '\n')) {
      const auto fields = Text::Split(line, '=');
      if (fields.size() == 2) _values[Text::PercentDecode(fields[0])] = Text::PercentDecode(fields[1]);
    }
  }

  fs::path _file;
  std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace

fs::path Device::DataFolder() { return UserFolder("XDG_DATA_HOME", ".local/share"); }

fs::path Device::ConfigFolder() {
  const fs::path folder = UserFolder("XDG_CONFIG_HOME", ".config");
  // Below a device no file can be, so that no setting is read from wherever the program happens to be started.
  return folder.empty() ? fs::path("/dev/null") / kProgramFolder : folder;
}

std::error_code Device::NoHome() {
  static const NoHomeCategory category;
  return {1, category};
}

std::string Device::Identifier() {
  const fs::path file = DataFolder() / "device-id";
  std::string identifier(Text::Trim(Files::Read(file, Files::kSettingFile).value_or("")));
  if (identifier.size() == kIdentifierLength) return identifier;

  identifier = MachineIdentifier();
  if (const auto error = Files::Replace(file, identifier + '\n')) {
    Log::Warning("Can't write {}: {}", error.file.string(), error.code.message());
  }
  return identifier;
}

SystemLanguage Device::Language() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view locale = Variable(name);
    if (locale.empty()) continue;
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@:"));
    for (std::size_t index = 0; index < std::size(kLocaleCodes); ++index) {
      for (const std::string_view known : Text::Split(kLocaleCodes[index], ' ')) {
        if (known == code) return static_cast<SystemLanguage>(index);
      }
    }
    return code == "C" || code == "POSIX" ? SystemLanguage::English : SystemLanguage::Unknown;
  }
  return SystemLanguage::English;
}

bool Preferences::Has(std::string_view key) { return Immortal<PreferenceFile>().Values().contains(key); }

std::string Preferences::Get(std::string_view key, std::string_view fallback) {
  const auto& values = Immortal<PreferenceFile>().Values();
  const auto found = values.find(key);
  return found == values.end() ? std::string(fallback) : found->second;
}

void Preferences::Set(std::string_view key, std::string_view value) {
  if (Has(key) && Get(key) == value) return;
  Immortal<PreferenceFile>().Values()[std::string(key)] = value;
  Immortal<PreferenceFile>().Save();
}

void Preferences::Remove(std::string_view key) {
  if (Immortal<PreferenceFile>().Values().erase(std::string(key)) > 0) Immortal<PreferenceFile>().Save();
}

}  // namespace Kelvane
