#include <functional>

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <sys/resource.h>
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
  ASSERT_FALSE(Files::Replace(file, bytes, Files::kSaveFile));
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

    ASSERT_FALSE(Files::Replace(file, "new", Files::kSaveFile));

    EXPECT_EQ(Files::Read(file, Files::kSaveFile), "new");
    EXPECT_EQ(ModeOf(file), S_IFREG | 0600);
    EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
    EXPECT_EQ(Files::Read(elsewhere, Files::kSaveFile), "not ours");
    EXPECT_FALSE(fs::exists(ScratchFolder() / "data/nowhere"));
  }
}

TEST(Files, AnAppendedLogIsPrivateAndIsNotWrittenThroughALink) {
  ::umask(022);
  const fs::path log = ScratchFolder() / "data/events";
  ASSERT_FALSE(Files::Append(log, "a\n"));
  ASSERT_FALSE(Files::Append(log, "b\n"));
  EXPECT_EQ(Files::Read(log, Files::kSaveFile), "a\nb\n");
  EXPECT_EQ(ModeOf(log), S_IFREG | 0600);

  fs::permissions(log, fs::perms::all);
  ASSERT_FALSE(Files::Append(log, "c\n"));
  EXPECT_EQ(ModeOf(log), S_IFREG | 0600) << "a log written before stays no more open than a new one";

  const fs::path elsewhere = ScratchFolder() / "elsewhere";
  PutOpenly(elsewhere, "not ours");
  const fs::path linked = ScratchFolder() / "data/linked";
  fs::create_symlink(elsewhere, linked);
  EXPECT_TRUE(Files::Append(linked, "d\n"));
  EXPECT_EQ(Files::Read(elsewhere, Files::kSaveFile), "not ours");

  // A second name can't be told from the first, but the other file must stay as it was all the same.
  const fs::path named = ScratchFolder() / "data/named";
  fs::create_hard_link(elsewhere, named);
  for (const char* line : {"e\n", "f\n"}) ASSERT_FALSE(Files::Append(named, line));
  EXPECT_EQ(Files::Read(elsewhere, Files::kSaveFile), "not ours");
  EXPECT_EQ(ModeOf(elsewhere), S_IFREG | 0777);
  EXPECT_EQ(Files::Read(named, Files::kSaveFile), "not ourse\nf\n");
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
      EXPECT_EQ(Files::Read(ScratchFolder() / name, Files::kSaveFile), std::nullopt);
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
    ASSERT_FALSE(Files::Replace(file, "new", Files::kSaveFile));
    EXPECT_EQ(Files::Read(file, Files::kSaveFile), "new");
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
    const auto failed = Files::Replace(ScratchFolder() / "made/by/replace", "x", Files::kSaveFile);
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

// Each kind of file against what may be at its name and how large it may be. A sparse terabyte would take minutes
// and all the memory there is to read, so it shows at once whether the size was looked at first.
TEST(Files, AFileIsReadOnlyWhenItIsPlainAndWithinTheBoundOfItsKind) {
  using testing::AllOf;
  using testing::HasSubstr;
  const fs::path folder = Testing::CaseFolder();
  const fs::path file = folder / "file";
  const fs::path link = folder / "link";
  fs::create_symlink(file, link);
  for (const Files::FileKind& kind : {Files::kSettingFile, Files::kSaveFile, Files::kDataFile, Files::kPictureFile}) {
    for (const std::uint64_t size :
         {std::uint64_t{0}, std::uint64_t{5}, kind.maxBytes, kind.maxBytes + 1, std::uint64_t{1} << 40}) {
      for (const fs::path& name : {file, link}) {
        SCOPED_TRACE(fmt::format("a {} of {} bytes at {}", kind.name, size, name.filename().string()));
        ASSERT_FALSE(Files::Replace(file, size == 5 ? "bytes" : "", Files::kSaveFile));
        fs::resize_file(file, size);
        const Testing::LogCapture log;
        const std::optional<std::string> bytes = Files::Read(name, kind);
        if (size <= kind.maxBytes) {
          ASSERT_TRUE(bytes);
          EXPECT_EQ(bytes->size(), size);
          EXPECT_EQ(size == 5 ? *bytes : "", size == 5 ? "bytes" : "");
          EXPECT_THAT(log.Lines(), testing::IsEmpty());
          continue;
        }
        EXPECT_EQ(bytes, std::nullopt);
        const auto namesFileAndBound = AllOf(HasSubstr(name.string()), HasSubstr(fmt::to_string(kind.maxBytes)));
        EXPECT_THAT(log.Lines(), testing::ElementsAre(namesFileAndBound));
        std::string why;
        EXPECT_EQ(Files::Read(name, kind, &why), std::nullopt);
        EXPECT_THAT(why, AllOf(HasSubstr(fmt::to_string(size)), HasSubstr(fmt::to_string(kind.maxBytes))));
        EXPECT_EQ(log.Lines().size(), 1u) << "a reader that asks why says so itself";
      }
    }
  }

  // What is no plain file is never read, whatever its size, and only its reader may tell of it.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  fs::create_directory(folder / "folder");
  fs::create_symlink("/dev/zero", folder / "device");
  fs::create_symlink("nowhere", folder / "dangling");
  fs::create_symlink("loop", folder / "loop");
  const Testing::LogCapture log;
  for (const char* name : {"pipe", "folder", "device", "dangling", "loop", "missing"}) {
    SCOPED_TRACE(name);
    std::string why;
    EXPECT_EQ(Files::Read(folder / name, Files::kPictureFile), std::nullopt);
    EXPECT_EQ(Files::Read(folder / name, Files::kPictureFile, &why), std::nullopt);
    EXPECT_FALSE(why.empty());
  }
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
  // Below a file, as below /dev/null where the settings of a user with no home are looked for, nothing can be.
  ASSERT_FALSE(Files::Replace(folder / "plain", "", Files::kSettingFile));
  EXPECT_TRUE(Files::Look(folder / "plain" / "below", Files::kSettingFile).IsMissing());

  // A file may grow after its size is looked at, as those of the system seem empty and aren't. The read stops at the
  // bound: this one, of a process's memory map, would hold hundreds of gigabytes if it were read to its end.
  std::string why;
  EXPECT_EQ(Files::Read("/proc/self/pagemap", {"map", 15}, &why), std::nullopt);
  EXPECT_THAT(why, HasSubstr("grew past the 15 bytes"));
}

// Whatever the next start would refuse to read is never written, and the file that it would read stays as it was.
TEST(Files, AReplacementIsHeldToTheBoundOfItsKind) {
  const fs::path file = Testing::CaseFolder() / "file";
  for (const Files::FileKind& kind : {Files::kSettingFile, Files::kSaveFile}) {
    for (const std::uint64_t size : {kind.maxBytes - 1, kind.maxBytes, kind.maxBytes + 1}) {
      SCOPED_TRACE(fmt::format("a {} of {} bytes", kind.name, size));
      ASSERT_FALSE(Files::Replace(file, "before", kind));
      const std::string bytes(size, 'x');
      const Files::WriteError error = Files::Replace(file, bytes, kind);
      if (size <= kind.maxBytes) {
        EXPECT_FALSE(error);
        EXPECT_TRUE(Files::Read(file, kind) == bytes) << "the next start reads it back";
        continue;
      }
      EXPECT_EQ(error.code, std::errc::value_too_large);
      EXPECT_THAT(error.Message(), testing::AllOf(testing::HasSubstr(fmt::to_string(size)),
                                                  testing::HasSubstr(fmt::to_string(kind.maxBytes))));
      EXPECT_EQ(Files::Read(file, kind), "before");
      EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
    }
  }
}

// A file of ours that is there but can't be used is kept aside before anything takes its name, and the log says why.
TEST(Files, AnOwnFileThatCantBeReadIsKeptAsideWithTheReason) {
  AsAnOrdinaryUser([](const fs::path& home, const fs::path&) {
    const struct {
      const char* name;
      void (*put)(const fs::path& file);
      const char* reason;
    } cases[] = {
        {"a file nobody may read",
         [](const fs::path& file) {
           PutOpenly(file, "a=b\n");
           fs::permissions(file, fs::perms::none);
         },
         "Permission denied"},
        {"a file too large",
         [](const fs::path& file) {
           PutOpenly(file, "");
           fs::resize_file(file, Files::kSettingFile.maxBytes + 1);
         },
         "more than the"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "not a plain file"},
        {"a link to nothing", [](const fs::path& file) { fs::create_symlink("nowhere", file); }, "leads nowhere"},
        {"a flawed file", [](const fs::path& file) { PutOpenly(file, "flawed"); }, "no good"},
    };
    const Files::Flaw flaw = [](const std::string& bytes) {
      return bytes == "flawed" ? std::optional<std::string>("no good") : std::nullopt;
    };
    for (const auto& [name, put, reason] : cases) {
      SCOPED_TRACE(name);
      const fs::path file = home / name;
      put(file);
      const Testing::LogCapture log;
      const Files::OwnFile read = Files::ReadOwn(file, Files::kSettingFile, flaw);
      EXPECT_EQ(read.bytes, std::nullopt);
      EXPECT_TRUE(read.mayReplace);
      EXPECT_TRUE(Files::MayExist(file.string() + ".unread-1")) << "what it held is kept";
      EXPECT_THAT(log.Lines(),
                  testing::ElementsAre(testing::AllOf(testing::HasSubstr(file.string()), testing::HasSubstr(reason),
                                                      testing::HasSubstr(file.filename().string() + ".unread-1"))));
    }
    // Nor is one overwritten that can't be kept aside either.
    const fs::path locked = home / "locked";
    fs::create_directory(locked);
    PutOpenly(locked / "file", "");
    fs::resize_file(locked / "file", Files::kSettingFile.maxBytes + 1);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const Files::OwnFile read = Files::ReadOwn(locked / "file", Files::kSettingFile);
    EXPECT_FALSE(read.mayReplace);
    EXPECT_EQ(fs::file_size(locked / "file"), Files::kSettingFile.maxBytes + 1);
    fs::permissions(locked, fs::perms::owner_all);

    PutOpenly(home / "sound", "sound");
    EXPECT_EQ(Files::ReadOwn(home / "sound", Files::kSettingFile, flaw).bytes, "sound");
    EXPECT_FALSE(Files::MayExist(home / "sound.unread-1"));
    EXPECT_TRUE(Files::ReadOwn(home / "missing", Files::kSettingFile, flaw).mayReplace);
  });
}

// Without a descriptor to spare, a file can't be told from a missing or a damaged one, so the read says so and ends.
TEST(Files, AReadThatFailsForWantOfDescriptorsIsNeitherAbsenceNorDamage) {
  const fs::path file = Testing::CaseFolder() / "file";
  ASSERT_FALSE(Files::Replace(file, "sound", Files::kSettingFile));
  const int lowest = ::dup(0);
  ::close(lowest);
  rlimit usual{};
  ::getrlimit(RLIMIT_NOFILE, &usual);
  const rlimit none{static_cast<rlim_t>(lowest), usual.rlim_max};
  ::setrlimit(RLIMIT_NOFILE, &none);
  // The sanitizers need descriptors of their own to look at an object, so the failures are looked at afterwards.
  std::vector<std::exception_ptr> failures;
  for (const auto& read : std::initializer_list<std::function<void()>>{
           [&] { Files::Read(file, Files::kSettingFile); },
           [&] { Files::ReadOwn(file, Files::kSettingFile); },
       }) {
    try {
      read();
      failures.emplace_back();
    } catch (...) {
      failures.push_back(std::current_exception());
    }
  }
  ::setrlimit(RLIMIT_NOFILE, &usual);
  for (const std::exception_ptr& failure : failures) {
    ASSERT_TRUE(failure) << "the read failed";
    try {
      std::rethrow_exception(failure);
    } catch (const Files::ReadFailure& error) {
      EXPECT_EQ(error.code, std::errc::too_many_files_open);
      EXPECT_THAT(error.what(), testing::HasSubstr(file.string()));
    }
  }
  EXPECT_EQ(Files::Read(file, Files::kSettingFile), "sound");
  EXPECT_FALSE(Files::MayExist(file.string() + ".unread-1"));
}

// A program without a terminal takes the first one that it opens as its own, unless it says otherwise; a terminal
// at a file's name must not become the game's, which would then end with it.
TEST(Files, ATerminalAtAFilesNameNeverBecomesTheProgramsOwn) {
  const struct {
    const char* name;
    void (*open)(const fs::path& terminal);
  } ways[] = {
      {"a read", [](const fs::path& terminal) { EXPECT_EQ(Files::Read(terminal, Files::kSettingFile), std::nullopt); }},
      {"an append", [](const fs::path& terminal) { EXPECT_TRUE(Files::Append(terminal, "a line\n")); }},
  };
  for (const auto& [name, open] : ways) {
    SCOPED_TRACE(name);
    Testing::EarlierRunThatEnds([open] {
      ASSERT_GE(::setsid(), 0);
      const FileDescriptor master(::posix_openpt(O_RDWR | O_NOCTTY));
      ASSERT_TRUE(master);
      ASSERT_EQ(::grantpt(master.Get()), 0);
      ASSERT_EQ(::unlockpt(master.Get()), 0);
      open(::ptsname(master.Get()));
      EXPECT_FALSE(FileDescriptor(::open("/dev/tty", O_RDONLY | O_NOCTTY))) << "the terminal became the program's";
    });
  }
}

// Where no name beside a file can be looked at, no number would do, and the search ends at once.
TEST(Files, ASearchForAFreeNameEndsAndSaysThatNoneWasFree) {
  const fs::path folder = Testing::CaseFolder();
  Testing::EarlierRunThatEnds(
      [&] {
        fs::create_directory_symlink("itself", folder / "itself");
        ASSERT_FALSE(Files::Replace(folder / "plain", "a file where a folder should be", Files::kSaveFile));
        for (const fs::path& save : {folder / "itself/PlayerPrefs.dat", folder / "plain/PlayerPrefs.dat"}) {
          SCOPED_TRACE(save.string());
          const fs::path aside = Files::FreeNameBeside(save, "damaged");
          EXPECT_EQ(aside, fs::path());
          const std::error_code error = Files::KeepAside(folder / "plain", aside);
          EXPECT_EQ(error, Files::NoFreeName());
          EXPECT_EQ(error.message(), "no name was free");
        }
        EXPECT_EQ(Files::FreeNameBeside(folder / "plain", "damaged"), folder / "plain.damaged-1");
        EXPECT_EQ(Files::Read(folder / "plain", Files::kSettingFile), "a file where a folder should be");
      },
      std::chrono::seconds(10));
}

// Whatever mode it came with, and whether it gets a second name, a copy or is moved, what is kept aside is the
// user's alone.
TEST(Files, WhatIsKeptAsideIsTheUsersAlone) {
  const fs::path folder = Testing::CaseFolder();
  const fs::path otherDisk = "/dev/shm";
  const struct {
    const char* name;
    fs::path aside;
    void (*put)(const fs::path& place);
    mode_t kept;
  } cases[] = {
      {"a file, given a second name", folder / "named", [](const fs::path& place) { PutOpenly(place, "junk"); },
       S_IFREG | 0600},
      {"a file, copied to another disk", otherDisk / fmt::format("fenwar2-aside-{}", ::getpid()),
       [](const fs::path& place) { PutOpenly(place, "junk"); }, S_IFREG | 0600},
      {"a folder, moved", folder / "moved",
       [](const fs::path& place) {
         fs::create_directories(place / "inside");
         fs::permissions(place, fs::perms::all);
       },
       S_IFDIR | 0700},
      {"a pipe", folder / "piped", [](const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0666), 0); },
       S_IFIFO | 0600},
      // Its other name may be somebody else's, outside the data folder, and keeps its mode.
      {"a file with a name elsewhere", folder / "shared",
       [](const fs::path& place) {
         const fs::path elsewhere = place.parent_path() / "elsewhere";
         fs::remove(elsewhere);
         PutOpenly(elsewhere, "theirs");
         fs::create_hard_link(elsewhere, place);
       },
       S_IFREG | 0777},
  };
  if (!fs::is_directory(otherDisk)) GTEST_SKIP() << "no second disk to copy to";
  for (const auto& [name, aside, put, kept] : cases) {
    SCOPED_TRACE(name);
    const fs::path place = folder / "save";
    fs::remove_all(place);
    put(place);
    ASSERT_FALSE(Files::KeepAside(place, aside));
    EXPECT_EQ(ModeOf(aside), kept);
    fs::remove_all(aside);
  }
}

