#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/core/Files.h"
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
}

}  // namespace
}  // namespace Kelvane
