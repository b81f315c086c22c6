#include "platform/core/Files.h"

#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kelvane {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kUserOnly = 0600;

std::error_code LastError() { return {errno, std::generic_category()}; }

FileDescriptor OpenFolder(const fs::path& folder) {
  return FileDescriptor(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Every file of ours is the user's alone from the moment it exists. A link is never followed, so a file can't be
// written through one into somewhere else.
FileDescriptor OpenPrivately(const fs::path& file, int flags) {
  return FileDescriptor(::open(file.c_str(), flags | O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kUserOnly));
}

std::error_code WriteAll(const FileDescriptor& output, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(output.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code MakeFolderFor(const fs::path& file) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  return error;
}

}  // namespace

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  std::swap(_descriptor, other._descriptor);
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (_descriptor >= 0) ::close(_descriptor);
}

std::optional<std::string> Files::Read(const fs::path& file) {
  const FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!input) return std::nullopt;
  std::string bytes;
  std::array<char, 1 << 16> buffer;
  for (;;) {
    const ssize_t count = ::read(input.Get(), buffer.data(), buffer.size());
    if (count == 0) return bytes;
    if (count > 0) bytes.append(buffer.data(), static_cast<std::size_t>(count));
    if (count < 0 && errno != EINTR) return std::nullopt;
  }
}

std::error_code Files::Replace(const fs::path& file, std::string_view bytes) {
  if (const std::error_code error = MakeFolderFor(file)) return error;

  // A leftover from an interrupted write is removed rather than reused: its link or its looser mode would pass to
  // the new file. What can't be removed makes the exclusive open fail, so the old file stays.
  const fs::path temporary = fs::path(file) += ".tmp";
  ::unlink(temporary.c_str());
  const FileDescriptor output = OpenPrivately(temporary, O_EXCL);
  if (!output) return LastError();
  std::error_code error = WriteAll(output, bytes);
  if (!error && ::fsync(output.Get()) != 0) error = LastError();
  if (!error) fs::rename(temporary, file, error);
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename itself survives a power cut only once the folder is synced.
  if (const FileDescriptor folder = OpenFolder(file.parent_path())) ::fsync(folder.Get());
  return {};
}

std::error_code Files::Append(const fs::path& file, std::string_view bytes) {
  if (const std::error_code error = MakeFolderFor(file)) return error;
  const FileDescriptor output = OpenPrivately(file, O_APPEND);
  if (!output) return LastError();
  // A log made before its mode was private becomes so now.
  struct stat status {};
  if (::fstat(output.Get(), &status) == 0 && (status.st_mode & 077) != 0) ::fchmod(output.Get(), kUserOnly);
  return WriteAll(output, bytes);
}

// The folder itself is locked, which also works where no file can be made.
FolderLock::FolderLock(const fs::path& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  _folder = OpenFolder(folder);
  _heldElsewhere = _folder && ::flock(_folder.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace Kelvane