// A rotation moves the full file over whatever has the other name; a folder there is kept aside, not in the way.
TEST(Files, AFileIsMovedOverWhateverHasTheNewName) {
  const fs::path folder = Testing::CaseFolder();
  const fs::path log = folder / "log";
  const fs::path old = folder / "log.old";
  const struct {
    const char* name;
    void (*put)(const fs::path& place);
  } obstacles[] = {
      {"nothing", [](const fs::path&) {}},
      {"a file", [](const fs::path& place) { PutOpenly(place, "older"); }},
      {"a folder", [](const fs::path& place) { fs::create_directories(place / "inside"); }},
      {"a link to a folder", [](const fs::path& place) { fs::create_directory_symlink(place.parent_path(), place); }},
      {"a pipe", [](const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); }},
  };
  for (const auto& [name, put] : obstacles) {
    SCOPED_TRACE(name);
    fs::remove_all(old);
    put(old);
    ASSERT_FALSE(Files::Replace(log, "full", Files::kSaveFile));
    ASSERT_FALSE(Files::MoveOver(log, old));
    EXPECT_EQ(Files::Read(old, Files::kSettingFile), "full");
    EXPECT_FALSE(Files::MayExist(log));
  }
  EXPECT_TRUE(fs::is_directory(folder / "log.old.aside-1/inside"));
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
        EXPECT_FALSE(Files::Replace(folder / "save", "kept", Files::kSaveFile));
      } else {
        for (const FolderLock* lock : {&first, &second}) {
          EXPECT_EQ(lock->Problem().code, std::make_error_code(problem)) << lock->Problem().code.message();
          EXPECT_EQ(lock->Problem().file, folder);
          EXPECT_FALSE(lock->IsHeldElsewhere());
        }
        EXPECT_FALSE(fs::is_directory(elsewhere)) << "a link's target is never made";
        if (fs::is_regular_file(elsewhere)) {
          EXPECT_EQ(Files::Read(elsewhere, Files::kSettingFile), "not ours");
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
