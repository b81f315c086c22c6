#include "platform/core/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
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
// written through one into somewhere else, a pipe without a reader is never waited on, and a terminal at the name
// never becomes the program's own.
FileDescriptor OpenPrivately(const fs::path& file, int flags) {
  return FileDescriptor(
      ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kUserOnly));
}

/// Up to one byte more than `most`, so that a file that has grown past it can be told from one that hasn't.
std::optional<std::string> ReadAll(const FileDescriptor& input, std::uint64_t most, std::size_t expected = 0) {
  std::string bytes;
  bytes.reserve(expected);
  std::array<char, 1 << 16> buffer;
  for (;;) {
    const std::uint64_t room = most - std::min<std::uint64_t>(most, bytes.size()) + 1;
    const ssize_t count = ::read(input.Get(), buffer.data(), std::min<std::uint64_t>(buffer.size(), room));
    if (count == 0) return bytes;
    if (count > 0) bytes.append(buffer.data(), static_cast<std::size_t>(count));
    if (count > 0 && bytes.size() > most) return bytes;
    if (count < 0 && errno != EINTR) return std::nullopt;
  }
}

std::string TooLarge(std::uint64_t size, const Files::FileKind& kind) {
  return fmt::format("the file holds {} bytes, more than the {} allowed for a {}", size, kind.maxBytes, kind.name);
}

bool IsFolder(const fs::path& name) {
  std::error_code ignored;
  return fs::symlink_status(name, ignored).type() == fs::file_type::directory;
}

// Whatever the file came with, what is kept of it is the user's alone. A link has no mode of its own, and a file that
// has more names than the `ownNames` that we gave it is somebody else's too: its mode is theirs, and stays.
void MakeUsersAlone(const fs::path& kept, nlink_t ownNames) {
  struct stat status {};
  if (::lstat(kept.c_str(), &status) != 0 || S_ISLNK(status.st_mode)) return;
  if (!S_ISDIR(status.st_mode) && status.st_nlink > ownNames) return;
  const mode_t mode = S_ISDIR(status.st_mode) ? kUserOnlyFolder : kUserOnly;
  if ((status.st_mode & 07777) != mode) ::chmod(kept.c_str(), mode);
}

class NamesCategory final : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return "names"; }
  [[nodiscard]] std::string message(int /*condition*/) const override { return "no name was free"; }
};

