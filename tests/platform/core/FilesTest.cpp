#include <functional>

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Files.h"
#include "tests/support/Restart.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

mode_t ModeOf(const fs::path& file) {
  struct stat status {};
  return ::lstat(file.c_str(), &status) == 0 ? status.st_mode : 0;
}

void PutOpenly(const fs::path& file, std::string_view bytes) {
  ASSERT_FALSE(Files::Replace(file, bytes));
  fs::permissions(file, fs::perms::all);
}

// The rights of a folder's mode bind everybody but the superuser, so a test of them runs as somebody else if need be,
// in a folder of that user's own. `theirs` belongs to somebody else, when there is somebody else to own it.
void AsAnOrdinaryUser(const std::function<void(const fs::path& home, const fs::path& theirs)>& test) {
  const fs::path home = ScratchFolder() / "ordinary";
  const fs::path theirs = ScratchFolder() / "theirs";
  fs::create_directories(home);
  if (::geteuid() != 0) {
    test(home, {});
    return;
  }
  constexpr uid_t kNobody = 65534;
  fs::create_directories(theirs);
  fs::permissions(theirs, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                              fs::perms::group_exec | fs::perms::others_exec);
  ASSERT_EQ(::chown(home.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(ScratchFolder().c_str(), 0711), 0);
  std::fflush(stdout);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    test(home, theirs);
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run as another user failed, as it says above";
}

// An interrupted write leaves "<file>.tmp" behind, or someone else puts one there.
TEST(Files, AReplacementIsANewPrivateFileWhateverWasLeftInItsPlace) {
  ::umask(022);
  const fs::path elsewhere = ScratchFolder() / "elsewhere";
  const fs::path file = ScratchFolder() / "data/save";
  const fs::path leftover = fs::path(file) += ".tmp";
  const struct {
    const char* name;
    void (*leave)(const fs::path& leftover, const fs::path& elsewhere);
  } cases[] = {
      {"a link", [](const fs::path& tmp, const fs::path& other) { fs::create_symlink(other, tmp); }},
      {"a link to nothing", [](const fs::path& tmp, const fs::path&) { fs::create_symlink("nowhere", tmp); }},
      {"a second name", [](const fs::path& tmp, const fs::path& other) { fs::create_hard_link(other, tmp); }},
      {"an open file", [](const fs::path& tmp, const fs::path&) { PutOpenly(tmp, "half a save"); }},
  };
  for (const auto& [name, leave] : cases) {
    SCOPED_TRACE(name);
    PutOpenly(elsewhere, "not ours");
    PutOpenly(file, "old");
    leave(leftover, elsewhere);

    ASSERT_FALSE(Files::Replace(file, "new"));

    EXPECT_EQ(Files::Read(file), "new");
    EXPECT_EQ(ModeOf(file), S_IFREG | 0600);
    EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
    EXPECT_EQ(Files::Read(elsewhere), "not ours");
    EXPECT_FALSE(fs::exists(ScratchFolder() / "data/nowhere"));
  }
}

TEST(Files, AnAppendedLogIsPrivateAndIsNotWrittenThroughALink) {
  ::umask(022);
  const fs::path log = ScratchFolder() / "data/events";
  ASSERT_FALSE(Files::Append(log, "a\n"));
  ASSERT_FALSE(Files::Append(log, "b\n"));
  EXPECT_EQ(Files::Read(log), "a\nb\n");
  EXPECT_EQ(ModeOf(log), S_IFREG | 0600);

  fs::permissions(log, fs::perms::all);
  ASSERT_FALSE(Files::Append(log, "c\n"));
  EXPECT_EQ(ModeOf(log), S_IFREG | 0600) << "a log written before stays no more open than a new one";

  const fs::path elsewhere = ScratchFolder() / "elsewhere";
  PutOpenly(elsewhere, "not ours");
  const fs::path linked = ScratchFolder() / "data/linked";
  fs::create_symlink(elsewhere, linked);
  EXPECT_TRUE(Files::Append(linked, "d\n"));
  EXPECT_EQ(Files::Read(elsewhere), "not ours");

  // A second name can't be told from the first, but the other file must stay as it was all the same.
  const fs::path named = ScratchFolder() / "data/named";
  fs::create_hard_link(elsewhere, named);
  for (const char* line : {"e\n", "f\n"}) ASSERT_FALSE(Files::Append(named, line));
  EXPECT_EQ(Files::Read(elsewhere), "not ours");
  EXPECT_EQ(ModeOf(elsewhere), S_IFREG | 0777);
  EXPECT_EQ(Files::Read(named), "not ourse\nf\n");
  EXPECT_EQ(ModeOf(named), S_IFREG | 0600);
}

TEST(Files, APipeOrADeviceIsNeitherReadNorWrittenNorWaitedOn) {
  Testing::EarlierRunThatEnds([] {
    const fs::path pipe = ScratchFolder() / "pipe";
    const fs::path heard = ScratchFolder() / "heard";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(heard.c_str(), 0600), 0);
    const FileDescriptor writer(::open(heard.c_str(), O_RDWR));
    fs::create_symlink("/dev/null", ScratchFolder() / "device");
    fs::create_symlink(ScratchFolder(), ScratchFolder() / "folder");
    for (const char* name : {"pipe", "heard", "device", "folder"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Files::Read(ScratchFolder() / name), std::nullopt);
    }
    EXPECT_TRUE(Files::Append(pipe, "a line\n"));
    EXPECT_TRUE(Files::Append(heard, "a line\n"));
  });
}

