/*
 * Exercises the file that holds the preference store: its encryption and key, the choice between
 * the encrypted and the plain save, and what becomes of saves that are damaged, too large or no
 * ordinary file. The pattern is to put bytes in place, read, write, then look at what lies in the
 * folder. The rule behind most checks is that a save which couldn't be read is renamed, never
 * lost. The last tests make writes fail or kill the writing process, and expect the old save or
 * the new one, whole.
 */
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "framework/prefs/StoreFile.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "tests/support/Restart.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

namespace fs = std::filesystem;

// Eight bytes, as DES needs. The fixed ciphertexts in the first test hold only for this key.
constexpr StoreFile::Key kKey = {'F', 'n', 'w', '2', 'a', 'b', '1', '2'};

// Replace returns something false on success. A failed ASSERT here leaves only this helper, so the
// calling test goes on.
void Put(const fs::path& file, std::string_view bytes) { ASSERT_FALSE(Files::Replace(file, bytes, Files::kSaveFile)); }

// Reads the save and writes its lines back as text, so a whole store can be compared as one
// string. The damage flag is dropped.
std::string Reread(StoreFile& file) { return StoreFile::Serialize(file.Read().lines); }

// printf '<line>' | openssl enc -des-cbc -provider legacy -provider default -a -A -K 466e773261623132 -iv <the same>
TEST(StoreFile, TheEncryptionMatchesOpenSsl) {
  StoreFile file(Testing::CaseFolder(), kKey);
  const StoreLine volume{"Application<Default>:Player<Default>:MusicVolume", 0.75, {"=", "-"}};
  ASSERT_TRUE(file.Write({&volume, 1}));
  EXPECT_EQ(Files::Read(file.secureFileName, Files::kSaveFile),
            "uwukNckEFv2vYJCNFA/lmQ2f7JGoNBl9ZtgZ5vAI5at3qZGmi0MZeM/r27mYzcWXekLklwOVDw4jnbK2lvMXo2CPFbdRfJwR");
  // The 13 bytes of text are padded to 16, which makes 24 characters of Base64.
  EXPECT_EQ(file.Decrypt("bODltCA5RjuYMGp1GOEjqA=="), "k 1 Int64 + +");

  // An empty store becomes an empty file rather than one encrypted block of padding, and reading
  // it back doesn't count as damage.
  ASSERT_TRUE(file.Write({}));
  EXPECT_EQ(Files::Read(file.secureFileName, Files::kSaveFile), "");
  EXPECT_FALSE(file.Read().wasDamaged);
}

