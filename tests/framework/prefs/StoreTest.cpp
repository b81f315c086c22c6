/*
 * Checks how the preference store queues changes, settles them once a frame, tells listeners,
 * merges values from the cloud, and saves and reloads them. Writes wait in the store until
 * ApplyChanges settles them, and Flush puts the result on disk. The fixture declares the kinds and
 * rules of its keys before a test uses them and collects what listeners hear in one vector, so the
 * order of announcements can be checked. Tests that need a restart wrap the first run in
 * EarlierRun and then look at what it left.
 */
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "framework/model/ModelItem.h"
#include "framework/prefs/VeskField.h"
#include "platform/core/Device.h"
#include "platform/core/Math.h"
#include "tests/support/Restart.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ModelFoot_Purse : public Vesk::ModelFoot<ModelFoot_Purse> {};

class Store : public testing::Test {
 protected:
  // The first mark is the merge rule: + keeps the larger value, - the smaller, and = takes the
  // cloud's. The second tells whether the value goes to the cloud at all. Keys are declared
  // without their <id> parts, so one line serves Purse<A> and Purse<B> alike.
  Store() {
    VeskPrefs::Declare("Purse:Grows", {"+", "+"}, VeskValueKind::Whole);
    VeskPrefs::Declare("Purse:Shrinks", {"-", "+"}, VeskValueKind::Real);
    VeskPrefs::Declare("Purse:Least", {"-", "+"}, VeskValueKind::Whole);
    VeskPrefs::Declare("Purse:Mirrored", {"=", "+"}, VeskValueKind::Whole);
    VeskPrefs::Declare("Purse:Colour", {"=", "+"}, VeskValueKind::Text);
    VeskPrefs::Declare("Purse:Local", {"=", "-"}, VeskValueKind::Whole);
    VeskPrefs::Declare("Purse:Volume", {"=", "-"}, VeskValueKind::Real);
    VeskPrefs::Declare("Purse:Name", {"=", "-"}, VeskValueKind::Text);
  }

  static std::int64_t Long(std::string_view key) {
    std::int64_t value = 0;
    EXPECT_TRUE(VeskPrefs::GetLong(key, value));
    return value;
  }

  // If the key already has a value, the listener runs during this call, so heard can grow before
  // the next ApplyChanges.
  void Hear(const std::string& key) {
    VeskPrefs::AddListenerLong(key, [this](std::int64_t value) { heard.push_back(value); });
  }

  /// Applies a frame and returns what it sent to the cloud.
  static std::vector<std::string> Pushes(bool clientSync = true) {
    std::vector<std::string> pushes;
    // One generic lambda serves whole numbers, real numbers and texts. It writes to this call's
    // own vector, which is why each call sets the cloud anew before applying the frame.
    const auto push = [&](const std::string& key, const auto& value, const std::string& rule) {
      pushes.push_back(fmt::format("{} {} {}", key, value, rule));
    };
    VeskPrefs::SetCloud({push, push, push});
    VeskPrefs::ApplyChanges(clientSync);
    return pushes;
  }

  ModelFoot_Purse purse;
  std::vector<std::int64_t> heard;
};

TEST_F(Store, AFrameOfChangesIsAnnouncedOnceWithItsFinalValue) {
  // Only the last object and the field choose the declaration, so this key falls under Purse:Local
  // whatever stands before it.
  const std::string key = "Root<A>:Purse<B>:Local";
  Hear(key);
  VeskPrefs::DecValue(key, 5L);  // The first change sets the value, whatever its act.
  VeskPrefs::DefValue(key, 100L);
  VeskPrefs::IncValue(key, 4L);
  // MaxValue lifts the value to at least 20 and MinValue lowers it to at most 15, so it stands at
  // 15 whatever came before, and the last step leaves 14.
  VeskPrefs::MaxValue(key, 20L);
  VeskPrefs::MinValue(key, 15L);
  VeskPrefs::DecValue(key, 1L);
  EXPECT_THAT(heard, IsEmpty());
  VeskPrefs::ApplyChanges(false);
  EXPECT_THAT(heard, ElementsAre(14));

  VeskPrefs::SetValue(key, 14L);
  VeskPrefs::MaxValue(key, 3L);
  VeskPrefs::MinValue(key, 30L);
  VeskPrefs::IncValue(key, 0L);
  VeskPrefs::ApplyChanges(false);
  EXPECT_THAT(heard, ElementsAre(14)) << "nothing changed";
  Hear(key);
  EXPECT_THAT(heard, ElementsAre(14, 14)) << "a late listener is told at once";
}

