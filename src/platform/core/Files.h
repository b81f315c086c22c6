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

/// The file's bytes, or nothing when it is missing or can't be read.
std::optional<std::string> Read(const std::filesystem::path& file);

/// Writes a new temporary file, syncs it and renames it over `file`, making the folder if need be. Only the user can
/// read the result. On any failure the old file stays whole and the error is returned.
[[nodiscard]] std::error_code Replace(const std::filesystem::path& file, std::string_view bytes);

/// Adds the bytes at the end of `file`, making it and its folder if need be. Only the user can read it.
std::error_code Append(const std::filesystem::path& file, std::string_view bytes);

}  // namespace Files

/// Keeps a second instance of the program out of a folder for as long as it lives.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);

  /// Whether another process holds the folder. One that can't be made or opened is held by nobody.
  [[nodiscard]] bool IsHeldElsewhere() const { return _heldElsewhere; }

 private:
  FileDescriptor _folder;
  bool _heldElsewhere = false;
};

}  // namespace Kelvane