TEST(StoreFile, TheKeyIsASettingFollowedByTheDevice) {
  // Asks for the key anew on each call, so a changed setting shows.
  const auto key = [] {
    const StoreFile::Key bytes = StoreFile::DeviceKey();
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string device = Device::Identifier().substr(0, 4);
  EXPECT_EQ(key(), "Fnw2" + device);
  Put(Device::ConfigFolder() / "store.json", R"({"KeyPrefix": "Mine"})");
  EXPECT_EQ(key(), "Mine" + device);
  // The prefix fills the four bytes before the device's four. These 12 characters don't fit, so
  // the default prefix is used instead.
  Put(Device::ConfigFolder() / "store.json", R"({"KeyPrefix": "Far too long"})");
  EXPECT_EQ(key(), "Fnw2" + device);
}

TEST(StoreFile, ThePlainFileIsReadOnlyUntilAnEncryptedOneExists) {
  StoreFile file(Testing::CaseFolder(), kKey);
  // Covers what the reader accepts: a decimal comma, an empty line, an escaped space inside a
  // value and a Windows line end. Written again, 0,5 becomes 0.5.
  Put(file.fileName, "a 0,5 Double = -\n\nb x\\ y String = +\r\n");
  const std::vector<StoreLine> lines = file.Read().lines;
  ASSERT_TRUE(file.Write(lines));
  // Once its lines are in the encrypted save, the plain file is removed, so a plain file found
  // later is not read.
  EXPECT_FALSE(fs::exists(file.fileName));
  Put(file.fileName, "c 1 Int64 = -");
  EXPECT_EQ(Reread(file), "a 0.5 Double = -\nb x\\ y String = +");

  file.securityModeEnabled = false;
  // The plain file now in place was never read, so this plain write moves it aside instead of
  // overwriting it.
  ASSERT_TRUE(file.Write(std::span(lines).first(1)));
  EXPECT_EQ(Reread(file), "a 0.5 Double = -");
  EXPECT_EQ(Files::Read(file.fileName.string() + ".unread-1", Files::kSaveFile), "c 1 Int64 = -");
}

TEST(StoreFile, APlainSaveStandsInForAnUnreadableOneAndNoSaveIsRemovedUnread) {
  const std::string plain = "p 5 Int64 + +";
  // Cut to 12 characters, this holds one whole block of 8 bytes, less than the first line. Cut to
  // 47, it holds 35 bytes, so four blocks or 32 bytes: both first lines with their line ends take
  // 28, and the rest is a fragment of the third.
  const std::string whole = StoreFile({}, kKey).Encrypt("a 1 Int64 + +\nb 2 Int64 + +\nc 3 Int64 + +");
  const StoreFile otherDevice({}, {'F', 'n', 'w', '2', 'z', 'z', 'z', 'z'});
  const struct {
    const char* name;
    std::string encrypted;
    std::string read;
  } cases[] = {
      {"junk", "not Base64 at all!", plain},
      {"from another device", otherDevice.Encrypt("a 1 Int64 + +"), plain},
      {"cut short in its first line", whole.substr(0, 12), plain},
      {"cut short later", whole.substr(0, 47), "a 1 Int64 + +\nb 2 Int64 + +"},
      {"sound", StoreFile({}, kKey).Encrypt("a 1 Int64 + +"), "a 1 Int64 + +"},
      {"empty, as an empty store is written", "", plain},
  };
  const fs::path folder = Testing::CaseFolder();
  // The cases share one folder, so the numbers of the kept files run on from case to case.
  int damaged = 0;
  int unread = 0;
  for (const auto& [name, encrypted, read] : cases) {
    SCOPED_TRACE(name);
    StoreFile file(folder, kKey);
    Put(file.secureFileName, encrypted);
    Put(file.fileName, plain);

    const std::vector<StoreLine> lines = file.Read().lines;
    EXPECT_EQ(StoreFile::Serialize(lines), read);
    ASSERT_TRUE(file.Write(lines));

    // The same text always encrypts to the same bytes, since nothing random goes into it, so the
    // files can be compared directly.
    EXPECT_EQ(Files::Read(file.secureFileName, Files::kSaveFile), file.Encrypt(read));
    EXPECT_FALSE(fs::exists(file.fileName));
    // True for the four damaged saves. The sound one and the empty one leave no damaged copy.
    if (read != "a 1 Int64 + +" && !encrypted.empty()) {
      EXPECT_EQ(Files::Read(fmt::format("{}.damaged-{}", file.secureFileName.string(), ++damaged), Files::kSaveFile),
                encrypted);
    }
    // Where the encrypted save gave at least one line, the plain file was not read and must
    // survive under a new name.
    if (read != plain) {
      EXPECT_EQ(Files::Read(fmt::format("{}.unread-{}", file.fileName.string(), ++unread), Files::kSaveFile), plain)
          << "what wasn't read is kept";
    }
  }

  StoreFile empty(folder / "empty", kKey);
  Put(empty.secureFileName, "");
  Put(empty.fileName, "");
  const StoreFile::Contents nothing = empty.Read();
  EXPECT_TRUE(nothing.lines.empty());
  EXPECT_FALSE(nothing.wasDamaged);
  ASSERT_TRUE(empty.Write({}));
  // One file is left: two empty saves are no damage, so nothing was set aside.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "empty"), {}), 1);
}

// Nothing in a save's place is waited on, whatever it is stays under a new name, and the save goes through past it.
TEST(StoreFile, WhatIsNoPlainFileIsKeptAsideAsADamagedSaveIs) {
  const fs::path cases = Testing::CaseFolder();
  // The obstacles are tried in a separate run that has to end, so a read that waits forever on a
  // pipe fails the test.
  Testing::EarlierRunThatEnds([&] {
    const struct {
      const char* name;
      void (*put)(const fs::path& place);
    } obstacles[] = {
        {"a pipe", [](const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); }},
        {"a pipe with a writer",
         [](const fs::path& place) {
           ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
           // Opening a pipe for both reading and writing returns at once on Linux. With a writer
           // present, opening it to read succeeds too, but reading would wait for data.
           ASSERT_GE(::open(place.c_str(), O_RDWR), 0);  // Held until the run ends.
         }},
        {"a folder", [](const fs::path& place) { fs::create_directories(place / "inside"); }},
        {"a link to a folder", [](const fs::path& place) { fs::create_directory_symlink(place.parent_path(), place); }},
        {"a device", [](const fs::path& place) { fs::create_symlink("/dev/null", place); }},
        {"a link to nothing", [](const fs::path& place) { fs::create_symlink("nowhere", place); }},
    };
    const std::string plain = "p 5 Int64 + +";
    int number = 0;
    for (const auto& [name, put] : obstacles) {
      for (const std::string where : {"PlayerPrefs.dat", "PlayerPrefs.txt", "PlayerPrefs.dat.tmp"}) {
        SCOPED_TRACE(fmt::format("{} as {}", name, where));
        // A new folder for each pairing, so the kept file's number always starts at 1.
        const fs::path folder = cases / fmt::to_string(++number);
        fs::create_directory(folder);
        StoreFile file(folder, kKey);
        if (where != "PlayerPrefs.txt") Put(file.fileName, plain);
        const fs::path place = folder / where;
        put(place);
        // Looks at the link itself, not its target, so a link to a folder or to nothing counts as
        // a link.
        const fs::file_type type = fs::symlink_status(place).type();

        const std::vector<StoreLine> lines = file.Read().lines;
        // With the obstacle in the plain file's place there is nothing to read; otherwise the
        // plain save stands in.
        EXPECT_EQ(StoreFile::Serialize(lines), where == "PlayerPrefs.txt" ? "" : plain);
        ASSERT_TRUE(file.Write(lines));
        const bool isTemporary = where.ends_with(".tmp");
        if (isTemporary) {
          // A second obstacle in the same place must get the next number and not replace the
          // first.
          put(place);  // once more
          ASSERT_TRUE(file.Write(lines));
        }
        // A new object has nothing in memory, so its lines can only come from the files.
        StoreFile restarted(folder, kKey);
        EXPECT_EQ(Reread(restarted), StoreFile::Serialize(lines));
        // A leftover of a write is removed unless it is a folder, which may hold something.
        const fs::file_type kept = !isTemporary || type == fs::file_type::directory ? type : fs::file_type::not_found;
        EXPECT_EQ(fs::symlink_status(place.string() + (isTemporary ? ".aside-1" : ".damaged-1")).type(), kept);
        if (isTemporary) {
          EXPECT_EQ(fs::symlink_status(place.string() + ".aside-2").type(), kept);
        }
      }
    }
  });
}

