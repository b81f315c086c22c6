#include "platform/core/Files.h"

#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace Kelvane {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kUserOnly = 0600;
constexpr mode_t kUserOnlyFolder = 0700;

std::error_code LastError() { return {errno, std::generic_category()}; }

FileDescriptor OpenFolder(const fs::path& folder) {
  return FileDescriptor(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Every file of ours is the user's alone from the moment it exists. A link is never followed, so a file can't be
// written through one into somewhere else, and a pipe without a reader is never waited on.
FileDescriptor OpenPrivately(const fs::path& file, int flags) {
  return FileDescriptor(::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kUserOnly));
}

std::optional<std::string> ReadAll(const FileDescriptor& input) {
  std::string bytes;
  std::array<char, 1 << 16> buffer;
  for (;;) {
    const ssize_t count = ::read(input.Get(), buffer.data(), buffer.size());
    if (count == 0) return bytes;
    if (count > 0) bytes.append(buffer.data(), static_cast<std::size_t>(count));
    if (count < 0 && errno != EINTR) return std::nullopt;
  }
}

std::error_code WriteAll(const FileDescriptor& output, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(output.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

bool IsFolder(const fs::path& name) {
  std::error_code ignored;
  return fs::symlink_status(name, ignored).type() == fs::file_type::directory;
}

// A folder can't be replaced or removed without losing what it holds, so it is moved out of the way whole.
std::error_code MoveFolderAside(const fs::path& folder) {
  const fs::path aside = Files::FreeNameBeside(folder, "aside");
  std::error_code error;
  fs::rename(folder, aside, error);
  if (!error)
    Log::Warning("The folder {} was in the way of a file. It is kept as {}.", folder.string(),
                 aside.filename().string());
  return error;
}

Files::WriteError MakeFolderFor(const fs::path& file) {
  if (!file.has_parent_path()) return {};
  return {Files::MakeFolder(file.parent_path()), file.parent_path()};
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
  // Opening a pipe would wait for a writer, and reading a device may never end: only a plain file is read.
  const FileDescriptor input(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!input || ::fstat(input.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return ReadAll(input);
}

Files::WriteError Files::Replace(const fs::path& file, std::string_view bytes) {
  if (WriteError error = MakeFolderFor(file)) return error;

  // A leftover from an interrupted write is removed rather than reused: its link or its looser mode would pass to
  // the new file. What can't be removed makes the exclusive open fail, so the old file stays.
  const fs::path temporary = fs::path(file) += ".tmp";
  if (::unlink(temporary.c_str()) != 0 && IsFolder(temporary)) {
    if (const std::error_code error = MoveFolderAside(temporary)) return {error, temporary};
  }
  const FileDescriptor output = OpenPrivately(temporary, O_WRONLY | O_EXCL);
  if (!output) return {LastError(), temporary};
  // A umask can take more away than the user's own rights, which would leave the file unreadable at the next start.
  std::error_code error = ::fchmod(output.Get(), kUserOnly) == 0 ? std::error_code() : LastError();
  if (!error) error = WriteAll(output, bytes);
  if (!error && ::fsync(output.Get()) != 0) error = LastError();
  if (error) {
    ::unlink(temporary.c_str());
    return {error, temporary};
  }
  fs::rename(temporary, file, error);
  if (error && IsFolder(file)) {
    error = MoveFolderAside(file);
    if (!error) fs::rename(temporary, file, error);
  }
  if (error) {
    ::unlink(temporary.c_str());
    return {error, file};
  }
  // The rename itself survives a power cut only once the folder is synced.
  if (const FileDescriptor folder = OpenFolder(file.parent_path())) ::fsync(folder.Get());
  return {};
}

std::error_code Files::Append(const fs::path& file, std::string_view bytes) {
  if (const WriteError error = MakeFolderFor(file)) return error.code;
  const FileDescriptor output = OpenPrivately(file, O_RDWR | O_APPEND);
  struct stat status {};
  if (!output || ::fstat(output.Get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode)) return std::make_error_code(std::errc::invalid_argument);
  // Another name may lie outside the data folder and be open to others. As a replacement would, the log gets a file
  // of its own, with what it held, and the other name keeps the old one as it was.
  if (status.st_nlink > 1) {
    const auto kept = ReadAll(output);
    if (!kept) return LastError();
    return Replace(file, *kept + std::string(bytes)).code;
  }
  // A log made before its mode was private becomes so now, and one that the umask made unreadable readable.
  if ((status.st_mode & 0777) != kUserOnly) ::fchmod(output.Get(), kUserOnly);
  return WriteAll(output, bytes);
}

std::error_code Files::MakeFolder(const fs::path& folder) {
  struct stat status {};
  if (folder.empty() || ::stat(folder.c_str(), &status) == 0) {
    return folder.empty() || S_ISDIR(status.st_mode) ? std::error_code() : make_error_code(std::errc::not_a_directory);
  }
  if (errno != ENOENT) return LastError();
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    if (const std::error_code error = MakeFolder(folder.parent_path())) return error;
  }
  // The umask could leave it open to others, or to nobody at all.
  if (::mkdir(folder.c_str(), kUserOnlyFolder) != 0) {
    if (errno != EEXIST) return LastError();
    // Another process may have made it meanwhile, or the name is a link that leads nowhere.
    if (::stat(folder.c_str(), &status) != 0) return LastError();
    return S_ISDIR(status.st_mode) ? std::error_code() : make_error_code(std::errc::not_a_directory);
  }
  return ::chmod(folder.c_str(), kUserOnlyFolder) == 0 ? std::error_code() : LastError();
}

fs::path Files::FreeNameBeside(const fs::path& file, std::string_view why) {
  for (int number = 1;; ++number) {
    fs::path name = fmt::format("{}.{}-{}", file.string(), why, number);
    if (!MayExist(name)) return name;
  }
}

std::error_code Files::KeepAside(const fs::path& file, const fs::path& aside) {
  std::error_code error;
  fs::create_hard_link(file, aside, error);
  if (error) {
    std::error_code ignored;
    if (fs::symlink_status(file, ignored).type() == fs::file_type::regular) {
      fs::copy_file(file, aside, error);
    } else {
      fs::rename(file, aside, error);
    }
  }
  // One that has gone meanwhile has nothing left to keep.
  return MayExist(file) ? error : std::error_code();
}

bool Files::MayExist(const fs::path& file) {
  std::error_code ignored;
  return fs::symlink_status(file, ignored).type() != fs::file_type::not_found;
}

// The folder itself is locked, which also works where no file can be made. Without the user's own rights it can't
// even be opened, so those are given back first, as the others' are taken away.
FolderLock::FolderLock(const fs::path& folder) {
  const fs::path named = folder.empty() ? "." : folder;
  _problem = {Files::MakeFolder(folder), named};
  if (_problem) return;
  _folder = OpenFolder(folder);
  if (!_folder && errno == EACCES) {
    ::chmod(named.c_str(), kUserOnlyFolder);
    _folder = OpenFolder(folder);
  }
  if (!_folder) {
    _problem.code = LastError();
    return;
  }
  if (::flock(_folder.Get(), LOCK_EX | LOCK_NB) != 0) {
    _heldElsewhere = errno == EWOULDBLOCK;
    if (_heldElsewhere) return;
    // Some network file systems lock nothing. The folder is still as good for the data as any other.
    Log::Warning("Can't lock {}: {}", named.string(), LastError().message());
  }
  struct stat status {};
  if (::fstat(_folder.Get(), &status) == 0 && (status.st_mode & 0777) != kUserOnlyFolder) {
    ::fchmod(_folder.Get(), kUserOnlyFolder);
  }
  // A folder of another user's, or on a disk mounted read-only, opens but takes no file. Every copy is then told why,
  // so none holds it.
  if (::faccessat(_folder.Get(), ".", R_OK | W_OK | X_OK, AT_EACCESS) != 0) {
    _problem.code = LastError();
    _folder = FileDescriptor();
  }
}

}  // namespace Kelvane
