/*
 * Turns the store's entries into text, one line each, and back, and keeps that text in one of two
 * files, an encrypted one and a plain one. Read tries the encrypted file first and falls back to
 * the plain one, while Write replaces the file of the current mode and then removes the other.
 * Both share two records: damaged files not yet kept aside, which block writing, and files whose
 * loss is harmless because the store knows their lines. Read is meant to come before Write, since
 * a file that was never looked at is first given a second name.
 */
#include "framework/prefs/StoreFile.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace Kelvane {

namespace {

namespace fs = std::filesystem;

constexpr char PARAMETERS_SEPERATOR = '\n';
constexpr char KEY_VALUE_SEPERATOR = ' ';
constexpr char kEscape = '\\';
constexpr std::size_t kFieldsInLine = 5;
/// Anything larger would be rounded up to a number that can't be read back.
constexpr double kLargestReal = 1.79769313486231e308;
/// In the order of StoreLine::Value.
constexpr std::array<std::string_view, 3> kTypeNames = {"Int64", "Double", "String"};

bool NeedsEscape(char c) { return c == kEscape || c == PARAMETERS_SEPERATOR || c == KEY_VALUE_SEPERATOR; }

std::vector<std::string_view> SplitUnescaped(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kEscape) {
      ++i;
    } else if (text[i] == separator) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

/// The rule and the sync mark are saved as they are read, so an escape in one would swallow the line after it.
bool HasSoundFields(const std::vector<std::string_view>& fields) {
  return fields.size() >= kFieldsInLine && std::ranges::none_of(fields[3], NeedsEscape) &&
         std::ranges::none_of(fields[4], NeedsEscape);
}

// Serialize ends without a line break, but a text editor may add one. Left in place, the carriage
// return would become part of the last line's sync mark.
std::string_view WithoutFinalLineBreak(std::string_view text) {
  if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
  return text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
}

std::string ValueText(const StoreLine::Value& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return fmt::to_string(*integer);
  if (const auto* real = std::get_if<double>(&value)) {
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is saved as 0.3. Infinities and NaN bypass
    // the clamp, so they aren't turned into a finite number.
    return fmt::format("{:.15G}", std::isfinite(*real) ? std::clamp(*real, -kLargestReal, kLargestReal) : *real);
  }
  return std::get<std::string>(value);
}

}  // namespace

StoreFile::StoreFile(const fs::path& folder, const Key& key)
    : secureFileName(folder / "PlayerPrefs.dat"), fileName(folder / "PlayerPrefs.txt"), _key(key) {}

StoreFile::Contents StoreFile::Read() {
  const auto secure = ReadFrom(secureFileName);
  // Only an encrypted file of which nothing at all could be read, or none, gives way to the plain one.
  if (secure && (!secure->wasDamaged || !secure->lines.empty())) return *secure;
  Contents plain = ReadFrom(fileName).value_or(Contents());
  // The caller learns of the damage to the encrypted file even if the plain one is intact or
  // missing.
  plain.wasDamaged = plain.wasDamaged || (secure && secure->wasDamaged);
  return plain;
}

std::optional<StoreFile::Contents> StoreFile::ReadFrom(const fs::path& file) {
  Files::Found found = Files::Look(file, Files::kSaveFile);
  if (found.IsMissing()) return std::nullopt;
  // Noted before the contents are checked. If they turn out damaged, the entry in _damagedFiles is
  // what holds back Write.
  _droppable.insert(file);
  // The store writes itself as an empty file when it holds nothing, which is no reason to pass over the other one.
  if (found.bytes && found.bytes->empty()) return std::nullopt;
  // Starts as damaged, so that a file that is there but gave no bytes counts as damaged with no
  // lines.
  Contents contents{.wasDamaged = true};
  if (found.bytes) contents = file == secureFileName ? DecryptAndDeserialize(*found.bytes) : Deserialize(*found.bytes);
  if (contents.wasDamaged) {
    _damagedFiles.push_back({file, found.bytes ? "it is damaged or from another device" : found.problem});
    // A failure here is not lost: the file stays on the list and Write tries again.
    KeepDamagedFilesAside();
  }
  return contents;
}

StoreFile::Contents StoreFile::DecryptAndDeserialize(std::string_view bytes) const {
  if (const auto text = Decrypt(bytes)) return Deserialize(*text);
  // A file that was cut short still holds its first lines. The last one can't be trusted to be whole.
  const std::string beginning = DecryptBeginning(bytes);
  // If the text breaks off as "a 1 Int64 + +", a line break and "b 2 In", the last piece has 6
  // characters and only the entry a is parsed. Without any line break, nothing is left.
  const std::size_t lastLineSize = SplitUnescaped(beginning, PARAMETERS_SEPERATOR).back().size();
  return {Deserialize(beginning.substr(0, beginning.size() - lastLineSize)).lines, true};
}

bool StoreFile::KeepDamagedFilesAside() {
  // The predicate does the work: true takes a file off the list once it is kept aside, false
  // leaves it there for the next call.
  std::erase_if(_damagedFiles, [](const Damage& damage) {
    const Files::Kept kept = Files::KeepBeside(damage.file, "damaged");
    if (kept.error) {
      Log::Error("The save {} can't be read ({}) and can't be kept aside ({}), so it won't be overwritten.",
                 damage.file.string(), damage.reason, kept.error.message());
      return false;
    }
    Log::Error("The save {} can't be read ({}). It is kept as {}; the game goes on with what it could read.",
               damage.file.string(), damage.reason, kept.aside.filename().string());
    return true;
  });
  return _damagedFiles.empty();
}

