#include "platform/core/Files.h"

#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Kelvane {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kUserOnly = 0600;

std::error_code LastError() { return {errno, std::generic_category()}; }

FileDescriptor OpenFolder(const fs::path& folder) {
  return FileDescriptor(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::error_code WriteAndSync(const fs::path& file, std::string_view bytes) {
  const FileDescriptor output(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kUserOnly));
  if (!output) return LastError();
  while (!bytes.empty()) {
    const ssize_t written = ::write(output.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::fsync(output.Get()) == 0 ? std::error_code() : LastError();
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
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) return error;

  const fs::path temporary = fs::path(file) += ".tmp";
  error = WriteAndSync(temporary, bytes);
  if (!error) fs::rename(temporary, file, error);
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename itself survives a power cut only once the folder is synced.
  if (const FileDescriptor folder = OpenFolder(file.parent_path())) ::fsync(folder.Get());
  return {};
}

// The folder itself is locked, which also works where no file can be made.
FolderLock::FolderLock(const fs::path& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  _folder = OpenFolder(folder);
  _heldElsewhere = _folder && ::flock(_folder.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace Kelvane