TEST_F(Store, EntriesAreAnnouncedInTheOrderOfCreationAndListenersMayChangeTheStore) {
  // This listener is added first, so it runs first. It deletes Purse<2> before that entry's turn,
  // and its writes name 195 keys that are new to the store while the store is still announcing.
  VeskPrefs::AddListenerLong("Purse<1>:Local", [](std::int64_t /*value*/) {
    VeskPrefs::DeleteKey("Purse<1>:Local");
    VeskPrefs::DeleteKey("Purse<2>:Local");
    for (int i = 3; i < 200; ++i) VeskPrefs::SetValue(fmt::format("Purse<{}>:Local", i), 0L);
  });
  for (const int i : {2, 3, 4}) Hear(fmt::format("Purse<{}>:Local", i));
  for (const long i : {4, 3, 2, 1}) VeskPrefs::SetValue(fmt::format("Purse<{}>:Local", i), i);
  VeskPrefs::ApplyChanges(false);
  // The zeros written by the listener wait for the next frame, so 3 and 4 are still announced with
  // their own values here.
  EXPECT_THAT(heard, ElementsAre(3, 4));
  VeskPrefs::ApplyChanges(false);
  EXPECT_THAT(heard, ElementsAre(3, 4, 0, 0));
}

TEST_F(Store, AKeyWithoutADeclarationIsRefused) {
  const Testing::LogCapture log;
  VeskFieldInt field(purse, "Purse<A>:Unknown", 3);
  field.IncValue(1);
  VeskPrefs::ApplyChanges(false);
  EXPECT_EQ(field.Value(), 4);
  EXPECT_FALSE(VeskPrefs::LongHasKey("Purse<A>:Unknown"));
  EXPECT_GT(log.Count("NOT FOUND ATTR Purse<A>:Unknown"), 0);
}

TEST_F(Store, CloudValuesMergeByTheRuleAndOnlyALocalWinnerIsPushed) {
  const struct {
    std::string field;
    std::int64_t fromCloud;
    std::int64_t expected;
  } cases[] = {{"Grows", 11, 11}, {"Grows", 9, 10}, {"Least", 9, 9}, {"Least", 11, 10}, {"Mirrored", 9, 9}};
  for (const auto& [field, fromCloud, expected] : cases) {
    const std::string key = fmt::format("Purse<{}>:{}", fromCloud, field);
    VeskPrefs::SetValue(key, 10L);
    VeskPrefs::MixValue(key, fromCloud, true);
    // Pushes applies the frame, so it has to come before the value is read. A local 10 that wins
    // must reach the cloud; when the cloud's 9 or 11 wins, the cloud has it already and nothing is
    // sent.
    EXPECT_EQ(Pushes().size(), expected == 10 ? 1U : 0U) << key;
    EXPECT_EQ(Long(key), expected) << key;
  }
}

TEST_F(Store, MirroredChangesWaitForTheCloudAndGoOutOnce) {
  VeskPrefs::SetValue("Purse<A>:Colour", "Red");
  VeskPrefs::SetValue("Purse<A>:Shrinks", 2.5);
  VeskPrefs::SetValue("Purse<A>:Grows", 1L);
  VeskPrefs::SetValue("Purse<A>:Local", 1L);
  EXPECT_THAT(Pushes(false), IsEmpty());
  // The frame before was applied without sending, and its changes go out now by kind: whole
  // numbers, real numbers, then texts, not in the order of writing.
  EXPECT_THAT(Pushes(), ElementsAre("Purse<A>:Grows 1 +", "Purse<A>:Shrinks 2.5 -", "Purse<A>:Colour Red ="));
  EXPECT_THAT(Pushes(), IsEmpty());
  VeskPrefs::IncValue("Purse<A>:Grows", 1L);
  EXPECT_THAT(Pushes(), ElementsAre("Purse<A>:Grows 2 +"));
}

