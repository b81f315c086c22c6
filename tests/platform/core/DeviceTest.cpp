/*
 * Checks what the program takes from its surroundings: resources from layered folders, the data
 * folder with its lock, identifier and preferences, secure random bytes and the system's language.
 * The tests steer it through environment variables and files in a scratch folder. Work that
 * belongs to a previous start, or that changes limits or the user of the process, goes inside
 * EarlierRun. Files::Replace returns an error that is false on success, hence the many
 * ASSERT_FALSE around it.
 */
#include <gmock/gmock.h>
#include <pwd.h>
#include <sys/resource.h>

#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "tests/support/Restart.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using Testing::ScratchFolder;

TEST(Resources, AnOverlayWinsAndNoPathLeavesTheFolders) {
  ASSERT_FALSE(Files::Replace(ScratchFolder() / "base/A.json", "base", Files::kSaveFile));
  ASSERT_FALSE(Files::Replace(ScratchFolder() / "base/B.txt", "only base", Files::kSaveFile));
  // Lies one level above the root and really exists, so a null result below means that the path
  // was refused, not that nothing was there.
  ASSERT_FALSE(Files::Replace(ScratchFolder() / "Secret.txt", "secret", Files::kSaveFile));
  // WriteResource puts its file in another folder than this root, and that one must win: "A" is in
  // both, "B" in the base alone.
  Resources::SetRoots({ScratchFolder() / "base"});
  Testing::WriteResource("A.json", "overlay");

  EXPECT_EQ(Resources::Load<TextResource>("A")->text, "overlay");
  EXPECT_EQ(Resources::LoadAsync<TextResource>("B").Get()->text, "only base");
  for (const std::string& path :
       {std::string("Missing"), std::string("../Secret"), (ScratchFolder() / "Secret").string()}) {
    EXPECT_EQ(Resources::Load<TextResource>(path), nullptr) << path;
  }
}

TEST(Resources, OnlyWhatNobodyHoldsIsUnloaded) {
  Testing::WriteResource("Held.txt", "");
  Testing::WriteResource("Dropped.txt", "");
  const auto held = Resources::Load<TextResource>("Held");
  const std::weak_ptr dropped = Resources::Load<TextResource>("Dropped");
  // Nobody but Resources holds it by now, so it is the cache that keeps it alive until
  // UnloadUnused.
  EXPECT_FALSE(dropped.expired());

  Resources::UnloadUnused();

  EXPECT_TRUE(dropped.expired());
  // The same pointer, not merely the same text: the entry stayed in the cache and wasn't loaded
  // anew.
  EXPECT_EQ(Resources::Load<TextResource>("Held"), held);
}

TEST(Device, ASecondLockOnTheDataFolderIsRefusedUntilTheFirstGoes) {
  auto first = std::make_unique<FolderLock>(Device::DataFolder());
  EXPECT_FALSE(first->IsHeldElsewhere());
  // The second lock is a temporary in the same process and is refused all the same. It dies at the
  // end of the line, and its going must not release the first.
  EXPECT_TRUE(FolderLock(Device::DataFolder()).IsHeldElsewhere());
  first.reset();
  EXPECT_FALSE(FolderLock(Device::DataFolder()).IsHeldElsewhere());
}

TEST(Device, IdentifierAndPreferencesTravelWithTheDataFolder) {
  const std::string identifier(32, 'a');
  ASSERT_FALSE(Files::Replace(Device::DataFolder() / "device-id", identifier, Files::kSaveFile));
  // Both the key and the value hold characters that a file of "key=value" lines uses itself, so
  // they have to be escaped when written. The last check makes sure that "a" isn't found by
  // cutting this key at its equals sign.
  Preferences::Set("a=b", "two\nlines");

  // The folder moves while the program runs, so an answer tied to the old path would show up
  // below.
  std::filesystem::rename(ScratchFolder() / "data", ScratchFolder() / "moved");
  ::setenv("XDG_DATA_HOME", (ScratchFolder() / "moved").c_str(), 1);

  EXPECT_EQ(Device::Identifier(), identifier);
  EXPECT_EQ(Preferences::Get("a=b"), "two\nlines");
  EXPECT_EQ(Preferences::Get("a", "none"), "none");
}