bool StoreFile::MayDrop(const fs::path& file) {
  // A file is unread, for example, when Read was content with the encrypted file and never looked
  // at the plain one. Such a file passes only after it has a second name, and is then remembered
  // so that this happens once.
  if (_droppable.contains(file) || !Files::MayExist(file)) return true;
  const Files::Kept kept = Files::KeepBeside(file, "unread");
  if (kept.error) {
    Log::Error("The save {} was not read and can't be kept aside ({}), so it stays as it is.", file.string(),
               kept.error.message());
    return false;
  }
  Log::Warning("The save {} was not read. It is kept as {}.", file.string(), kept.aside.filename().string());
  _droppable.insert(file);
  return true;
}

bool StoreFile::Write(std::span<const StoreLine> lines) {
  const fs::path& target = securityModeEnabled ? secureFileName : fileName;
  const fs::path& other = securityModeEnabled ? fileName : secureFileName;
  // Both checks come before anything is written, so a refusal leaves the files of both modes in
  // place.
  if (!KeepDamagedFilesAside() || !MayDrop(target)) return false;
  const std::string text = Serialize(lines);
  if (const Files::WriteError error =
          Files::Replace(target, securityModeEnabled ? Encrypt(text) : text, Files::kSaveFile)) {
    // A save too large stays so at every try, so it is told once.
    if (error.code != std::errc::value_too_large) {
      Log::Warning("PlayerPrefs::Flush() opening file for writing failed: {} ({})", error.file.string(),
                   error.Message());
    } else if (!std::exchange(_hasSaidTooLarge, true)) {
      Log::Error("The save {} is not written: {}. The one before stays.", error.file.string(), error.Message());
    }
    return false;
  }
  _hasSaidTooLarge = false;
  // The file now holds the store's own lines, so the next Write may replace it without keeping it
  // aside.
  _droppable.insert(target);

  // The other file goes only after the new save is in place, so a failed write never costs the old
  // one. A refusal by MayDrop is turned into an error code, which skips the removal and reaches
  // the same warning.
  std::error_code error = MayDrop(other) ? std::error_code() : std::make_error_code(std::errc::file_exists);
  if (!error) fs::remove(other, error);
  // Whatever appears under that name later was not read by the store, so it must be kept aside
  // again.
  if (!error) _droppable.erase(other);
  if (error) Log::Warning("The outdated save {} can't be removed ({})", other.string(), error.message());
  // A plain file that stays behind is ignored, but an encrypted one would be read in place of the new save.
  return !error || securityModeEnabled;
}

std::string StoreFile::Serialize(std::span<const StoreLine> lines) {
  std::string text;
  for (const StoreLine& line : lines) {
    if (!text.empty()) text += PARAMETERS_SEPERATOR;
    fmt::format_to(std::back_inserter(text), "{} {} {} {} {}", EscapeNonSeperators(line.key),
                   EscapeNonSeperators(ValueText(line.value)), kTypeNames[line.value.index()], line.attribute.Type,
                   line.attribute.Sync);
  }
  return text;
}

StoreFile::Contents StoreFile::Deserialize(std::string_view text) {
  Contents contents;
  for (const std::string_view line : SplitUnescaped(WithoutFinalLineBreak(text), PARAMETERS_SEPERATOR)) {
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = SplitUnescaped(line, KEY_VALUE_SEPERATOR);
    // The field count is checked first, since the later checks index into the fields. An empty
    // text value still counts as a field: two spaces in a row enclose it.
    const bool isWellFormed = HasSoundFields(fields) && std::ranges::count(kTypeNames, fields[2]) > 0;
    auto value = isWellFormed ? GetTypeValue(fields[2], DeEscapeNonSeperators(fields[1])) : std::nullopt;
    if (!value) {
      // A bad line costs only itself; the lines after it are still read.
      contents.wasDamaged = true;
      continue;
    }
    contents.lines.push_back(
        {DeEscapeNonSeperators(fields[0]), std::move(*value), {std::string(fields[3]), std::string(fields[4])}});
  }
  return contents;
}

std::optional<StoreLine::Value> StoreFile::GetTypeValue(std::string_view typeName, std::string value) {
  if (typeName == kTypeNames[0]) return Text::ToNumber<std::int64_t>(value);
  if (typeName == kTypeNames[1]) {
    // Accepts a decimal comma as well, so 1,5 reads as 1.5.
    std::ranges::replace(value, ',', '.');
    return Text::ToNumber<double>(value);
  }
  if (typeName == kTypeNames[2]) return value;
  Log::Error("Unsupported type: {}", Text::PercentEncode(typeName));
  return std::nullopt;
}

std::string StoreFile::EscapeNonSeperators(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (NeedsEscape(c)) escaped += kEscape;
    escaped += c;
  }
  return escaped;
}

std::string StoreFile::DeEscapeNonSeperators(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only an escape before a character that needs one is dropped. Before any other character, or
    // at the very end, the backslash stands for itself.
    if (text[i] == kEscape && i + 1 < text.size() && NeedsEscape(text[i + 1])) ++i;
    plain += text[i];
  }
  return plain;
}

}  // namespace Kelvane