TEST_F(Store, AFieldShowsWritesAtOnceAndAnnouncesThemAfterTheFrame) {
  VeskFieldInt field(purse, "Purse<A>:Grows", 7);
  // Subscribing calls the handler at once with the current value, hence the 7 at the head of the
  // expected list.
  field.ChangeEvent += [&](Vesk::IModel& owner, int value) {
    EXPECT_EQ(&owner, &purse);
    heard.push_back(value);
  };
  // The field shows 10 right away, MaxValue(5) leaves that alone, and the step of -4 shows only
  // after the frame, as 6.
  field.IncValue(3);
  field.MaxValue(5);
  field.IncValue(-4);
  EXPECT_EQ(field.Value(), 10) << "a negative step waits for the store";
  VeskPrefs::ApplyChanges(false);
  EXPECT_EQ(field.Value(), 6);

  VeskPrefs::MixValue(field.Key(), 50L, true);
  VeskPrefs::ApplyChanges(false);
  field.SetValue(60);
  // Free ends the announcements to this field but not the queued write, so 60 reaches the store
  // without being heard.
  field.Free();
  VeskPrefs::ApplyChanges(false);
  EXPECT_THAT(heard, ElementsAre(7, 6, 50));
  EXPECT_EQ(Long(field.Key()), 60) << "a write before Free still applies";
}

// Whatever a save or the cloud put in the store, and whenever it comes, a field reads it within its range: a count
// from zero on, which the store then counts from too, and a state no higher than the highest one known, which stays
// in the store as it is.
TEST_F(Store, AFieldReadsWhatIsStoredWithinItsRange) {
  constexpr std::int64_t kLeast64 = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost64 = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t k2To31 = std::int64_t{1} << 31;
  constexpr int kLeast = std::numeric_limits<int>::min();
  constexpr int kMost = std::numeric_limits<int>::max();
  struct Case {
    std::int64_t stored;
    int plain, count, state;
    /// The count in the store once 10 more have been counted.
    std::int64_t countAfter;
  };
  // The edges matter most. A stored -1 counts as 0, so ten more make 10 and not 9. 2^31 reads as
  // the greatest int while the store goes on to 2^31 + 10. The greatest 64-bit number stays put
  // instead of wrapping round.
  const Case cases[] = {
      {kLeast64, kLeast, 0, kLeast, 10},
      {-k2To31 - 1, kLeast, 0, kLeast, 10},
      {-1, -1, 0, -1, 10},
      {0, 0, 0, 0, 10},
      {5, 5, 5, 5, 15},
      {6, 6, 6, 5, 16},
      {99, 99, 99, 5, 109},
      {k2To31, kMost, kMost, 5, k2To31 + 10},
      {kMost64, kMost, kMost, 5, kMost64},
  };
  const struct {
    const char* name;
    FieldRange range;
    int Case::*read;
  } ranges[] = {{"plain", {}, &Case::plain},
                {"count", FieldRange::Count(), &Case::count},
                {"state up to 5", FieldRange::UpTo(5), &Case::state}};
  int number = 0;
  for (const Case& each : cases) {
    for (const bool isStoredFirst : {true, false}) {
      for (const auto& [name, range, read] : ranges) {
        // A fresh key for each of the 54 rounds (9 numbers, 2 orders, 3 ranges) keeps them from
        // seeing each other's values.
        const std::string key = fmt::format("Purse<{}>:Grows", ++number);
        SCOPED_TRACE(fmt::format("{} {}, {}", name, each.stored, isStoredFirst ? "stored first" : "arriving later"));
        if (isStoredFirst) {
          VeskPrefs::SetValue(key, each.stored);
          VeskPrefs::ApplyChanges(false);
        }
        VeskFieldInt field;
        field.Open(purse, key, 0, range);
        if (!isStoredFirst) {
          // Ends the frame of opening first, so the number reaches a field that is already open
          // instead of sharing a frame with its default.
          VeskPrefs::ApplyChanges(false);
          VeskPrefs::SetValue(key, each.stored);
          VeskPrefs::ApplyChanges(false);
        }
        heard.clear();
        field.ChangeEvent += [&](Vesk::IModel&, int value) { heard.push_back(value); };
        EXPECT_EQ(field.Value(), each.*read);
        EXPECT_THAT(heard, ElementsAre(each.*read));

        if (range.HasFloor()) {
          field.IncValue(10);
          VeskPrefs::ApplyChanges(false);
          EXPECT_EQ(Long(key), each.countAfter);
          EXPECT_EQ(field.Value(), ToInt(each.countAfter));
        } else if (range.most == 5) {
          // With 99 stored the field reads 5, and neither may move. With -1 stored both become 3.
          field.MaxValue(3);
          VeskPrefs::ApplyChanges(false);
          EXPECT_EQ(Long(key), std::max<std::int64_t>(each.stored, 3));
          EXPECT_EQ(field.Value(), std::max(each.state, 3));
        }
      }
    }
  }
}