TEST(StoreFile, ADamagedSaveIsKeptAsideAndItsSoundLinesAreUsed) {
  StoreFile file(Testing::CaseFolder(), kKey);
  const StoreFile otherDevice({}, {'F', 'n', 'w', '2', 'z', 'z', 'z', 'z'});
  const std::string whole = file.Encrypt("a 1 Int64 + +\nb 2 Int64 + +\nc 1234567890123456 Int64 + +");
  // "YWJj" is only 3 bytes, less than one block. The cut at 30 characters gives 22 bytes, two
  // whole blocks, enough for the 14 bytes of the first line. A line with an unknown type, a
  // malformed number or missing marks is dropped alone, and sound lines after it still count.
  const struct {
    std::string bytes;
    std::string kept;
  } cases[] = {
      {"not Base64 at all!", ""},
      {"YWJj", ""},
      {whole.substr(0, 47), "a 1 Int64 + +\nb 2 Int64 + +"},
      {whole.substr(0, 30) + std::string(50, '\0'), "a 1 Int64 + +"},
      {file.Encrypt("a 1 Int32 + +\nb 2 Int64 + +"), "b 2 Int64 + +"},
      {otherDevice.Encrypt("a 1 Int64 + +"), ""},
      {file.Encrypt("a 1 Int64 + +\nb 1x Int64 + +\nc 2 Int64\nd 3 Int64 + +"), "a 1 Int64 + +\nd 3 Int64 + +"},
  };
  int number = 0;
  for (const auto& [bytes, kept] : cases) {
    const Testing::LogCapture log;
    Put(file.secureFileName, bytes);
    // The save is made readable for group and others, to show that the kept copy doesn't inherit
    // this.
    fs::permissions(file.secureFileName,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Reread(file), kept);
    ASSERT_TRUE(file.Write({}));
    const fs::path aside = fmt::format("{}.damaged-{}", file.secureFileName.string(), ++number);
    EXPECT_EQ(Files::Read(aside, Files::kSaveFile), bytes);
    EXPECT_EQ(fs::status(aside).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "what is kept is the player's alone, whatever the save's mode was";
    EXPECT_THAT(log.Lines(), testing::ElementsAre(testing::HasSubstr("is damaged")));
  }
}

// Where no name beside the save can be looked at, the start goes on at once, and the save is left as it is.
TEST(StoreFile, ASaveInAFolderThatLeadsBackToItselfHoldsUpNoStart) {
  const fs::path folder = Testing::CaseFolder() / "data";
  // The link points at itself, so looking up any name inside fails with an error, never with "not
  // found". A search for a free name therefore finds none and has to give up.
  fs::create_directory_symlink("data", folder);
  Testing::EarlierRunThatEnds(
      [&] {
        const Testing::LogCapture log;
        StoreFile file(folder, kKey);
        EXPECT_TRUE(file.Read().lines.empty());
        EXPECT_FALSE(file.Write({}));
        EXPECT_GE(log.Count("can't be kept aside (no name was free)"), 1);
      },
      std::chrono::seconds(10));
}

// A save too large to be one is not read at all, and is kept aside as a damaged one is.
TEST(StoreFile, ASaveTooLargeIsKeptAsideUnread) {
  StoreFile file(Testing::CaseFolder(), kKey);
  Put(file.secureFileName, file.Encrypt("a 1 Int64 + +"));
  // Growing the file only appends zeros, so a sound line still stands at its front; reading the
  // plain save instead shows that this content wasn't used.
  fs::resize_file(file.secureFileName, Files::kSaveFile.maxBytes + 1);
  Put(file.fileName, "p 5 Int64 + +");
  const Testing::LogCapture log;
  EXPECT_EQ(Reread(file), "p 5 Int64 + +");
  EXPECT_EQ(log.Count(fmt::format("more than the {} allowed for a save", Files::kSaveFile.maxBytes)), 1);
  EXPECT_EQ(log.Count("PlayerPrefs.dat.damaged-1"), 1);
  EXPECT_EQ(fs::file_size(file.secureFileName.string() + ".damaged-1"), Files::kSaveFile.maxBytes + 1);
}

// The encrypted save takes a third more than its text. One that the next start would refuse as too large is not
// written, and that start reads the save before it.
TEST(StoreFile, ASaveTooLargeOnceEncryptedIsNotWrittenAndTheOneBeforeStays) {
  // Padded to whole blocks of 8, then 4 characters for each 3 bytes: 50,331,647 bytes of text fill the bound exactly.
  constexpr std::size_t kFillsTheBound = Files::kSaveFile.maxBytes / 4 * 3 - 1;
  const std::size_t kLineWithoutValue = std::string_view("k  String = -").size();
  const StoreFile::Key key = StoreFile::DeviceKey();
  for (const std::size_t size : {kFillsTheBound - 8, kFillsTheBound, kFillsTheBound + 1}) {
    SCOPED_TRACE(fmt::format("a text of {} bytes", size));
    StoreFile file(Device::DataFolder(), key);
    Put(file.fileName, "k before String = -");
    ASSERT_EQ(file.Read().lines.size(), 1u);
    // The line's fixed parts take 13 characters, so the value is 13 shorter than the wanted text.
    const StoreLine line{"k", std::string(size - kLineWithoutValue, 'x'), {"=", "-"}};
    ASSERT_EQ(StoreFile::Serialize({&line, 1}).size(), size);

    const Testing::LogCapture log;
    const bool isWritten = file.Write({&line, 1});
    // The second attempt must give the same answer, while the refusal is logged only once.
    EXPECT_EQ(file.Write({&line, 1}), isWritten);
    EXPECT_EQ(isWritten, size <= kFillsTheBound);
    EXPECT_EQ(log.Count("more than the"), isWritten ? 0 : 1) << "said once";

    const StoreFile::Contents next = StoreFile(Device::DataFolder(), key).Read();
    EXPECT_FALSE(next.wasDamaged);
    ASSERT_EQ(next.lines.size(), 1u);
    EXPECT_EQ(std::get<std::string>(next.lines[0].value), isWritten ? std::get<std::string>(line.value) : "before");
    // Clears the way for the next size, whose read has to reach the plain file. After a refused
    // write there is nothing to remove, which is no error.
    fs::remove(file.secureFileName);
  }
}

TEST(StoreFile, AFailedWriteKeepsThePreviousSaveAndIsTriedAgain) {
  StoreFile file(Device::DataFolder(), StoreFile::DeviceKey());
  // The key stands here twice and the later line counts: 2 + 5 gives the 7 expected below, not 6.
  Put(file.fileName, "Purse<A>:Coins 1 Int64 + +\nPurse<A>:Coins 2 Int64 + +");
  VeskPrefs::IncValue("Purse<A>:Coins", 5L);
  VeskPrefs::ApplyChanges(false);

  const Testing::LogCapture log;
  // Ignored, the signal no longer ends the process when a write passes the limit; the write fails
  // with an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  ::getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered. The hard one stays, so the usual limit can be put back.
  const rlimit fullDisk{8, usual.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &fullDisk);
  VeskPrefs::Flush();
  ::setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_EQ(log.Count("opening file for writing failed"), 1);
  EXPECT_THAT(Reread(file), testing::EndsWith("Coins 2 Int64 + +"));

  // Nothing has changed since the failed flush, yet this one writes, because the change still
  // counts as unsaved.
  VeskPrefs::Flush();
  EXPECT_EQ(Reread(file), "Purse<A>:Coins 7 Int64 + +");
  // With the file gone, a further write would show by bringing it back.
  fs::remove(file.secureFileName);
  VeskPrefs::Flush();
  EXPECT_FALSE(fs::exists(file.secureFileName)) << "nothing has changed since the last write";
}

// The file size limit kills the writer after an exact number of bytes; the timed kills land anywhere else.
TEST(StoreFile, AProcessKilledDuringAFlushLeavesTheOldSaveOrTheNewOne) {
  constexpr std::size_t kEntries = 200;
  VeskPrefs::Declare("Till:Coins", {"+", "+"}, VeskValueKind::Whole);
  StoreFile file(Device::DataFolder(), StoreFile::DeviceKey());
  // Raises each entry by one before a flush, so within any one save all values are equal, and a
  // mix of old and new would show as a difference.
  const auto raiseAllAndFlush = [] {
    for (std::size_t i = 0; i < kEntries; ++i) VeskPrefs::IncValue(fmt::format("Till<{}>:Coins", i), 1L);
    VeskPrefs::ApplyChanges(false);
    VeskPrefs::Flush();
  };
  // Waits for the child, checks that a signal ended it, then reads the save it left: all 200
  // entries must be there with one common value.
  const auto expectKilledAndWhole = [&](pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    std::vector<StoreLine> lines = file.Read().lines;
    // The store is the process's, and may hold what cases before this one left in it.
    std::erase_if(lines, [](const StoreLine& line) { return !line.key.starts_with("Till<"); });
    ASSERT_EQ(lines.size(), kEntries);
    for (const StoreLine& line : lines) ASSERT_EQ(line.value, lines.front().value);
  };
  // Leaves a complete save first, so there is an old one to fall back on however early a child
  // dies.
  Testing::EarlierRun(raiseAllAndFlush);

  // Even with one-digit values, 200 lines of at least 25 characters exceed 4096 bytes, so each
  // limit strikes before the save is complete.
  for (const rlim_t bytes : {0, 1, 4096}) {
    expectKilledAndWhole(Testing::StartEarlierRun([&] {
      // The default action of this signal may write a core file, which a limit of 0 prevents.
      const rlimit noCore{0, 0};
      const rlimit size{bytes, bytes};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::setrlimit(RLIMIT_FSIZE, &size);
      // A forked child inherits an ignored signal, and then the write would merely fail; the
      // default action makes it fatal.
      std::signal(SIGXFSZ, SIG_DFL);
      raiseAllAndFlush();
    }));
  }
  for (int round = 0; round < 25; ++round) {
    const pid_t child = Testing::StartEarlierRun([&] {
      for (;;) raiseAllAndFlush();
    });
    // Waits from 3,000 microseconds in the first round to 35,880 in the last, so the kills fall at
    // different points of the loop.
    std::this_thread::sleep_for(std::chrono::microseconds(3000 + 1370 * round));
    ::kill(child, SIGKILL);
    expectKilledAndWhole(child);
  }
}

}  // namespace
}  // namespace Kelvane
