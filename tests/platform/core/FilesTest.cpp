#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace Kelvane
