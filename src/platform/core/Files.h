// Whole-file reads, and writes that a crash or a full disk can't leave half done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace Kelvane {

/// An open file that closes itself.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor = -1) : _descriptor(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  ~FileDescriptor();

  explicit operator bool() const { return _descriptor >= 0; }
  [[nodiscard]] int Get() const { return _descriptor; }

 private:
  int _descriptor;
};

namespace Files {

/// Why a write failed, and the file or folder that it failed on.
struct WriteError {
  std::error_code code;
  std::filesystem::path file;
  /// Says more than the code's message, when there is more to say.
  std::string detail;

  explicit operator bool() const { return static_cast<bool>(code); }
  [[nodiscard]] std::string Message() const { return detail.empty() ? code.message() : detail; }
};

/// A read or an open that failed for a cause that isn't the file's: too many open files, no memory, a call to be
/// tried again. The file is neither damaged nor missing, so nothing may take its place, and nothing read without it
/// can be trusted: the start ends with this, naming the file and the cause.
class ReadFailure : public std::runtime_error {
 public:
  ReadFailure(const std::filesystem::path& file, std::error_code code);

  const std::error_code code;
};

/// What a file is for, and so how many bytes it may hold before it counts as unreadable. Each bound lies well above
/// anything the game writes or ships, and far below what would hold up a start.
struct FileKind {
  std::string_view name;
  std::uint64_t maxBytes;
};

/// device-id, preferences, the settings of the configuration folder, the cloud's session.
inline constexpr FileKind kSettingFile{"setting file", std::uint64_t{1} << 20};
/// The store's file.
inline constexpr FileKind kSaveFile{"save", std::uint64_t{64} << 20};
/// A host's data, a level, a language's texts, a material, a sprite sheet, a shader.
inline constexpr FileKind kDataFile{"data file", std::uint64_t{4} << 20};
/// A picture.
inline constexpr FileKind kPictureFile{"picture", std::uint64_t{256} << 20};

/// Whether a failed call's error is the process's or the system's rather than the file's: too many open files, no
/// memory, interrupted, try again.
bool IsNotTheFiles(int systemError);

/// What a read found: the file's bytes, or why a file that is there isn't read. Neither when nothing has the name.
struct Found {
  std::optional<std::string> bytes;
  std::string problem;
  bool isTooLarge = false;