TEST_F(Store, FieldsSurviveARestartAndAreSentToTheCloudAgain) {
  // The save is text divided by spaces and newlines, so this name has both, a backslash at its
  // end, and a double backslash before an n that must not come back as a newline.
  const std::string awkward = "a b\nc\\ d\\\\n é\\";
  Testing::EarlierRun([&] {
    VeskFieldInt(purse, "Purse<A b>:Grows", 0).DecValue(12);
    VeskFieldFloat(purse, "Purse<A>:Volume", 1.0f).SetValue(0.1f);
    VeskFieldString(purse, "Purse<B>:Name", "").SetValue(awkward);
    VeskFieldString(purse, "Purse<C>:Name", "x").SetValue("");
    Pushes();
    VeskPrefs::Flush();
  });
  EXPECT_THAT(Pushes(), ElementsAre("Purse<A b>:Grows -12 +"));
  EXPECT_EQ(VeskFieldInt(purse, "Purse<A b>:Grows", 5).Value(), -12);
  EXPECT_EQ(VeskFieldFloat(purse, "Purse<A>:Volume", 1.0f).Value(), 0.1f);
  EXPECT_EQ(VeskFieldString(purse, "Purse<B>:Name", "x").Value(), awkward);
  EXPECT_EQ(VeskFieldString(purse, "Purse<C>:Name", "x").Value(), "");
}

// An earlier version took a cloud's text at a field of coins into a table of its own, and every save carried it on.
TEST_F(Store, AValueOfAKindThatItsFieldDoesntHoldIsNeitherKeptNorRead) {
  const std::string huge(1 << 20, '9');
  std::filesystem::create_directories(Device::DataFolder());
  // The stream is a temporary that closes with the statement, so the text is on disk before the
  // first read loads it. Three of the six entries have the wrong kind: the String at Grows, the
  // Int64 at Volume and the Double at Local.
  std::ofstream(Device::DataFolder() / "PlayerPrefs.txt")
      << "Purse<A>:Grows 5 Int64 + +\nPurse<A>:Grows " << huge << " String + +\nPurse<A>:Volume 2.5 Double = -\n"
      << "Purse<A>:Volume 7 Int64 = -\nPurse<A>:Local 1e300 Double = -\nGone<A>:Coins 3 Int64 + +\n";
  {
    const Testing::LogCapture log;
    EXPECT_EQ(Long("Purse<A>:Grows"), 5);
    EXPECT_EQ(log.Count("3 entries of a kind that their fields don't hold"), 1);
    // Nor can a write put one beside a field.
    VeskPrefs::SetValue("Purse<A>:Grows", std::string("6"));
    VeskPrefs::SetValue("Purse<A>:Volume", 8L);
    EXPECT_EQ(log.Count("holds no value of that kind"), 2);
  }
  VeskPrefs::ApplyChanges(false);
  EXPECT_FALSE(VeskPrefs::StringHasKey("Purse<A>:Grows"));
  EXPECT_FALSE(VeskPrefs::LongHasKey("Purse<A>:Volume"));
  EXPECT_FALSE(VeskPrefs::DoubleHasKey("Purse<A>:Local"));
  double volume = 0;
  EXPECT_TRUE(VeskPrefs::GetDouble("Purse<A>:Volume", volume));
  EXPECT_EQ(volume, 2.5);
  // What no declaration names is somebody else's to judge, and stays.
  EXPECT_TRUE(VeskPrefs::LongHasKey("Gone<A>:Coins"));
  VeskPrefs::Flush();
  EXPECT_LT(std::filesystem::file_size(Device::DataFolder() / "PlayerPrefs.dat"), huge.size() / 100);
}

TEST_F(Store, ErasingAPathTakesItsValuesAndQueuedChangesOutOfTheSave) {
  Testing::EarlierRun([] {
    VeskPrefs::SetValue("Game<A>:Purse<A>:Grows", 5L);
    VeskPrefs::SetValue("Game<B>:Purse<A>:Grows", 6L);
    VeskPrefs::ApplyChanges(false);
    VeskPrefs::Flush();
    // Still queued when its path is erased. Left in the queue, it would make the entry again,
    // since a first change sets the value.
    VeskPrefs::IncValue("Game<A>:Purse<A>:Grows", 1L);
    VeskPrefs::EraseValuesUnder("Game<A>:");
    EXPECT_THAT(Pushes(), ElementsAre("Game<B>:Purse<A>:Grows 6 +"));
    VeskPrefs::Flush();
  });
  EXPECT_FALSE(VeskPrefs::LongHasKey("Game<A>:Purse<A>:Grows"));
  EXPECT_EQ(Long("Game<B>:Purse<A>:Grows"), 6);
}

}  // namespace
}  // namespace Kelvane