std::error_code WriteAll(const FileDescriptor& output, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(output.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// A folder can't be replaced or removed without losing what it holds, so it is moved out of the way whole.
std::error_code MoveFolderAside(const fs::path& folder) {
  const fs::path aside = Files::FreeNameBeside(folder, "aside");
  if (const std::error_code error = Files::MoveAside(folder, aside)) return error;
  Log::Warning("The folder {} was in the way of a file. It is kept as {}.", folder.string(), aside.filename().string());
  return {};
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

Files::ReadFailure::ReadFailure(const fs::path& file, std::error_code code)
    : std::runtime_error(fmt::format("{} can't be read: {}", file.string(), code.message())), code(code) {}

bool Files::IsNotTheFiles(int systemError) {
  return systemError == EMFILE || systemError == ENFILE || systemError == ENOMEM || systemError == ENOBUFS ||
         systemError == EAGAIN || systemError == EINTR;
}

Files::Found Files::Look(const fs::path& file, const FileKind& kind) {
  const auto fail = [&file](int systemError) -> Found {
    if (IsNotTheFiles(systemError)) throw ReadFailure(file, {systemError, std::generic_category()});
    // A name below a file, as below /dev/null, names nothing that could be there.
    if (systemError == ENOENT || systemError == ENOTDIR) return {};
    return {.problem = std::error_code(systemError, std::generic_category()).message()};
  };
  // Opening a pipe would wait for a writer, reading a device may never end, and a terminal could become the
  // program's own: only a plain file is read.
  FileDescriptor input;
  do {
    input = FileDescriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  } while (!input && errno == EINTR);
  if (!input) {
    const int openError = errno;
    if (openError == ENOENT && MayExist(file)) return {.problem = "it is a link that leads nowhere"};
    return fail(openError);
  }
  struct stat status {};
  if (::fstat(input.Get(), &status) != 0) return fail(errno);
  if (!S_ISREG(status.st_mode)) return {.problem = "it is not a plain file"};
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > kind.maxBytes) return {.problem = TooLarge(size, kind), .isTooLarge = true};
  std::optional<std::string> bytes = ReadAll(input, kind.maxBytes, static_cast<std::size_t>(size));
  if (!bytes) return fail(errno);
  if (bytes->size() > kind.maxBytes) {
    return {.problem = fmt::format("the file grew past the {} bytes allowed for a {}", kind.maxBytes, kind.name),
            .isTooLarge = true};
  }
  return {.bytes = std::move(bytes)};
}

std::optional<std::string> Files::Read(const fs::path& file, const FileKind& kind, std::string* why) {
  Found found = Look(file, kind);
  if (found.bytes) return std::move(found.bytes);
  if (why) {
    *why = found.IsMissing() ? std::make_error_code(std::errc::no_such_file_or_directory).message() : found.problem;
  } else if (found.isTooLarge) {
    Log::Error("{} is not read: {}", file.string(), found.problem);
  }
  return std::nullopt;
}

Files::OwnFile Files::ReadOwn(const fs::path& file, const FileKind& kind, const Flaw& flaw) {
  Found found = Look(file, kind);
  if (found.IsMissing()) return {};
  if (found.bytes && flaw) found.problem = flaw(*found.bytes).value_or("");
  if (found.problem.empty()) return {.bytes = std::move(found.bytes)};
  const Kept kept = KeepBeside(file, "unread");
  if (kept.error) {
    Log::Error("{} is not used ({}) and can't be kept aside ({}), so nothing is written in its place.", file.string(),
               found.problem, kept.error.message());
    return {.mayReplace = false};
  }
  Log::Error("{} is not used ({}). It is kept as {}, and a new one takes its place.", file.string(), found.problem,
             kept.aside.filename().string());
  return {};
}

Files::Kept Files::KeepBeside(const fs::path& file, std::string_view why) {
  Kept kept{FreeNameBeside(file, why), {}};
  kept.error = KeepAside(file, kept.aside);
  return kept;
}

Files::Kept Files::MoveBeside(const fs::path& file, std::string_view why,
                              std::span<const std::string_view> companionSuffixes) {
  Kept kept{FreeNameBeside(file, why), {}};
  if (kept.aside.empty()) {
    kept.error = NoFreeName();
  } else if (MayExist(file)) {
    kept.error = MoveAside(file, kept.aside);
  }
  for (const std::string_view suffix : companionSuffixes) {
    const fs::path companion = file.string() + std::string(suffix);
    if (kept.error || !MayExist(companion)) continue;
    fs::path companionAside = kept.aside.string() + std::string(suffix);
    if (MayExist(companionAside)) companionAside = FreeNameBeside(companion, why);
    kept.error = MoveAside(companion, companionAside);
  }
  return kept;
}

Files::WriteError Files::Replace(const fs::path& file, std::string_view bytes, const FileKind& kind) {
  // What the next start would refuse to read is never written, so the file that it would read stays.
  if (bytes.size() > kind.maxBytes) {
    return {make_error_code(std::errc::value_too_large), file,
            fmt::format("it would hold {} bytes, more than the {} allowed for a {}", bytes.size(), kind.maxBytes,
                        kind.name)};
  }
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
  error = MoveOver(temporary, file);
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
  FileDescriptor output = OpenPrivately(file, O_RDWR | O_APPEND);
  if (!output && errno == EISDIR && IsFolder(file)) {
    if (const std::error_code error = MoveFolderAside(file)) return error;
    output = OpenPrivately(file, O_RDWR | O_APPEND);
  }
  struct stat status {};
  if (!output || ::fstat(output.Get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode)) return std::make_error_code(std::errc::invalid_argument);
  // Another name may lie outside the data folder and be open to others. As a replacement would, the log gets a file
  // of its own, with what it held, and the other name keeps the old one as it was.
  if (status.st_nlink > 1) {
    const auto kept = ReadAll(output, std::numeric_limits<std::uint64_t>::max() - 1);
    if (!kept) return LastError();
    return Replace(file, *kept + std::string(bytes), {"log", std::numeric_limits<std::uint64_t>::max()}).code;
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
  for (int number = 1; number <= kMostNamesBeside; ++number) {
    fs::path name = fmt::format("{}.{}-{}", file.string(), why, number);
    struct stat status {};
    if (::lstat(name.c_str(), &status) == 0) continue;
    // Any other answer, such as a folder that can't be searched or a link that leads back to itself, would be the
    // same for every number.
    return errno == ENOENT ? name : fs::path();
  }
  return {};
}

std::error_code Files::NoFreeName() {
  static const NamesCategory category;
  return {1, category};
}

std::error_code Files::KeepAside(const fs::path& file, const fs::path& aside) {
  if (aside.empty()) return NoFreeName();
  std::error_code error;
  fs::create_hard_link(file, aside, error);
  if (!error) {
    MakeUsersAlone(aside, 2);
    return {};
  }
  std::error_code ignored;
  if (fs::symlink_status(file, ignored).type() == fs::file_type::regular) {
    fs::copy_file(file, aside, error);
    if (!error) MakeUsersAlone(aside, 1);
  } else {
    error = MoveAside(file, aside);
  }
  // One that has gone meanwhile has nothing left to keep.
  return MayExist(file) ? error : std::error_code();
}

std::error_code Files::MoveAside(const fs::path& file, const fs::path& aside) {
  if (aside.empty()) return NoFreeName();
  std::error_code error;
  fs::rename(file, aside, error);
  if (!error) MakeUsersAlone(aside, 1);
  return error;
}

std::error_code Files::MoveOver(const fs::path& file, const fs::path& to) {
  std::error_code error;
  fs::rename(file, to, error);
  if (error && IsFolder(to)) {
    error = MoveFolderAside(to);
    if (!error) fs::rename(file, to, error);
  }
  return error;
}

std::optional<std::string> Files::NotPlain(const fs::path& file, unsigned names) {
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0) {
    return errno == ENOENT ? std::nullopt : std::optional<std::string>("can't be looked at: " + LastError().message());
  }
  if (!S_ISREG(status.st_mode)) return "is not a plain file";
  if (status.st_nlink > names) return "has another name";
  return std::nullopt;
}

bool Files::MayExist(const fs::path& file) {
  std::error_code ignored;
  return fs::symlink_status(file, ignored).type() != fs::file_type::not_found;
}

FolderLock::FolderLock(const fs::path& folder) : _problem{Hold(folder), folder.empty() ? "." : folder} {
  // A disk that is read-only for now is a passing state, as a full one is: the game plays on, and saves once it can.
  if (_problem.code == std::errc::read_only_file_system) {
    Log::Warning("{} is on a disk that takes no writes for now; progress is saved once it does",
                 _problem.file.string());
    _problem = {};
  }
}

// The folder itself is locked, which also works where no file can be made. Without the user's own rights it can't
// even be opened, so those are given back first, as the others' are taken away.
std::error_code FolderLock::Hold(const fs::path& folder) {
  if (const std::error_code error = Files::MakeFolder(folder)) return error;
  _folder = OpenFolder(folder);
  if (!_folder && errno == EACCES) {
    ::chmod(folder.empty() ? "." : folder.c_str(), kUserOnlyFolder);
    _folder = OpenFolder(folder);
  }
  if (!_folder) return LastError();
  if (::flock(_folder.Get(), LOCK_EX | LOCK_NB) != 0) {
    _heldElsewhere = errno == EWOULDBLOCK;
    if (_heldElsewhere) return {};
    // Some network file systems lock nothing. The folder is still as good for the data as any other.
    Log::Warning("Can't lock {}: {}", folder.string(), LastError().message());
  }
  struct stat status {};
  if (::fstat(_folder.Get(), &status) == 0 && (status.st_mode & 0777) != kUserOnlyFolder) {
    ::fchmod(_folder.Get(), kUserOnlyFolder);
  }
  if (::faccessat(_folder.Get(), ".", R_OK | W_OK | X_OK, AT_EACCESS) == 0) return {};
  const std::error_code error = LastError();
  // A folder of another user's opens but takes no file. Every copy is then told why, so none holds it.
  if (error != std::errc::read_only_file_system) _folder = FileDescriptor();
  return error;
}

}  // namespace Kelvane