  [[nodiscard]] bool IsMissing() const { return !bytes && problem.empty(); }
};

/// Reads the file when it is a plain file that holds no more than its kind may. A pipe or a device is never waited
/// on, and a file too large is not read at all: its size is looked at on the open file before a byte is read, and the
/// read stops at the bound should the file grow meanwhile. Throws ReadFailure when the cause isn't the file's.
Found Look(const std::filesystem::path& file, const FileKind& kind);

/// The file's bytes, or nothing when it is missing, can't be read, isn't a plain file or holds more than its kind
/// may, as Look tells. Without `why`, a file too large is logged, once, with its name and the bound; with it, the
/// reason for any file that isn't read, a missing one included, is left in `why` and nothing is logged.
std::optional<std::string> Read(const std::filesystem::path& file, const FileKind& kind, std::string* why = nullptr);

/// Why the bytes read are no sound file of their sort, or nothing when they are.
using Flaw = std::function<std::optional<std::string>(const std::string& bytes)>;

/// What a file that the game writes itself held.
struct OwnFile {
  /// Nothing when the file was missing, or was there but is kept aside now.
  std::optional<std::string> bytes;
  /// False when a file is there that could be neither read nor kept aside: nothing may be written over it.
  bool mayReplace = true;
};

/// Reads a file that the game writes itself, so that what takes its place loses nothing. One that is there but isn't
/// read, or in whose bytes `flaw` finds a fault, is kept beside it as "<file>.unread-<n>", and the log names both and
/// says why. Throws ReadFailure as Look does.
OwnFile ReadOwn(const std::filesystem::path& file, const FileKind& kind, const Flaw& flaw = {});

/// The name that a file is kept under, or why it couldn't be kept.
struct Kept {
  std::filesystem::path aside;
  std::error_code error;
};

/// Keeps the file, as KeepAside does, under the first free name "<file>.<why>-<n>".
Kept KeepBeside(const std::filesystem::path& file, std::string_view why);

/// Moves the file, as MoveAside does, to the first free name "<file>.<why>-<n>", and each of its companions
/// "<file><suffix>" that is there to that name with the same suffix, or to a free one beside the companion. A
/// failure stops the moves there.
Kept MoveBeside(const std::filesystem::path& file, std::string_view why,
                std::span<const std::string_view> companionSuffixes = {});

/// Writes a new temporary file, syncs it and renames it over `file`, making the folder if need be. Only the user can
/// read the result. A folder in the way, at either name, is moved to a free name beside it. More bytes than the kind
/// may hold are refused with std::errc::value_too_large, as the next read would refuse them. On any failure the old
/// file stays whole and the error is returned.
[[nodiscard]] WriteError Replace(const std::filesystem::path& file, std::string_view bytes, const FileKind& kind);

/// Adds the bytes at the end of `file`, making it and its folder if need be. Only the user can read it. A file that
/// has another name too, or isn't a plain file, is never written into; a folder at the name is moved to a free name
/// beside it.
std::error_code Append(const std::filesystem::path& file, std::string_view bytes);

/// Makes the folder and those above it that are missing. Only the user can open those that it makes. Anything else at
/// the name, a link that leads nowhere included, is an error.
std::error_code MakeFolder(const std::filesystem::path& folder);

/// "<file>.<why>-<n>" with the first number that names nothing, or an empty path when no name is free: the folder
/// can't be searched, or every number up to kMostNamesBeside is taken.
std::filesystem::path FreeNameBeside(const std::filesystem::path& file, std::string_view why);
inline constexpr int kMostNamesBeside = 1'000'000;

/// The error of a move or a copy to the empty name that FreeNameBeside gives when no name is free.
std::error_code NoFreeName();

/// Gives the file a second name, or failing that a copy, so that it is still in its place until it is replaced. What
/// can have neither, such as a folder, is moved to the new name. Whatever is kept is the user's alone, unless it is a
/// file that already had a name elsewhere. An empty `aside` fails with NoFreeName.
std::error_code KeepAside(const std::filesystem::path& file, const std::filesystem::path& aside);

/// Moves whatever has the name to `aside`, which then is the user's alone, unless it is a file that has a name
/// elsewhere too. An empty `aside` fails with NoFreeName.
std::error_code MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside);

/// Renames the file over `to`, as a rotation of a log does. A folder at `to`, which a rename can't replace, is moved
/// to a free name beside it first.
std::error_code MoveOver(const std::filesystem::path& file, const std::filesystem::path& to);

/// Why what has the name, the name itself not followed, is no plain file with at most `names` names; nothing when it
/// is one, or when nothing has the name.
std::optional<std::string> NotPlain(const std::filesystem::path& file, unsigned names = 1);

/// Whether anything has the name, a link to nothing included. One that can't be looked at counts as present.
bool MayExist(const std::filesystem::path& file);

}  // namespace Files

/// Keeps a second instance of the program out of its data folder for as long as it lives, and says whether the folder
/// can hold the program's data at all.
class FolderLock {
 public:
  /// Makes the folder if need be. Afterwards only the user can open it, and the user can read, write and open it,
  /// whatever its mode was.
  explicit FolderLock(const std::filesystem::path& folder);

  /// Whether another process holds the folder.
  [[nodiscard]] bool IsHeldElsewhere() const { return _heldElsewhere; }

  /// Why nothing can be kept in the folder, naming it: it isn't a folder or a link to one, or it can't be made, opened
  /// or written in. Nobody holds such a folder. A disk that is read-only is no problem of the folder's: the folder is
  /// held, and saves wait until the disk takes them.
  [[nodiscard]] const Files::WriteError& Problem() const { return _problem; }

 private:
  /// Why the folder can't hold the data, or nothing when it is held, held elsewhere or only on a read-only disk.
  std::error_code Hold(const std::filesystem::path& folder);

  // Hold sets the first two while the last is made.
  FileDescriptor _folder;
  bool _heldElsewhere = false;
  Files::WriteError _problem;
};

}  // namespace Kelvane