// The save's key is made of the identifier, so one that is there is read as an editor may have left it, and any other
// is kept aside before a new one takes its place.
TEST(Device, AnIdentifierThatIsThereIsReadOrKeptAsideNeverLost) {
  const std::string identifier(32, 'b');
  const struct {
    const char* name;
    std::string bytes;
    bool isRead;
  } cases[] = {
      {"a byte-order mark first", "\xEF\xBB\xBF" + identifier + "\r\n", true},
      {"spaces around", "  " + identifier + "\n", true},
      {"too short", identifier.substr(1), false},
      {"empty", "", false},
  };
  for (const auto& [name, bytes, isRead] : cases) {
    SCOPED_TRACE(name);
    ::setenv("XDG_DATA_HOME", (Testing::CaseFolder() / "data").c_str(), 1);
    const std::filesystem::path file = Device::DataFolder() / "device-id";
    ASSERT_FALSE(Files::Replace(file, bytes, Files::kSettingFile));
    const Testing::LogCapture log;
    if (isRead) {
      EXPECT_EQ(Device::Identifier(), identifier);
      // Reading tolerates the extra bytes but doesn't tidy them away; the file stays as it was
      // found.
      EXPECT_EQ(Files::Read(file, Files::kSettingFile), bytes);
      EXPECT_THAT(log.Lines(), testing::IsEmpty());
      continue;
    }
    const std::string made = Device::Identifier();
    EXPECT_EQ(made.size(), 32u);
    // The bytes that couldn't be used are kept whole under the new name, even when there are none.
    EXPECT_EQ(Files::Read(file.string() + ".unread-1", Files::kSettingFile), bytes);
    EXPECT_EQ(log.Count("device-id.unread-1"), 1);
    EXPECT_EQ(Device::Identifier(), made) << "the new one is kept";
  }
}

// What the next start reads is what this one holds: a change that would make the file too large to read back is
// refused, however its bytes are written.
TEST(Device, APreferenceThatWouldMakeTheFileTooLargeIsRefused) {
  // The file holds "id=kept\n", 8 bytes, and "big=\n", 5 bytes, plus the value. A value of the
  // bound less 13 therefore fills it exactly, and one more byte is too many. In the last case half
  // the bound in raw bytes becomes one and a half times the bound once written, so the check has
  // to count the written form.
  constexpr std::size_t kBound = Files::kSettingFile.maxBytes;
  const std::string kept = "id=kept\n";
  const std::string written = "big=\n";
  const struct {
    const char* name;
    std::string value;
    bool isTaken;
  } cases[] = {
      {"under the bound", std::string(kBound - kept.size() - written.size() - 1, 'x'), true},
      {"at the bound", std::string(kBound - kept.size() - written.size(), 'x'), true},
      {"over the bound", std::string(kBound - kept.size() - written.size() + 1, 'x'), false},
      {"over once each byte is written as three", std::string(kBound / 2, '\xFF'), false},
  };
  const std::filesystem::path folder = Testing::CaseFolder();
  for (const auto& [name, value, isTaken] : cases) {
    SCOPED_TRACE(name);
    ::setenv("XDG_DATA_HOME", (folder / name).c_str(), 1);
    Testing::EarlierRun([&value = value, isTaken = isTaken] {
      Preferences::Set("id", "kept");
      const Testing::LogCapture log;
      Preferences::Set("big", value);
      // A refused value is missing in the same run too, so memory and file agree.
      EXPECT_EQ(Preferences::Has("big"), isTaken);
      EXPECT_EQ(log.Count("more than the"), isTaken ? 0 : 1);
    });
    // This process has set nothing itself, so both values come from the file that the earlier run
    // left. The small preference must survive the refusal of the big one.
    EXPECT_EQ(Preferences::Get("id"), "kept");
    EXPECT_EQ(Preferences::Get("big", "none"), isTaken ? value : "none");
  }
}

