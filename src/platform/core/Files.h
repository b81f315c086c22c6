// Whole-file reads, and writes that a crash or a full disk can't leave half done.
#pragma once

#include <filesystem>
#include <optional>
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

  explicit operator bool() const { return static_cast<bool>(code); }
};

/// The file's bytes, or nothing when it is missing, can't be read or isn't a plain file. A pipe or a device is never
/// waited on.
std::optional<std::string> Read(const std::filesystem::path& file);

/// Writes a new temporary file, syncs it and renames it over `file`, making the folder if need be. Only the user can
/// read the result. A folder in the way, at either name, is moved to a free name beside it. On any failure the old
/// file stays whole and the error is returned.
[[nodiscard]] WriteError Replace(const std::filesystem::path& file, std::string_view bytes);

/// Adds the bytes at the end of `file`, making it and its folder if need be. Only the user can read it. A file that
/// has another name too, or isn't a plain file, is never written into.
std::error_code Append(const std::filesystem::path& file, std::string_view bytes);

/// Makes the folder and those above it that are missing. Only the user can open those that it makes. Anything else at
/// the name, a link that leads nowhere included, is an error.
std::error_code MakeFolder(const std::filesystem::path& folder);

/// "<file>.<why>-<n>" with the first number that names nothing.
std::filesystem::path FreeNameBeside(const std::filesystem::path& file, std::string_view why);

/// Gives the file a second name, or failing that a copy, so that it is still in its place until it is replaced. What
/// can have neither, such as a folder, is moved to the new name.
std::error_code KeepAside(const std::filesystem::path& file, const std::filesystem::path& aside);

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
  /// or written in. Nobody holds such a folder.
  [[nodiscard]] const Files::WriteError& Problem() const { return _problem; }

 private:
  FileDescriptor _folder;
  Files::WriteError _problem;
  bool _heldElsewhere = false;
};

}  // namespace Kelvane