TEST(Files, AFolderInTheWayOfAWriteIsMovedAsideWithWhatItHolds) {
  const fs::path file = ScratchFolder() / "save";
  const fs::path temporary = ScratchFolder() / "save.tmp";
  const Testing::LogCapture log;
  for (const int round : {1, 2}) {
    for (const fs::path& name : {file, temporary}) {
      fs::remove(name);
      fs::create_directories(name / "inside");
    }
    ASSERT_FALSE(Files::Replace(file, "new"));
    EXPECT_EQ(Files::Read(file), "new");
    for (const fs::path& name : {file, temporary}) {
      EXPECT_TRUE(fs::is_directory(fmt::format("{}.aside-{}/inside", name.string(), round))) << name;
    }
  }
  EXPECT_EQ(log.Count("save.tmp was in the way"), 2);
}

TEST(Files, TheFoldersMadeForDataAreTheUsersAloneWhateverTheUmask) {
  for (const mode_t umask : {0000, 0777}) {
    SCOPED_TRACE(umask);
    fs::remove_all(ScratchFolder() / "made");
    ::umask(umask);
    const auto failed = Files::Replace(ScratchFolder() / "made/by/replace", "x");
    const FolderLock lock(ScratchFolder() / "made/by/lock");
    ::umask(022);
    ASSERT_FALSE(failed);
    for (const char* folder : {"made", "made/by", "made/by/lock"}) {
      EXPECT_EQ(ModeOf(ScratchFolder() / folder), S_IFDIR | 0700) << folder;
    }
    EXPECT_EQ(ModeOf(ScratchFolder() / "made/by/replace"), S_IFREG | 0600);
  }
  fs::create_directory(ScratchFolder() / "older");
  fs::permissions(ScratchFolder() / "older", fs::perms::all);
  const FolderLock lock(ScratchFolder() / "older");
  EXPECT_EQ(ModeOf(ScratchFolder() / "older"), S_IFDIR | 0700) << "a data folder made open is closed";
}

// Whatever is at the data folder's name, a copy of the game either holds the folder alone, with the folder made the
// user's alone and fit to write in, or learns that nothing can be kept there, and so does a second copy.
TEST(Files, TheDataFolderIsHeldByOneCopyWhateverItsModeOrSaidToBeUnusable) {
  AsAnOrdinaryUser([](const fs::path& home, const fs::path& theirs) {
    const fs::path name = home / "fenwar2";
    const fs::path elsewhere = home / "elsewhere";
    const auto folderOfMode = [](mode_t mode) {
      return [mode](const fs::path& at, const fs::path&) {
        fs::create_directory(at);
        ::chmod(at.c_str(), mode);
      };
    };
    const struct {
      const char* what;
      std::function<void(const fs::path& at, const fs::path& elsewhere)> put;
      std::errc problem;
      const char* folder = "fenwar2";
    } cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}, {}},
        {"a folder of mode 0300", folderOfMode(0300), {}},
        {"a folder of mode 0600", folderOfMode(0600), {}},
        {"a folder of mode 0000", folderOfMode(0000), {}},
        {"a folder of mode 0500", folderOfMode(0500), {}},
        {"a link to a folder of mode 0000",
         [](const fs::path& at, const fs::path& other) {
           fs::create_directory(other);
           ::chmod(other.c_str(), 0000);
           fs::create_directory_symlink(other, at);
         },
         {}},
        {"a plain file", [](const fs::path& at, const fs::path&) { PutOpenly(at, "not a folder"); },
         std::errc::not_a_directory},
        {"a link to a file",
         [](const fs::path& at, const fs::path& other) {
           PutOpenly(other, "not ours");
           fs::create_symlink(other, at);
         },
         std::errc::not_a_directory},
        {"a link to nothing", [](const fs::path& at, const fs::path& other) { fs::create_symlink(other, at); },
         std::errc::no_such_file_or_directory},
        {"a pipe", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0600); }, std::errc::not_a_directory},
        {"a plain file above it",
         [](const fs::path& at, const fs::path&) { PutOpenly(at.parent_path() / "above", "not a folder"); },
         std::errc::not_a_directory, "above/fenwar2"},
    };
    for (const auto& [what, put, problem, below] : cases) {
      SCOPED_TRACE(what);
      for (const fs::path& stale : {name, elsewhere, home / "above"}) {
        ::chmod(stale.c_str(), 0700);
        fs::remove_all(stale);
      }
      put(name, elsewhere);
      const fs::path folder = home / below;

      const FolderLock first(folder);
      const FolderLock second(folder);

      if (problem == std::errc()) {
        EXPECT_FALSE(first.Problem()) << first.Problem().code.message();
        EXPECT_FALSE(first.IsHeldElsewhere());
        EXPECT_TRUE(second.IsHeldElsewhere()) << "two copies would play at once";
        struct stat status {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode, S_IFDIR | 0700);
        EXPECT_FALSE(Files::Replace(folder / "save", "kept"));
      } else {
        for (const FolderLock* lock : {&first, &second}) {
          EXPECT_EQ(lock->Problem().code, std::make_error_code(problem)) << lock->Problem().code.message();
          EXPECT_EQ(lock->Problem().file, folder);
          EXPECT_FALSE(lock->IsHeldElsewhere());
        }
        EXPECT_FALSE(fs::is_directory(elsewhere)) << "a link's target is never made";
        if (fs::is_regular_file(elsewhere)) {
          EXPECT_EQ(Files::Read(elsewhere), "not ours");
        }
      }
    }
    if (!theirs.empty()) {
      SCOPED_TRACE("a folder of somebody else's");
      const FolderLock first(theirs);
      const FolderLock second(theirs);
      for (const FolderLock* lock : {&first, &second}) {
        EXPECT_EQ(lock->Problem().code, std::make_error_code(std::errc::permission_denied));
        EXPECT_FALSE(lock->IsHeldElsewhere());
      }
    }
  });
}

}  // namespace
}  // namespace Kelvane