// A folder that isn't named from the root would be wherever the game was started, and another start would not find it.
TEST(Device, OnlyAFolderFromTheRootIsAHome) {
  // `entry` is the home folder that the password file gives, empty if it gives none. The order
  // tried is XDG_DATA_HOME, HOME, then `entry`, passing over whatever isn't absolute: "saves" with
  // "/users/ann" gives "/users/ann/.local/share/fenwar2". If nothing is left, the data folder is
  // an empty path.
  const auto check = [](const std::filesystem::path& entry) {
    constexpr const char* kUnset = nullptr;
    const struct {
      const char* data;
      const char* home;
      std::filesystem::path wanted;
    } cases[] = {
        {"/saves", "/users/ann", "/saves/fenwar2"},
        {"/saves", kUnset, "/saves/fenwar2"},
        {"saves", "/users/ann", "/users/ann/.local/share/fenwar2"},
        {"", "/users/ann", "/users/ann/.local/share/fenwar2"},
        {kUnset, "/users/ann", "/users/ann/.local/share/fenwar2"},
        {"saves", "relhome", entry.empty() ? entry : entry / ".local/share/fenwar2"},
        {kUnset, "", entry.empty() ? entry : entry / ".local/share/fenwar2"},
        {kUnset, kUnset, entry.empty() ? entry : entry / ".local/share/fenwar2"},
    };
    for (const auto& [data, home, wanted] : cases) {
      for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", data}, std::pair{"HOME", home}}) {
        // Null stands for an unset variable, which differs from one set to an empty text; the
        // cases try both.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
      }
      EXPECT_EQ(Device::DataFolder(), wanted) << (data ? data : "unset") << ", " << (home ? home : "unset");
      ::setenv("XDG_CONFIG_HOME", "settings", 1);
      const auto settings = Device::ConfigFolder();
      // Even with a relative setting and no home at all, the settings folder has to be absolute,
      // so that the working directory can't supply a cloud.json.
      EXPECT_TRUE(settings.is_absolute() && !Files::MayExist(settings / "cloud.json")) << settings;
    }
  };
  const passwd* user = ::getpwuid(::getuid());
  check(user ? user->pw_dir : "");
  // A user that the password file doesn't know has no home then.
  if (::geteuid() == 0) {
    // Giving up the superuser's rights can't be undone, so it happens in a run of its own. Only
    // the superuser can switch to an arbitrary user number, hence the condition above.
    Testing::EarlierRun([&] {
      ASSERT_EQ(::setuid(54321), 0);
      ASSERT_EQ(::getpwuid(54321), nullptr);
      check("");
    });
  }
}

TEST(Random, SecureBytesNeedNoFreeDescriptor) {
  Testing::EarlierRun([] {
    // A low limit lets the loop below use up the descriptors after a few turns.
    const rlimit few{64, 64};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<FileDescriptor> taken;
    // Ends when dup fails; from then on nothing in the process can open a file.
    while (taken.emplace_back(::dup(0))) {
    }
    const std::string first = Random::NewGuid();
    const std::string second = Random::NewGuid();
    // Frees the descriptors before the checks, which may need some; both identifiers were made
    // while there were none.
    taken.clear();
    // The fixed 4 and the [89ab] are the version and variant digits of a random UUID.
    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(second, first);
  });
}

TEST(Device, LanguageComesFromTheLocale) {
  // LANGUAGE may list several locales, and the first one known wins: "tlh:pt_BR:de" passes over
  // tlh and gives Portuguese. Country and encoding don't matter, and C counts as English.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"de_AT.UTF-8", SystemLanguage::German}, {"nb:en", SystemLanguage::Norwegian},
      {"vi_VN", SystemLanguage::Vietnamese},   {"C.UTF-8", SystemLanguage::English},
      {"tlh", SystemLanguage::Unknown},        {"tlh:pt_BR:de", SystemLanguage::Portuguese}};
  // Cleared so that a locale set on the machine running the test can't decide the result.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) ::unsetenv(name);
  for (const auto& [locale, language] : cases) {
    ::setenv("LANGUAGE", locale, 1);
    EXPECT_EQ(Device::Language(), language) << locale;
  }
}

}  // namespace
}  // namespace Kelvane
