#include "platform/core/Device.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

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

SystemLanguage LanguageOfCode(std::string_view code) {
  for (std::size_t index = 0; index < std::size(kLocaleCodes); ++index) {
    for (const std::string_view known : Text::Split(kLocaleCodes[index], ' ')) {
      if (known == code) return static_cast<SystemLanguage>(index);
    }
  }
  return SystemLanguage::Unknown;
}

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
  using Values = std::map<std::string, std::string, std::less<>>;

  const Values& Read() {
    if (const fs::path file = Device::DataFolder() / "preferences"; file != _file) Load(file);
    return _values;
  }

  /// A change that would make the file too large to be read back is refused, so that the next start reads what this
  /// one holds.
  void Change(Values values) {
    std::string text;
    for (const auto& [key, value] : values) text += Text::PercentEncode(key) + '=' + Text::PercentEncode(value) + '\n';
    if (text.size() > Files::kSettingFile.maxBytes) {
      Log::Error("The change of {} is refused: it would hold {} bytes, more than the {} allowed for a {}.",
                 _file.string(), text.size(), Files::kSettingFile.maxBytes, Files::kSettingFile.name);
      return;
    }
    _values = std::move(values);
    if (!_mayReplace) return;
    if (const auto error = Files::Replace(_file, text, Files::kSettingFile)) {
      Log::Error("Can't write {}: {}", error.file.string(), error.Message());
    }
  }

 private:
  void Load(const fs::path& file) {
    _file = file;
    _values.clear();
    const Files::OwnFile kept = Files::ReadOwn(file, Files::kSettingFile);
    _mayReplace = kept.mayReplace;
    const std::string text = kept.bytes.value_or("");
    for (const std::string_view line : Text::Split(text, '\n')) {
      const auto fields = Text::Split(line, '=');
      if (fields.size() == 2) _values[Text::PercentDecode(fields[0])] = Text::PercentDecode(fields[1]);
    }
  }

  fs::path _file;
  Values _values;
  bool _mayReplace = true;
};

/// The identifier that a device-id file holds, or nothing. An editor may have put a byte-order mark before it.
std::optional<std::string> IdentifierIn(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  text = Text::Trim(text);
  if (text.size() != kIdentifierLength) return std::nullopt;
  return std::string(text);
}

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

// The save's key is made of it, so one that is there is never overwritten unread: it is kept aside first.
std::string Device::Identifier() {
  const fs::path file = DataFolder() / "device-id";
  const Files::OwnFile kept = Files::ReadOwn(file, Files::kSettingFile, [](const std::string& bytes) {
    return IdentifierIn(bytes) ? std::nullopt : std::optional<std::string>("it holds no identifier of 32 characters");
  });
  if (kept.bytes) return *IdentifierIn(*kept.bytes);

  const std::string identifier = MachineIdentifier();
  if (!kept.mayReplace) return identifier;
  if (const auto error = Files::Replace(file, identifier + '\n', Files::kSettingFile)) {
    Log::Warning("Can't write {}: {}", error.file.string(), error.Message());
  }
  return identifier;
}

std::vector<SystemLanguage> Device::Languages() {
  std::vector<SystemLanguage> languages;
  bool isAnyAsked = false;
  const auto add = [&languages, &isAnyAsked](std::string_view locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    isAnyAsked = isAnyAsked || !code.empty();
    const SystemLanguage language = code == "C" || code == "POSIX" ? SystemLanguage::English : LanguageOfCode(code);
    if (language != SystemLanguage::Unknown && std::ranges::find(languages, language) == languages.end()) {
      languages.push_back(language);
    }
  };
  for (const std::string_view locale : Text::Split(Variable("LANGUAGE"), ':')) add(locale);
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const std::string_view locale = Variable(name); !locale.empty()) {
      add(locale);
      break;
    }
  }
  if (languages.empty()) languages.push_back(isAnyAsked ? SystemLanguage::Unknown : SystemLanguage::English);
  return languages;
}

SystemLanguage Device::Language() { return Languages().front(); }

bool Preferences::Has(std::string_view key) { return Immortal<PreferenceFile>().Read().contains(key); }

std::string Preferences::Get(std::string_view key, std::string_view fallback) {
  const auto& values = Immortal<PreferenceFile>().Read();
  const auto found = values.find(key);
  return found == values.end() ? std::string(fallback) : found->second;
}

void Preferences::Set(std::string_view key, std::string_view value) {
  if (Has(key) && Get(key) == value) return;
  PreferenceFile::Values values = Immortal<PreferenceFile>().Read();
  values[std::string(key)] = value;
  Immortal<PreferenceFile>().Change(std::move(values));
}

void Preferences::Remove(std::string_view key) {
  PreferenceFile::Values values = Immortal<PreferenceFile>().Read();
  if (values.erase(std::string(key)) > 0) Immortal<PreferenceFile>().Change(std::move(values));
}

}  // namespace Kelvane
