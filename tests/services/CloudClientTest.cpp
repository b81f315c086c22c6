#include <climits>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/EventStream.h"
#include "platform/net/NetworkTransport.h"
#include "platform/sdk/embedded/EmbeddedCloud.h"
#include "platform/sdk/embedded/Sqlite.h"
#include "services/cloud/MergeRule.h"
#include "tests/services/CloudFixture.h"
#include "tests/support/RawPort.h"
#include "tests/support/Restart.h"
#include "tests/support/Serving.h"
#include "tests/support/Support.h"

namespace Kelvane::Testing {
namespace {

using sdk::AuthError;
using sdk::Credential;
using sdk::WireJson;
using Fault = LoopbackCloud::Fault;

// Two devices that sign in with this get the same user id, which is how the tests below bring two
// clients to one record.
Credential Ann() { return Credential::Google(TokenFor("ann"), ""); }

// The result doesn't depend on what is stored, so it stays the same when a conflict makes the
// transaction run it again.
std::optional<WireJson> WriteOne(const WireJson&) { return std::int64_t{1}; }

// Each row gives the stored value, the new value and the rule. 2^53 and 2^53 + 1 are one number as
// doubles, so that row holds only if integers are compared as integers. Under "=", a difference of
// 5e-324, the least that a double can hold, is no change, but 1e-323 is. An integer over a stored
// fraction isn't written even if it is larger (3 over 2.5), nor is a number over a text or a
// boolean. A rule that isn't known writes a number even over its equal.
TEST(MergeRule, DecidesByTypeAndRule) {
  const struct {
    const char *stored, *value, *func;
    bool writes;
  } cases[] = {
      {"null", "9", "+", true},       {"10", "10", "+", false},
      {"10", "11", "+", true},        {"10", "9", "+", false},
      {"10", "9", "-", true},         {"10", "10", "-", false},
      {"7", "7", "=", false},         {"7", "6", "=", true},
      {"7", "7", "?", true},          {"9007199254740992", "9007199254740993", "+", true},
      {"0.0", "5e-324", "=", false},  {"0.0", "1e-323", "=", true},
      {"2", "2.5", "+", true},        {"3", "2.5", "+", false},
      {"2.5", "3", "+", false},       {"\"1\"", "3", "=", false},
      {"true", "2.5", "?", false},    {"3", "\"a\"", "=", false},
      {"\"a\"", "\"a\"", "=", false}, {"\"a\"", "\"A\"", "=", true},
      {"\"a\"", "\"a\"", "+", true},
  };
  for (const auto& [stored, value, func, writes] : cases) {
    EXPECT_EQ(Vesk::ShouldWrite(*WireJson::Parse(stored), *WireJson::Parse(value), func), writes)
        << value << " over " << stored << " by " << func;
  }
}

TEST(WireJsonMembers, FindsEachMemberWhereverItsReadingIsCutAndRefusesWhatIsNoObject) {
  // "?" stands for a key that isn't JSON, which spoils no other member.
  const std::pair<const char*, const char*> cases[] = {
      {R"( {"a" : 1 , "b":"x,}\"{" ,"c":{"d":[1,{"e":"]"}]},"":null,"\u0041\\":-2e3} )",
       R"(a=1 b="x,}\"{" c={"d":[1,{"e":"]"}]} =null A\=-2e3 end)"},
      {"{}", "end"},
      {R"({"a":[]}{)", "a=[] faulty"},
      {R"({"a":1,})", "a=1 faulty"},
      {R"({"a":1 "b":2})", "a=1 faulty"},
      {R"({"a" 1})", "faulty"},
      {R"({"a":})", "faulty"},
      {R"({"a":{"b":1})", R"(a={"b":1} faulty)"},
      {R"({"a":"b)", "faulty"},
      {R"({"a\q":1,"b":2})", "?=1 b=2 end"},
      {"{\"\xff\":1}", "?=1 end"},
      {R"({a:1})", "faulty"},
      {"[1]", "faulty"},
      {" ", "faulty"},
  };
  for (const auto& [text, expected] : cases) {
    // A budget of one byte stops the reader inside keys, escapes and numbers, whereas a mebibyte
    // takes any of these texts in one go. Both must read the same.
    for (const std::size_t budgetPerCall : {std::size_t{1}, std::size_t{1} << 20}) {
      sdk::WireJsonMembers members(text);
      std::string read;
      // Unfinished means that the budget ran out, so the loop calls again with a fresh one. A
      // fault ends the loop through its condition, and the object's end through the break.
      for (auto step = sdk::WireJsonMembers::Step::Unfinished; step != sdk::WireJsonMembers::Step::Faulty;) {
        std::size_t budget = budgetPerCall;
        step = members.Next(budget);
        if (step == sdk::WireJsonMembers::Step::Member)
          read += (members.IsKeyRead() ? members.Key() : "?") + "=" + std::string(members.Value()) + " ";
        if (step == sdk::WireJsonMembers::Step::End) break;
      }
      // And it stays where it ended.
      std::size_t more = 1;
      // Another call must repeat the ending rather than start over or tell a member twice. An
      // Unfinished here would count as faulty and so fail the cases that end well.
      read += members.Next(more) == sdk::WireJsonMembers::Step::End ? "end" : "faulty";
      EXPECT_EQ(read, expected) << text << " read " << budgetPerCall << " bytes at a time";
    }
  }
}

// The bound is on how many arrays and objects are open at once, not on how many brackets a text
// has. A closed [] before a deep value therefore costs nothing, while an array around a value that
// is itself at the bound is one level too many.
TEST(WireJson, RefusesATextNestedTooDeeplyWholeWhereverTheDepthIsAndCountsNoBracketInATextOrAnEscape) {
  // Writes the opening part depth times, then the inside, then the closing part depth times. An
  // opening part such as [{"a": opens two levels at each turn, which is why those cases use half
  // the bound.
  const auto nested = [](int depth, std::string_view open, std::string_view inside, std::string_view close) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += open;
    text += inside;
    for (int level = 0; level < depth; ++level) text += close;
    return text;
  };
  constexpr int kBound = WireJson::kMaxDepth;
  // A hundred brackets within a text or a key must not count, or the cases at the bound that hold
  // them would be refused.
  const std::string brackets(100, '[');
  // In the text "\"[[" the escaped quote doesn't end the text, so its brackets are only
  // characters. In "\\",[] the backslash is the one escaped, the quote does end the text, and the
  // [] after it is a real level: with kBound - 1 levels around it the case just fits, with kBound
  // it doesn't.
  const struct {
    std::string text;
    bool isTaken;
  } cases[] = {
      {nested(kBound, "[", "", "]"), true},
      {nested(kBound + 1, "[", "", "]"), false},
      {nested(kBound, "{\"a\":", "1", "}"), true},
      {nested(kBound + 1, "{\"a\":", "1", "}"), false},
      {nested(kBound / 2, "[{\"a\":", "null", "}]"), true},
      {nested(kBound / 2 + 1, "{\"a\":[", "null", "]}"), false},
      // Deep only after a shallow start, or after the end of a value.
      {"[1,\"x\",{\"a\":2}," + nested(kBound, "[", "", "]") + "]", false},
      {"[[]," + nested(kBound - 1, "[", "", "]") + "]", true},
      // Brackets in texts and keys, after an escaped quote and after an escaped backslash.
      {nested(kBound, "[", "\"" + brackets + "\"", "]"), true},
      {nested(kBound, "{\"" + brackets + "\":", "1", "}"), true},
      {nested(kBound, "[", "\"\\\"[[\"", "]"), true},
      {nested(kBound - 1, "[", "\"\\\\\",[]", "]"), true},
      {nested(kBound, "[", "\"\\\\\",[]", "]"), false},
      {nested(1'000'000, "[", "", "]"), false},
      {nested(1'000'000, "[", "", ""), false},
  };
  // The last two cases open a million levels, closed and unclosed. Both have to come back as a
  // refusal, so the parser may not go one call deeper for each level before it checks the bound.
  for (const auto& [text, isTaken] : cases) {
    const std::optional<WireJson> json = WireJson::Parse(text);
    // Only the start of the text goes into a failure's message, as the deepest cases are megabytes
    // long.
    EXPECT_EQ(json.has_value(), isTaken) << text.substr(0, 200);
    // No case is the text null itself, so a null here can only mean a refusal.
    EXPECT_EQ(WireJson::ParseOrNull(text).IsNull(), !isTaken);
    // What is taken is taken again as it is written.
    if (json) {
      // A second parse that fails gives the null value instead of an empty optional, so the
      // comparison reports the difference.
      EXPECT_EQ(WireJson::Parse(json->Dump()).value_or(WireJson()).Dump(), json->Dump());
    }
  }
}

TEST(CloudSettings, RefusesWhatIsIncompleteOrWouldSendTokensInTheClear) {
  // The second text is what the problem must name, and a case without one must be taken. The
  // refused addresses carry a loopback name where it isn't the host: as the start of a longer
  // name, as the user before an @, as the end of a word (alocalhost) or in the query. A query is
  // taken in databaseUrl but not in authUrl, and a fragment isn't taken in databaseUrl.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"apiKey":"k","databaseUrl":"https://a.example/"})", ""},
      {R"({"apiKey":"k","databaseUrl":"http://localhost:1","authUrl":"http://[::1]:2"})", ""},
      {R"({"apiKey":"k","databaseUrl":"http://a.example"})", "databaseUrl"},
      {R"({"apiKey":"k","databaseUrl":"http://127.0.0.1.a.example"})", "databaseUrl"},
      {R"({"apiKey":"k","databaseUrl":"http://127.0.0.1@a.example"})", "databaseUrl"},
      {R"({"apiKey":"k","databaseUrl":"http://127.0.0.1:9/?ns=a","authUrl":"http://Emu.LocalHost:9/a.example"})", ""},
      {R"({"apiKey":"k","databaseUrl":"http://localhost.a.example"})", "databaseUrl"},
      {R"({"apiKey":"k","databaseUrl":"http://alocalhost"})", "databaseUrl"},
      {R"({"apiKey":"k","databaseUrl":"http://a.example/?.localhost"})", "databaseUrl"},
      {R"({"apiKey":"k","databaseUrl":"https://a.example/#a"})", "databaseUrl"},
      {R"({"apiKey":"k","databaseUrl":"https://a.example","authUrl":"https://a.example/?a=b"})", "authUrl"},
      {R"({"apiKey":"k","databaseUrl":"https://a.example","tokenUrl":7})", "tokenUrl"},
      {R"({"databaseUrl":"https://a.example"})", "apiKey"},
      {R"({"apiKey":)", "JSON"},
  };
  for (const auto& [text, culprit] : cases) {
    std::string problem;
    EXPECT_EQ(sdk::CloudSettings::Parse(text, problem).has_value(), *culprit == '\0') << text;
    // A text holds the empty one, so this line checks nothing in the cases that must be taken.
    EXPECT_THAT(problem, testing::HasSubstr(culprit));
  }
}

// Each service gets an address with a path or a query of its own, and the targets that the server
// saw show whether these were kept. The three addresses reach the same server through different
// loopback names.
TEST(CloudSettings, TheEmulatorsAddressesKeepTheirPathsAndTheDatabasesQuery) {
  LoopbackCloud cloud;
  cloud.mounts = {"/accounts.emulated", "/tokens.emulated"};
  // Keeps the colon with the number, so that it can follow a host name as it is.
  const std::string port = cloud.Address().substr(cloud.Address().rfind(':'));
  std::string problem;
  const auto settings = sdk::CloudSettings::Parse(
      WireJson::Object({{"apiKey", "key"},
                        {"databaseUrl", "http://localhost" + port + "/?ns=fenwar"},
                        {"authUrl", "http://accounts.localhost" + port + "/accounts.emulated/"},
                        {"tokenUrl", "http://127.0.0.1" + port + "/tokens.emulated"}})
          .Dump(),
      problem);
  ASSERT_TRUE(settings) << problem;
  sdk::CloudClient client(std::make_unique<NetworkTransport>(), *settings, ScratchFolder() / "emulated");
  ASSERT_TRUE(Await([&](auto done) { client.auth.SignIn(Ann(), done); }).IsCompleted());
  const sdk::DatabasePath record{"Users", client.auth.CurrentUser()->userId};
  std::vector<std::string> heard;
  const sdk::ChildListener listener(
      client.database, record, [&](const sdk::ChildEvent& event) { heard.push_back(event.key); }, [](const auto&) {});
  for (const char* key : {"Coins", "Stars"}) {
    ASSERT_TRUE(Await([&](auto done) {
                  client.database.RunTransaction({record[0], record[1], key}, WriteOne, done);
                }).IsCompleted());
    // With the id tokens expired, the second write gets through only after a refresh, and that
    // refresh is what brings a request to the token address. The expiry after the second write may
    // bring another.
    sdk::Sqlite(ScratchFolder() / "server.sqlite").Run("UPDATE id_tokens SET expires = 0");
  }
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));

  // Sorts a request by the address it must have come through. What fits none of the three, for
  // example a record's request without ns=fenwar before its token, becomes "stray" and fails the
  // comparison below.
  const auto kindOf = [](const std::string& target) -> std::string {
    if (target.starts_with("/accounts.emulated/v1/accounts:")) return "account";
    if (target.starts_with("/tokens.emulated/v1/token?key=key")) return "token";
    if (target.starts_with("/Users/") && target.find(".json?ns=fenwar&auth=") != std::string::npos) return "record";
    return "stray";
  };
  std::set<std::string> kinds;
  for (const std::string& target : cloud.Targets()) kinds.insert(kindOf(target));
  // A set is sorted and holds a kind once, so this asks that the three kinds each occurred and
  // that nothing strayed, whatever the number of requests.
  EXPECT_THAT(kinds, testing::ElementsAre("account", "record", "token"));
}

// The order of the members matters: the device is built on the cloud and so must come after it,
// and it is destroyed before it. The two references are shorthands into the device's client and
// are bound last.
class CloudClient : public testing::Test {
 protected:
  LoopbackCloud cloud;
  OtherDevice device{cloud, "one"};
  sdk::CloudAuth& auth = device.client.auth;
  sdk::CloudDatabase& database = device.client.database;
};

// Two devices count up one child at the same time, with nothing waited for between the calls. A
// write based on a stale value must be refused and computed again, or the sum would fall short.
TEST_F(CloudClient, ConcurrentTransactionsLoseNoWrite) {
  OtherDevice second(cloud, "two");
  device.SignIn(Ann());
  second.SignIn(Ann());
  constexpr int kRounds = 10;
  int completed = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (OtherDevice* each : {&device, &second}) {
      each->client.database.RunTransaction(
          {"Users", device.UserId(), "Count"},
          [](const WireJson& stored) { return WireJson(stored.IsNull() ? 1 : *stored.As<std::int64_t>() + 1); },
          [&](const sdk::Outcome& outcome) { completed += outcome.IsCompleted(); });
    }
  }
  ASSERT_TRUE(RunUntil([&] { return completed == 2 * kRounds; }));
  // Ten rounds of two increments. A single lost write would leave 19 although all twenty had
  // reported success.
  EXPECT_EQ(device.Read("Count"), "20");
}

// Checks two promises of a write to several children: it conflicts properly with other writes to
// any of them, and a failure at one child undoes the others.
TEST_F(CloudClient, ChildrenWrittenTogetherAreStoredWholeOrNotAtAllAndLoseNoWrite) {
  OtherDevice second(cloud, "two");
  device.SignIn(Ann());
  second.SignIn(Ann());
  const sdk::DatabasePath record{"Users", device.UserId()};
  const auto increment = [](const WireJson& stored) {
    return WireJson(stored.IsNull() ? 1 : *stored.As<std::int64_t>() + 1);
  };
  // Kept gives no value, which means that the child is left alone; it must neither be created nor
  // keep the other two from being written.
  const auto writeTogether = [&](OtherDevice& each, sdk::Completion done) {
    each.client.database.RunTransactions(
        record, {{"Coins", increment}, {"Stars", increment}, {"Kept", [](const WireJson&) { return std::nullopt; }}},
        std::move(done));
  };
  // Each of the two devices writes both children together, and the second writes one of them alone as well.
  constexpr int kRounds = 10;
  int completed = 0;
  const auto count = [&](const sdk::Outcome& outcome) { completed += outcome.IsCompleted(); };
  for (int round = 0; round < kRounds; ++round) {
    for (OtherDevice* each : {&device, &second}) writeTogether(*each, count);
    second.client.database.RunTransaction({record[0], record[1], "Coins"}, increment, count);
  }
  // Each round starts three operations: one joint write per device and one write of Coins alone.
  ASSERT_TRUE(RunUntil([&] { return completed == 3 * kRounds; }));
  // Coins gets three increments a round and Stars two, so ten rounds make 30 and 20. Kept was
  // never written and reads as null.
  EXPECT_EQ(fmt::format("{} {} {}", device.Read("Coins"), device.Read("Stars"), device.Read("Kept")), "30 20 null");

  // As a disk that takes the first child but not the second.
  sdk::Sqlite(ScratchFolder() / "server.sqlite")
      .RunScript(
          "CREATE TRIGGER full BEFORE INSERT ON records WHEN NEW.key = 'Stars' BEGIN SELECT RAISE(ABORT, 'full'); END");
  EXPECT_TRUE(Await([&](auto done) { writeTogether(device, done); }).IsFaulted());
  // Coins is still 30: the increment that the server could take was undone with the one that the
  // trigger refused.
  EXPECT_EQ(fmt::format("{} {}", device.Read("Coins"), device.Read("Stars")), "30 20");
}

// A child read for a write is held to the bound that a child has in the stream, so a cloud can't hold a frame with a
// huge value to parse; one over it fails the write and stays as it is.
TEST_F(CloudClient, AChildTooLargeForTheStreamFailsAWriteBeforeItIsRead) {
  device.SignIn(Ann());
  const sdk::DatabasePath record{"Users", device.UserId()};
  // 65536 bytes, as the message below spells out. The loop tries a child of exactly this size,
  // which is still taken, and one a byte larger.
  constexpr std::size_t kBound = sdk::ChildListener::kLargestChildBytes;
  for (const std::size_t bytes : {kBound, kBound + 1}) {
    SCOPED_TRACE(bytes);
    // The two quotes are part of the size, so bytes - 2 letters make a JSON text of exactly the
    // bytes asked for.
    const std::string stored = WireJson(std::string(bytes - 2, 'x')).Dump();
    device.Write("Name", *WireJson::Parse(stored));
    const sdk::Outcome outcome = Await([&](auto done) {
      database.RunTransactions(record, {{"Name", [](const WireJson&) { return WireJson("mine"); }}}, done);
    });
    EXPECT_EQ(outcome.message, bytes <= kBound ? "" : "the reply is over the 65536 bytes that it may have");
    // std::size counts the literal's closing null, hence the - 1: "mine" with its quotes is 6
    // bytes. After the failed write the child still has its full old size.
    EXPECT_EQ(device.Read("Name").size(), bytes <= kBound ? std::size("\"mine\"") - 1 : bytes);
  }
}

// Tries reads, writes, removals and a stream from an account that doesn't own the record, at the
// child, at the record, at the folder of all records, and through a key that climbs out of its own
// record.
TEST_F(CloudClient, OneAccountCannotReachTheRecordOfAnother) {
  OtherDevice owner(cloud, "two");
  owner.SignIn(Ann());
  owner.Write("Coins", std::int64_t{5});
  device.SignIn(Credential::Google(TokenFor("bob"), ""));

  // Is called with the stored value only if a read succeeded, so the call alone is the failure,
  // whatever it returns.
  const auto peek = [](const WireJson&) -> std::optional<WireJson> {
    ADD_FAILURE() << "a foreign value was read";
    return {};
  };
  // The first path names its type because the braces after it have none of their own from which
  // the list's type could be deduced.
  for (const sdk::DatabasePath& path : {sdk::DatabasePath{"Users", owner.UserId(), "Coins"},
                                        {"Users", owner.UserId()},
                                        {"Users"},
                                        {"Users", device.UserId(), "../" + owner.UserId() + "/Coins"}}) {
    EXPECT_TRUE(Await([&](auto done) { database.RunTransaction(path, peek, done); }).IsFaulted());
    EXPECT_TRUE(Await([&](auto done) { database.Remove(path, done); }).IsFaulted());
  }
  std::string error;
  const sdk::ChildListener listener(
      database, {"Users", owner.UserId()}, [](const auto&) { ADD_FAILURE() << "a foreign child was heard"; },
      [&](const sdk::ChildEvent& event) { error = event.error; });
  // A refused stream tells its failure through the listener's second callback, as an event with an
  // error and no child.
  ASSERT_TRUE(RunUntil([&] { return !error.empty(); }));
  // The removals above could have gone through despite reporting a failure; the owner's own view
  // settles it.
  EXPECT_EQ(owner.Read("Coins"), "5");
}

// Spaces, a colon, a percent sign, a question mark and an ampersand all mean something in an
// address. Unless they are escaped, this key would end the path early or add an auth parameter.
TEST_F(CloudClient, AKeyStaysOneChildWhateverItHolds) {
  device.SignIn(Ann());
  const std::string key = "Game<A b>:%2F?auth=x&é+'";
  device.Write(key, "kept");
  std::vector<std::string> keys;
  const sdk::ChildListener listener(
      database, {"Users", device.UserId()}, [&](const sdk::ChildEvent& event) { keys.push_back(event.key); },
      [](const auto&) {});
  ASSERT_TRUE(RunUntil([&] { return !keys.empty(); }));
  EXPECT_THAT(keys, testing::ElementsAre(key));

  // A key was heard, so the stream is open by now and isn't counted below. The keys that follow
  // must be refused by the client itself, before a request is made.
  const int requests = cloud.requestCount;
  for (const char* bad : {"", "a.b", "a/b", "a#", "$a", "a[0]", "a\n"}) {
    EXPECT_TRUE(Await([&](auto done) {
                  database.RunTransaction({"Users", device.UserId(), bad}, WriteOne, done);
                }).IsFaulted());
  }
  EXPECT_EQ(cloud.requestCount, requests);
}

// A stream that comes back brings the record again, and the listener compares it with what it told
// before: Same must stay silent, Moves is a change and New an addition. The result is the same
// whether the writes come before or after the reconnection.
TEST_F(CloudClient, ADroppedStreamComesBackWithOnlyWhatChanged) {
  device.SignIn(Ann());
  device.Write("Same", std::int64_t{1});
  device.Write("Moves", std::int64_t{1});
  std::vector<std::string> heard;
  int errors = 0;
  const sdk::ChildListener listener(
      database, {"Users", device.UserId()},
      [&](const sdk::ChildEvent& event) { heard.push_back("added " + event.key); },
      [&](const sdk::ChildEvent& event) {
        // Failures come through the same callback as changes, so the error has to be looked at
        // first or an outage would be noted as a change without a key.
        if (event.error.empty()) return heard.push_back("changed " + event.key);
        ++errors;
      });
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
  heard.clear();

  cloud.fault = Fault::ServerError;
  // The second error comes from an attempt to reconnect, so the listener is known to go on trying
  // while the server fails.
  ASSERT_TRUE(RunUntil([&] { return errors >= 2; }));
  cloud.fault = Fault::None;
  device.Write("Moves", std::int64_t{2});
  device.Write("New", "text");
  ASSERT_TRUE(RunUntil([&] { return heard.size() >= 2; }));
  EXPECT_THAT(heard, testing::ElementsAre("changed Moves", "added New"));
}

// Counts reconnections to see the pause double up to its bound of 30 s, and start from half a
// second again once a stream has lasted.
TEST_F(CloudClient, AServerThatDropsEveryStreamIsCalledAgainEverMoreRarelyUntilOneLasts) {
  device.SignIn(Ann());
  device.Write("Coins", std::int64_t{1});
  const auto streamsOpened = [&] {
    // The .json right after the user's id matches the stream of the whole record but not the
    // requests for a child, which have a slash there.
    const std::string record = "/Users/" + device.UserId() + ".json";
    return std::ranges::count_if(cloud.Targets(),
                                 [&](const std::string& target) { return target.starts_with(record); });
  };
  // In the game's time, with real time for the loopback server between frames.
  const auto runFor = [](double seconds) {
    const double end = Clock::PreciseUnscaledTime() + seconds;
    return RunUntil([&] { return Clock::PreciseUnscaledTime() >= end; });
  };
  const auto before = streamsOpened();
  int heard = 0;
  const sdk::ChildListener listener(
      database, {"Users", device.UserId()}, [&](const auto&) { ++heard; }, [](const auto&) {});
  cloud.dropsStreams = true;
  ASSERT_TRUE(runFor(60));
  // Each new stream sends Coins again, but the value is the same, so it is told once.
  EXPECT_EQ(heard, 1);
  // Waits of 0.5, 1, 2, 4, 8, 16 and 30 s fill a minute.
  EXPECT_LE(streamsOpened() - before, 7);

  cloud.dropsStreams = false;
  // A pause that is still running takes 30 s at most, so the stream that ends it has about a
  // minute left in which to last.
  ASSERT_TRUE(runFor(90));
  const auto lasting = streamsOpened();
  cloud.dropsStreams = true;
  device.Write("Coins", std::int64_t{2});
  ASSERT_TRUE(runFor(8));
  // Pauses of 0.5 and 1 s fit two new streams well into 8 s. Had the pause stayed at 30 s, there
  // would be one at most.
  EXPECT_GE(streamsOpened() - lasting, 2);
}

/// Serves the event streams that the test feeds by hand; nothing else can be reached.
class HandFedStreams final : public HttpTransport {
 public:
  // Shared with the client, so the test can go on feeding or finishing an exchange. A reconnection
  // replaces it with the new one.
  std::shared_ptr<HttpExchange> stream;

 private:
  void Begin(std::shared_ptr<HttpExchange> exchange) override {
    if (!exchange->isStream) return exchange->Finish({.networkError = "unreachable"});
    stream = std::move(exchange);
  }
};

// One put of 20000 children must be spread over frames, in the order of its text, and what follows
// on the stream must wait until the put is done. Sign-in goes through the real loopback server;
// only the database under test uses the hand-fed transport.
TEST_F(CloudClient, AHugeEventIsTakenOverManyFramesInItsOwnOrderWhileTheStreamWaits) {
  device.SignIn(Ann());
  HandFedStreams transport;
  sdk::CloudDatabase fed(transport, auth, cloud.Address());
  std::vector<std::string> heard;
  const auto hear = [&](const sdk::ChildEvent& event) { heard.push_back(event.error.empty() ? event.key : "error"); };
  const sdk::ChildListener listener(fed, {"Users", device.UserId()}, hear, hear,
                                    [](const std::string& key, const WireJson& value) -> std::optional<WireJson> {
                                      if (key.starts_with("Audit")) return std::nullopt;
                                      return value;
                                    });
  ASSERT_TRUE(RunUntil([&] { return transport.stream != nullptr; }));

  // Every other child names nothing here, and the text's order is not the order of the names.
  constexpr int kChildren = 20000;
  std::vector<std::string> expected;
  // Writes a put of the whole record with the children counting down from 19999 to 0, the odd ones
  // as Audit and the even ones as K. Each child holds its own number, except the changed one,
  // which holds -1; passing -1 changes none.
  const auto putOfAll = [&](int changedChild) {
    std::string put = "event: put\ndata: {\"path\":\"/\",\"data\":{";
    for (int child = kChildren; child-- > 0;) {
      put += fmt::format("\"{}{:05}\":{},", child % 2 ? "Audit" : "K", child, child == changedChild ? -1 : child);
    }
    // Turns the comma after the last child into the brace that closes the data. The brace returned
    // below closes the event's own object.
    put.back() = '}';
    return put + "}\n\n";
  };
  // Starts at 20000 and steps down by two before each use: K19998, K19996 and so on to K00000,
  // which makes 10000 names.
  for (int child = kChildren; (child -= 2) >= 0;) expected.push_back(fmt::format("K{:05}", child));
  const auto expectHeard = [&](const std::vector<std::string>& due) {
    // The sizes have to agree first, so that the message below has an element to show on both
    // sides wherever the two differ.
    ASSERT_EQ(heard.size(), due.size());
    const auto [hearing, expecting] = std::ranges::mismatch(heard, due);
    EXPECT_TRUE(hearing == heard.end()) << *hearing << " where " << *expecting << " was due";
  };
  const std::string last = "event: patch\ndata: {\"path\":\"/\",\"data\":{\"Last\":1}}\n\n";

  transport.stream->Deliver(putOfAll(-1));
  std::size_t mostInAFrame = 0;
  const auto runFrame = [&] {
    const std::size_t before = heard.size();
    RunFrames();
    mostInAFrame = std::max(mostInAFrame, heard.size() - before);
  };
  // Starts on the put before more of the stream arrives, so that the rest piles up behind an event
  // that is only partly taken.
  runFrame();
  // Just past what makes the inbox hold the server back, unless the main thread takes some of it.
  constexpr std::size_t kPiece = 32 << 10;
  // 257 pieces of 32 KiB, which is 8 MiB and one piece more. Blank lines are no events, so they
  // add bytes to the inbox without anything to hear.
  for (std::size_t sent = 0; sent <= 8 << 20; sent += kPiece) transport.stream->Deliver(std::string(kPiece, '\n'));
  transport.stream->Deliver(last);
  transport.stream->Finish({.status = 200});
  for (int frame = 0; frame < kChildren && heard.size() < expected.size(); ++frame) {
    // If the client read on while the put is unfinished, the inbox would shrink below its bound,
    // and this would turn false.
    EXPECT_TRUE(transport.stream->IsBackedUp()) << "after " << heard.size() << " children";
    runFrame();
  }
  // The two beyond the children are Last and the error that tells the stream's end. Both have to
  // come after the whole put, although they arrived while it was being taken.
  ASSERT_TRUE(RunUntil([&] { return heard.size() >= expected.size() + 2; }));
  // A quarter of the 10000 children that are heard, so the put must have taken four frames or
  // more.
  EXPECT_LE(mostInAFrame, expected.size() / 4);
  expected.insert(expected.end(), {"Last", "error"});
  expectHeard(expected);
  // The Audit half of the children, which the listener's own function turned down.
  EXPECT_EQ(listener.DroppedCount(), kChildren / 2);

  // A stream that ends with the put ends once the put is taken, and the put tells only what it changed.
  const auto ended = transport.stream;
  ASSERT_TRUE(RunUntil([&] { return transport.stream != ended; }));
  heard.clear();
  transport.stream->Deliver(putOfAll(0) + last);
  transport.stream->Finish({.status = 200});
  ASSERT_TRUE(RunUntil([&] { return !heard.empty() && heard.back() == "error"; }));
  // Of the whole put only K00000 differs, with -1 where 0 was. Last is due again with the same
  // value, because the put of the whole record had left it out.
  expectHeard({"K00000", "Last", "error"});
}

// The bound for a frame counts children, not events. A bound that began anew with each event would
// let a frame take more when the small events run out and the large one starts.
TEST_F(CloudClient, AFrameTakesAThousandChildrenHoweverTheEventsAreCut) {
  device.SignIn(Ann());
  HandFedStreams transport;
  sdk::CloudDatabase fed(transport, auth, cloud.Address());
  std::size_t heard = 0;
  const auto hear = [&](const sdk::ChildEvent& event) { heard += event.error.empty(); };
  const sdk::ChildListener listener(fed, {"Users", device.UserId()}, hear, hear);
  ASSERT_TRUE(RunUntil([&] { return transport.stream != nullptr; }));

  // Many small events, then a large one, all in one piece of the stream.
  constexpr int kSmall = 1001;
  constexpr int kLarge = 20000;
  std::string events;
  for (int child = 0; child < kSmall; ++child) {
    // Doubled braces are fmt's way of writing one, so an event reads {"path":"/S0","data":1}.
    events += fmt::format("event: patch\ndata: {{\"path\":\"/S{}\",\"data\":1}}\n\n", child);
  }
  events += "event: patch\ndata: {\"path\":\"/\",\"data\":{";
  for (int child = 0; child < kLarge; ++child) events += fmt::format("\"L{}\":1,", child);
  events.back() = '}';
  transport.stream->Deliver(events + "}\n\n");

  std::size_t mostInAFrame = 0;
  // At 1000 a frame, 21001 children need 22 frames. The limit on frames only ends the loop if
  // children are lost.
  for (int frame = 0; frame < 1000 && heard < kSmall + kLarge; ++frame) {
    const std::size_t before = heard;
    RunFrames();
    mostInAFrame = std::max(mostInAFrame, heard - before);
  }
  EXPECT_EQ(heard, kSmall + kLarge);
  // Equality asks for both sides: no frame goes over the bound, and a full frame uses all of it.
  EXPECT_EQ(mostInAFrame, 1000U);
}

// Mixes children and whole events that are too large with ones that fit. The large ones must go
// without ending the stream or spoiling what comes after them, and repeated drops must not fill
// the log.
TEST_F(CloudClient, AChildOrAnEventTooLargeIsDroppedWithALineAndTheStreamGoesOn) {
  const LogCapture log;
  device.SignIn(Ann());
  HandFedStreams transport;
  sdk::CloudDatabase fed(transport, auth, cloud.Address());
  std::vector<std::string> heard;
  const auto hear = [&](const sdk::ChildEvent& event) { heard.push_back(event.error.empty() ? event.key : "error"); };
  const sdk::ChildListener listener(fed, {"Users", device.UserId()}, hear, hear);
  ASSERT_TRUE(RunUntil([&] { return transport.stream != nullptr; }));

  // The quotes bring the value to two bytes over the bound.
  const std::string huge = fmt::format("\"{}\"", std::string(sdk::ChildListener::kLargestChildBytes, 'x'));
  // The letters alone use up what an event may have, so the path and the braces around them put it
  // over.
  const std::string endless(EventStreamReader::kLargestEventBytes, 'x');
  const auto event = [](std::string_view kind, std::string_view path, std::string_view data) {
    return fmt::format("event: {}\ndata: {{\"path\":\"{}\",\"data\":{}}}\n\n", kind, path, data);
  };
  // Dropped are Huge, Alone, the child whose name is too long, the event with Endless and the
  // event with Also, which makes five. After shares its event with Huge and must still arrive.
  transport.stream->Deliver(event("patch", "/", "{\"Huge\":" + huge + ",\"After\":1}") + event("put", "/Alone", huge) +
                            event("put", "/" + std::string(sdk::ChildListener::kLargestChildBytes, 'p'), "1") +
                            event("put", "/", "{\"Endless\":\"" + endless + "\"}") + event("patch", "/Next", "1") +
                            event("put", "/Also", "\"" + endless + "\"") + event("put", "/Last", "1"));
  ASSERT_TRUE(RunUntil([&] { return heard.size() >= 3; }));
  // Gives anything that isn't due time to arrive, since the wait above ends at the third child.
  RunFrames(10);
  EXPECT_THAT(heard, testing::ElementsAre("After", "Next", "Last"));
  EXPECT_EQ(listener.DroppedCount(), 5U);
  // The five drops make two lines in all: one for children and one for events.
  EXPECT_EQ(log.Count("that one may have"), 1);
  EXPECT_EQ(log.Count("that an event may have"), 1);
}

// Goes through three ways of sending, six bad children and three places among the good ones. In
// each, the good children must arrive and the bad one must go alone.
TEST_F(CloudClient, AChildThatIsNoJsonIsDroppedAloneWithALineAStreamWhereverItStandsAndEveryOtherArrives) {
  const LogCapture log;
  device.SignIn(Ann());
  HandFedStreams transport;
  sdk::CloudDatabase fed(transport, auth, cloud.Address());
  using Child = std::pair<std::string, std::string>;
  // Texts with bytes that aren't UTF-8, an escape for half a surrogate pair, numbers that JSON
  // doesn't know, and at last a good value under a key that isn't UTF-8.
  const Child kBad[] = {{"Bad", "\"\xff\""}, {"Bad", "\"\xc0\xaf\""}, {"Bad", R"("\ud800")"},
                        {"Bad", "NaN"},      {"Bad", "0x10"},         {"\xff", "5"}};
  const auto members = [](const std::vector<Child>& children) {
    std::string text;
    for (const auto& [key, value] : children) text += fmt::format("\"{}\":{},", key, value);
    // Cuts the comma after the last child, which would itself make the object faulty and hide what
    // is tested.
    return "{" + text.substr(0, text.size() - 1) + "}";
  };
  enum class Event { WholeRecord, Patch, EachAlone };
  int streams = 0;
  for (const Event kind : {Event::WholeRecord, Event::Patch, Event::EachAlone}) {
    for (const Child& bad : kBad) {
      for (std::size_t place = 0; place <= 2; ++place) {
        SCOPED_TRACE(fmt::format("{} at {} of event {}", bad.second, place, static_cast<int>(kind)));
        std::vector<Child> children{{"A", "1"}, {"B", "777"}};
        // Place 0 puts the bad child before A, 1 between A and B, and 2 after B.
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(place), bad);
        std::string events;
        if (kind == Event::EachAlone) {
          for (const auto& [key, value] : children) {
            events += fmt::format("event: put\ndata: {{\"path\":\"/{}\",\"data\":{}}}\n\n", key, value);
          }
        } else {
          events = fmt::format("event: {}\ndata: {{\"path\":\"/\",\"data\":{}}}\n\n",
                               kind == Event::Patch ? "patch" : "put", members(children));
        }

        std::vector<std::string> heard;
        const auto hear = [&](const sdk::ChildEvent& event) {
          heard.push_back(event.error.empty() ? event.key + "=" + event.value.Dump() : "error");
        };
        // The transport still holds the stream of the listener before, which would end the wait
        // below at once.
        transport.stream = nullptr;
        const sdk::ChildListener listener(fed, {"Users", device.UserId()}, hear, hear);
        ASSERT_TRUE(RunUntil([&] { return transport.stream != nullptr; }));
        // Twice, and the second time only the bad child is there to be dropped again, without a line.
        transport.stream->Deliver(events + events);
        RunFrames(3);
        EXPECT_THAT(heard, testing::ElementsAre("A=1", "B=777"));
        // The events are sent twice, and the bad child is dropped each time. A and B have the same
        // values the second time, so they are neither told nor dropped.
        EXPECT_EQ(listener.DroppedCount(), 2U);
        // The log is shared by all the cases, so its count must grow by exactly one with each
        // stream, up to 3 * 6 * 3 = 54.
        EXPECT_EQ(log.Count("aren't JSON or have no place here"), ++streams);
      }
    }
  }
}

/// Reads a record that somebody else keeps changing: every write comes too late, and the server says what stands now.
class RefusingWrites final : public HttpTransport {
 public:
  std::vector<double> writeTimes;

 private:
  void Begin(std::shared_ptr<HttpExchange> exchange) override {
    if (exchange->isStream) return;
    const bool isWrite = exchange->request.method == "PUT";
    if (isWrite) writeTimes.push_back(Clock::PreciseUnscaledTime());
    // 412 says that the write's condition no longer held. The new tag and the body tell the client
    // what stands now, so that it can try again on that basis, and the next write is refused in
    // the same way.
    exchange->Finish({.status = isWrite ? 412 : 200, .headers = {{"ETag", fmt::format("{}", ++_tag)}}, .body = "1"});
  }
  int _tag = 0;
};

TEST_F(CloudClient, AWriteThatComesTooLateIsTriedAgainEverMoreRarely) {
  device.SignIn(Ann());
  RefusingWrites transport;
  sdk::CloudDatabase refusing(transport, auth, cloud.Address());
  std::optional<sdk::Outcome> outcome;
  refusing.RunTransaction({"Users", device.UserId(), "Coins"}, WriteOne,
                          [&](const sdk::Outcome& ended) { outcome = ended; });
  // Seven writes fit: the six pauses add up to 31.5 s, and one more pause of about half a minute
  // would go past the 40.
  RunSeconds(40);
  ASSERT_GE(transport.writeTimes.size(), 2U);
  std::vector<long> pauses;
  for (std::size_t write = 1; write < transport.writeTimes.size(); ++write) {
    // The difference is rounded to a tenth of a second, which absorbs the length of a frame.
    pauses.push_back(std::lround(10 * (transport.writeTimes[write] - transport.writeTimes[write - 1])));
  }
  // In tenths of a second.
  EXPECT_THAT(pauses, testing::ElementsAre(5, 10, 20, 40, 80, 160));
  // Being refused over and over is no failure of the transaction: it is still waiting for its next
  // attempt.
  EXPECT_FALSE(outcome);
}

// Takes one anonymous account through what may and may not end a sign-in. A server that talks
// nonsense or a token that expired must leave it in place; the deletion of the account must end it
// on the other device too.
TEST_F(CloudClient, TheSignInOutlastsARestartAnOutageAndItsTokenButNotTheAccount) {
  ASSERT_TRUE(Await([&](auto done) { auth.SignInAnonymously(done); }).IsCompleted());
  device.Write("Coins", std::int64_t{5});
  for (const auto& file : std::filesystem::directory_iterator(ScratchFolder() / "one")) {
    using std::filesystem::perms;
    // The folder holds the session, so its files are for the owner alone to read and write.
    EXPECT_EQ(file.status().permissions(), perms::owner_read | perms::owner_write);
  }

  cloud.fault = Fault::Garbage;
  // Has the same folder name as the fixture's device and so finds the session that it saved.
  OtherDevice restarted(cloud, "one");
  restarted.client.auth.RestoreSession();
  // The read fails, but the session must not be given up for it: the next read, with the server
  // well again, works without another sign-in.
  EXPECT_EQ(restarted.Read("Coins"), "unread");
  cloud.fault = Fault::None;
  EXPECT_EQ(restarted.Read("Coins"), "5");

  sdk::Sqlite(ScratchFolder() / "server.sqlite").Run("UPDATE id_tokens SET expires = 0");
  // Both devices hold tokens that have just expired, and each has to get a new one on its own
  // before its read succeeds.
  EXPECT_EQ(restarted.Read("Coins"), "5");
  EXPECT_EQ(device.Read("Coins"), "5");

  ASSERT_TRUE(Await([&](auto done) { auth.DeleteUser(done); }).IsCompleted());
  // The request is refused for an account that is gone, and this time the client does drop its
  // user, as the next line checks.
  EXPECT_EQ(restarted.Read("Coins"), "unread");
  EXPECT_EQ(restarted.client.auth.CurrentUser(), nullptr);
}

/// Signs every device in as one account, with a token and a name of the lengths asked for; refreshing is out.
class LongSignIns final : public HttpTransport {
 public:
  std::string user = "ann";
  std::size_t tokenBytes = 1;
  std::size_t nameBytes = 1;

 private:
  void Begin(std::shared_ptr<HttpExchange> exchange) override {
    const std::string& url = exchange->request.url;
    if (url.find(":signUp") != std::string::npos) {
      // The token's length is counted in plain letters, which JSON doesn't escape, so a letter
      // more is a byte more in the session file.
      const WireJson reply = WireJson::Object({{"idToken", "id"},
                                               {"refreshToken", std::string(tokenBytes, 't')},
                                               {"expiresIn", "3600"},
                                               {"localId", user}});
      return exchange->Finish({.status = 200, .body = reply.Dump()});
    }
    if (url.find(":lookup") != std::string::npos) {
      const WireJson profile = WireJson::Object({{"localId", user}, {"displayName", std::string(nameBytes, 'n')}});
      return exchange->Finish(
          {.status = 200, .body = WireJson::Object({{"users", WireJson(WireJson::Array{profile})}}).Dump()});
    }
    exchange->Finish({.networkError = "offline"});
  }
};

// What a sign-in keeps must be read back by the next start, or the link to the account is lost with it: a reply that
// the session file couldn't hold is a failed sign-in, and the session before it stays.
TEST(CloudSession, ASignInTooLargeToBeKeptFailsAndTheOneBeforeStays) {
  const std::filesystem::path file = CaseFolder() / "CloudSession.json";
  LongSignIns server;
  // Builds a new CloudAuth on the same file each time and lets it go afterwards, so the file is
  // all that passes from one sign-in to the next.
  const auto signIn = [&](const std::string& user, std::size_t tokenBytes, std::size_t nameBytes) {
    server.user = user;
    server.tokenBytes = tokenBytes;
    server.nameBytes = nameBytes;
    sdk::CloudAuth auth(server, sdk::CloudSettings::Embedded(), file);
    return Await([&](auto done) { auth.SignInAnonymously(done); });
  };
  const auto nextStart = [&] {
    sdk::CloudAuth auth(server, sdk::CloudSettings::Embedded(), file);
    auth.RestoreSession();
    // The id is returned as a string of its own, since auth and its user are gone when the lambda
    // ends.
    return auth.CurrentUser() ? auth.CurrentUser()->userId : "nobody";
  };
  ASSERT_TRUE(signIn("ann", 1, 1).IsCompleted());
  // What is left of the file's bound with a token and a name of one byte each. It holds for bob as
  // well, because the two names are equally long.
  const std::size_t room = Files::kSettingFile.maxBytes - std::filesystem::file_size(file);

  for (const bool isToken : {true, false}) {
    // With room - 1 and room more bytes the file just fits, the second time to the last byte; with
    // room + 1 it is one byte over.
    for (const std::size_t more : {room - 1, room, room + 1}) {
      SCOPED_TRACE(fmt::format("a {} of {} bytes", isToken ? "token" : "name", 1 + more));
      // Puts ann back before each case, so that finding her afterwards means that the failed
      // sign-in left the file alone.
      ASSERT_TRUE(signIn("ann", 1, 1).IsCompleted());
      const Testing::LogCapture log;
      const sdk::Outcome outcome = isToken ? signIn("bob", 1 + more, 1) : signIn("bob", 1, 1 + more);
      EXPECT_EQ(outcome.IsCompleted(), more <= room);
      EXPECT_EQ(nextStart(), more <= room ? "bob" : "ann");
      EXPECT_LE(std::filesystem::file_size(file), Files::kSettingFile.maxBytes);
      EXPECT_EQ(log.Count("more than the"), more <= room ? 0 : 1);
    }
  }
  // A reply far larger than anything it could keep is not even read.
  const Testing::LogCapture log;
  const sdk::Outcome outcome = signIn("bob", 2 * Files::kSettingFile.maxBytes, 1);
  // The reply's bound is met before the session's, so this counts as a failed request rather than
  // as a session that couldn't be kept.
  EXPECT_EQ(outcome.error, AuthError::NetworkRequestFailed);
  EXPECT_EQ(log.Count("failed: the reply is over the 2097152 bytes that it may have"), 1);
  // The last turn of the loop ended with ann, since the name of bob was one byte too long.
  EXPECT_EQ(nextStart(), "ann");
}

// The apostrophe in the address would break a statement that was put together from text, and
// signing in with other capitals must find the same account.
TEST_F(CloudClient, APasswordAccountIsCheckedAndNeverStoredInTheClear) {
  const auto errorOf = [](const auto& operation) { return Await(operation).error; };
  EXPECT_EQ(errorOf([&](auto done) { auth.CreateUser("no address", "long enough", done); }), AuthError::InvalidEmail);
  EXPECT_EQ(errorOf([&](auto done) { auth.CreateUser("a@b.example", "short", done); }), AuthError::WeakPassword);
  ASSERT_TRUE(Await([&](auto done) { auth.CreateUser("o'a@b.example", "open sesame", done); }).IsCompleted());
  const std::string userId = device.UserId();
  // Nobody has signed in as Ann on this server, so the proof is good but leads to no account.
  EXPECT_EQ(errorOf([&](auto done) { auth.Reauthenticate(Ann(), done); }), AuthError::UserNotFound);
  auth.SignOut();

  EXPECT_EQ(errorOf([&](auto done) { auth.SignIn(Credential::Email("o'a@b.example", "open barley"), done); }),
            AuthError::WrongPassword);
  EXPECT_EQ(auth.CurrentUser(), nullptr);
  device.SignIn(Credential::Email("O'A@b.example", "open sesame"));
  EXPECT_EQ(device.UserId(), userId);
  // Goes through all that the devices and the server have left on disk, with the server's own
  // database among it.
  for (const auto& file : std::filesystem::recursive_directory_iterator(ScratchFolder())) {
    if (!file.is_regular_file()) continue;
    EXPECT_EQ(Files::Read(file.path(), Files::kSaveFile)->find("open sesame"), std::string::npos) << file.path();
  }
}

// The writes are started first and not waited for. None of them may land after the removal and
// bring a child back.
TEST_F(CloudClient, ARemovalTakesTheWaitingWritesWithIt) {
  device.SignIn(Ann());
  constexpr int kKeys = 40;
  int ended = 0;
  for (int key = 0; key < kKeys; ++key) {
    // Counts the end whatever it was, since a write may complete before the removal or be ended by
    // it. What matters is that no callback stays away.
    database.RunTransaction({"Users", device.UserId(), std::to_string(key)}, WriteOne, [&](const auto&) { ++ended; });
  }
  ASSERT_TRUE(Await([&](auto done) { database.Remove({"Users", device.UserId()}, done); }).IsCompleted());
  ASSERT_TRUE(RunUntil([&] { return ended == kKeys; }));
  // The first and the last key that were queued: the one most likely to be written before the
  // removal, and the one most likely to be still waiting.
  EXPECT_EQ(device.Read("0"), "null");
  EXPECT_EQ(device.Read("39"), "null");
}

// Two ways out of a request that is never answered: its own timeout, and the end of the transport
// that carries it.
TEST_F(CloudClient, AHangingServerTimesOutAndHoldsUpNoQuit) {
  cloud.fault = Fault::Hanging;
  const WebRequest request({.url = cloud.Address() + "/?auth=secret", .timeoutSeconds = 0.05f});
  ASSERT_TRUE(RunUntil([&] { return request.IsDone(); }));
  EXPECT_TRUE(request.Response().IsNetworkError());

  // The server hangs until the test's end, so a transport that waited for it would never return.
  auto transport = std::make_unique<NetworkTransport>();
  const int requests = cloud.requestCount;
  transport->Send({.url = cloud.Address(), .timeoutSeconds = 1e6f}, [](const auto&) { ADD_FAILURE(); });
  // Waits until the server has the request, so the transport is destroyed in the middle of an
  // exchange and not before it began.
  ASSERT_TRUE(RunUntil([&] { return cloud.requestCount > requests; }));
  transport.reset();
  // A callback that was still queued when the transport went would run in these frames and fail
  // the test.
  RunFrames(2);
}

// A request of the account that fails says why in the log, once for each cause however often it fails, and never
// with the key or a token, even from a server that quotes the whole request back, escapes and all.
TEST(CloudAuth, AFailedRequestSaysWhyOnceForEachCauseAndNoSecret) {
  constexpr const char* kKey = "the-project-key";
  // The quote and the backslash are escaped in the request's body, and once more when the server
  // quotes that body in JSON. Blotting out only the plain form would miss these.
  constexpr const char* kProof = "the-\"custom\"\\token";
  httplib::Server server;
  // Words that no terminal should take for a control: C1 controls, an overlong form, a surrogate, and characters of
  // four bytes past the line's end.
  std::string emoji;
  for (int each = 0; each < 80; ++each) emoji += "\U0001F600";
  server.Post("/words/.*", [&](const httplib::Request&, httplib::Response& reply) {
    reply.status = 400;
    // The text is cut into pieces because a hex escape takes in all the hex digits that follow it:
    // without the break, \x9b would run on into 31.
    reply.set_content(
        "a\xc2\x9b"
        "31mb\xc0\xaf"
        "c\xed\xa0\x80"
        "d\xc2\x85"
        "e" +
            emoji,
        "text/plain");
  });
  // The first part of the path chooses the status. The reply then quotes the target, which holds
  // the key, and the body, which holds the token. With 200 it isn't JSON at all.
  server.Post(R"(/(\d+)/.*)", [](const httplib::Request& request, httplib::Response& reply) {
    reply.status = std::stoi(request.matches[1]);
    const std::string quote = request.target + " " + request.body;
    reply.set_content(reply.status == 200
                          ? "\x01\xff" + quote
                          : WireJson::Object({{"error", WireJson::Object({{"message", quote}})}}).Dump(),
                      "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  const Serving serving(server);
  const RawPort silent("127.0.0.1");
  const RawPort noisy("127.0.0.1", 0, "\x16\x03\x01\x7f\xfe\x80noise\r\n\r\n");
  // The port is closed again at the end of this line, so a connection to its number is refused.
  const int closed = RawPort("127.0.0.1").port;

  const std::string quote = "/v1/accounts:signInWithCustomToken?key=… {\"returnSecureToken\":true,\"token\":\"…\"}";
  // The noisy port serves two cases, as its bytes make sense neither as TLS nor as HTTP. In the
  // reply to 200, the control character becomes a space and the stray byte a question mark. In the
  // words, 15 bytes and 71 characters of four bytes make 299; the next would make 303, so the line
  // ends between characters.
  const std::pair<std::string, std::string> cases[] = {
      {fmt::format("http://127.0.0.1:{}", closed), "Couldn't connect to server"},
      {fmt::format("https://127.0.0.1:{}", noisy.port), "SSL connect error"},
      {fmt::format("http://127.0.0.1:{}", noisy.port), "Unsupported protocol"},
      {fmt::format("http://127.0.0.1:{}", silent.port), "Timeout was reached"},
      {fmt::format("http://127.0.0.1:{}/400", port), "HTTP 400: /400" + quote},
      {fmt::format("http://127.0.0.1:{}/500", port), "HTTP 500: /500" + quote},
      {fmt::format("http://127.0.0.1:{}/200", port), "HTTP 200 with a reply that makes no sense:  ?/200" + quote},
      {fmt::format("http://127.0.0.1:{}/words", port), "HTTP 400: a 31mb??c???d e" + emoji.substr(0, 4 * 71)},
  };
  const LogCapture log;
  std::vector<std::unique_ptr<sdk::CloudClient>> clients;
  int failures = 0;
  for (const auto& [authUrl, cause] : cases) {
    const sdk::CloudSettings settings{kKey, authUrl, authUrl, authUrl};
    // A folder for each client keeps their sessions apart while all of them run at the same time.
    clients.push_back(std::make_unique<sdk::CloudClient>(std::make_unique<NetworkTransport>(), settings,
                                                         ScratchFolder() / fmt::to_string(clients.size())));
    // Twice, for the same cause.
    for (int attempt = 0; attempt < 2; ++attempt) {
      clients.back()->auth.SignInWithCustomToken(kProof,
                                                 [&](const sdk::Outcome& outcome) { failures += outcome.IsFaulted(); });
    }
  }
  // Waits for both attempts at each of the eight addresses, so a second line for the same cause
  // would be in the log by now.
  ASSERT_TRUE(RunUntil([&] { return failures == 2 * std::ssize(cases); }));

  const std::vector<std::string> lines = log.Lines();
  for (const auto& [authUrl, cause] : cases) {
    EXPECT_EQ(std::ranges::count(lines, "The cloud's signInWithCustomToken request failed: " + cause), 1) << authUrl;
  }
  // Sixteen failures make eight lines, and no other line may stand among them.
  EXPECT_EQ(lines.size(), std::size(cases));
  // The request's name in each line has a capital C, so the small "custom" can only come from the
  // token.
  EXPECT_EQ(log.Count(kKey) + log.Count("custom"), 0);
}

// Counts the schema entries of that name. An error is returned as text, so the comparison in the
// test fails and shows the reason where an exception would end the case.
std::string TablesNamed(const std::filesystem::path& database, std::string_view name) {
  try {
    return sdk::Sqlite(database).Value("SELECT count(*) FROM sqlite_schema WHERE name = ?", {name});
  } catch (const sdk::Sqlite::Error& error) {
    return error.what();
  }
}

// Whatever lies at the database's names and can't serve it is kept aside with its companions, and the cloud starts
// anew beside it; plain companions are the database's own and are kept with it.
// A database is kept aside only for what lies with its files; a full disk or a process out of descriptors or memory
// passes, and the database stays for the next start.
TEST(EmbeddedCloud, OnlyAFailureOfTheDatabasesOwnMakesItDamaged) {
  // The result code alone doesn't decide: a file that can't be opened passes for want of
  // descriptors (EMFILE) but not for want of permission (EACCES), and a failed read passes with
  // ENOMEM but not with EIO. SQLITE_BUSY passes without a system error.
  const struct {
    int code;
    int systemError;
    bool isPassing;
  } cases[] = {
      {SQLITE_CANTOPEN, EMFILE, true},   {SQLITE_CANTOPEN, ENFILE, true},    {SQLITE_IOERR_READ, ENOMEM, true},
      {SQLITE_IOERR_WRITE, EFBIG, true}, {SQLITE_IOERR_WRITE, ENOSPC, true}, {SQLITE_BUSY, 0, true},
      {SQLITE_CANTOPEN, EACCES, false},  {SQLITE_CORRUPT, 0, false},         {SQLITE_NOTADB, 0, false},
      {SQLITE_IOERR_READ, EIO, false},
  };
  for (const auto& [code, systemError, isPassing] : cases) {
    EXPECT_EQ(sdk::Sqlite::Error("", code, systemError).IsPassing(), isPassing) << code << " " << systemError;
  }
}

// Puts eight kinds of thing at the database's name and at the names of its three companions, then
// starts the cloud twice on each. Besides the result it checks that a file outside the folder,
// reached through a link or a second name, keeps its content and its permissions.
TEST(EmbeddedCloud, WhatCantBeItsDatabaseIsKeptAsideAndANewOneIsStarted) {
  namespace fs = std::filesystem;
  EarlierRunThatEnds([] {
    const fs::path another = ScratchFolder() / "another.sqlite";
    sdk::Sqlite(another).RunScript("CREATE TABLE mine (a)");
    const auto before = Files::Read(another, Files::kSaveFile);
    using Put = void (*)(const fs::path& name, const fs::path& outside);
    // Plain marks an ordinary file, which a companion may well be. What isn't plain must be moved
    // aside at any of the four names.
    const struct {
      const char* what;
      Put put;
      bool isPlain;
    } kinds[] = {
        {"a link to another database",
         [](const fs::path& name, const fs::path& other) { fs::create_symlink(other, name); }, false},
        {"a second name of another database",
         [](const fs::path& name, const fs::path& other) { fs::create_hard_link(other, name); }, false},
        {"a link to nothing", [](const fs::path& name, const fs::path&) { fs::create_symlink("nowhere", name); },
         false},
        {"a link to a folder", [](const fs::path& name, const fs::path&) { fs::create_directory_symlink("..", name); },
         false},
        {"a folder", [](const fs::path& name, const fs::path&) { fs::create_directories(name / "inside"); }, false},
        {"a pipe", [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }, false},
        {"an empty file",
         [](const fs::path& name, const fs::path&) { ASSERT_FALSE(Files::Replace(name, "", Files::kSaveFile)); }, true},
        {"a file of noise",
         [](const fs::path& name, const fs::path&) {
           ASSERT_FALSE(Files::Replace(name, std::string(40000, 'x'), Files::kSaveFile));
         },
         true},
    };
    int number = 0;
    for (const std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
      for (const auto& [what, put, isPlain] : kinds) {
        const std::string name = "EmbeddedCloud.sqlite" + std::string(suffix);
        SCOPED_TRACE(fmt::format("{} at {}", what, name));
        const fs::path place = ScratchFolder() / fmt::to_string(++number) / "EmbeddedCloud.sqlite";
        const fs::path outside = ScratchFolder() / fmt::format("outside-{}.sqlite", number);
        fs::create_directories(place.parent_path());
        // Each case gets its own copy of the other database, so that damage done in one can't show
        // up in the next. Its permissions are set to differ from the 0600 that the cloud's own
        // file must have, which would reveal a change made through a link.
        fs::copy_file(another, outside);
        ::chmod(outside.c_str(), 0644);
        // A companion's database was there before it.
        const bool hasEarlier = !suffix.empty();
        if (hasEarlier) sdk::Sqlite(place).RunScript("CREATE TABLE earlier (a)");
        put(place.string() + std::string(suffix), outside);
        // Taken before the start and without following a link, so that the check below can tell
        // that the thing itself was moved and not what it points to.
        const fs::file_type type = fs::symlink_status(place.string() + std::string(suffix)).type();
        // Noise is no database, and a companion of nothing but noise is passed over.
        const bool isKeptAside = !isPlain || (suffix.empty() && std::string_view(what) == "a file of noise");

        const LogCapture log;
        // The first start may move things aside. The second must find a database that it can use,
        // hence the checks for a single log line and for no .damaged-2.
        for (const int start : {1, 2}) {
          sdk::EmbeddedCloud cloud(place);
          // 401 is the refusal for a request without a token, and it takes a working database to
          // get that far; one that can't be opened answers 503.
          EXPECT_EQ(cloud.Answer({.url = "http://localhost/Users/nobody.json"}).status, 401) << "start " << start;
        }
        EXPECT_EQ(fs::symlink_status(place).type(), fs::file_type::regular);
        // Had the cloud gone on with the second name of the other database, the count would be 2.
        EXPECT_EQ(fs::hard_link_count(place), 1u);
        EXPECT_EQ(fs::symlink_status(place).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        // The earlier table stays only if the database did. A bad companion takes its database
        // aside with it, and the new one starts without the table.
        EXPECT_EQ(TablesNamed(place, "earlier"), hasEarlier && !isKeptAside ? "1" : "0");
        // The companion's ending comes after .damaged-1, so the files that were moved still fit
        // together as a database and its companions.
        EXPECT_EQ(fs::symlink_status(place.string() + ".damaged-1" + std::string(suffix)).type(),
                  isKeptAside ? type : fs::file_type::not_found);
        EXPECT_EQ(log.Count("It is kept as EmbeddedCloud.sqlite.damaged-1, and a new one is started"), isKeptAside);
        EXPECT_FALSE(Files::MayExist(place.string() + ".damaged-2"));
        EXPECT_TRUE(Files::Read(outside, Files::kSaveFile) == before) << "nothing outside the data folder is written";
        EXPECT_EQ(fs::status(outside).permissions(), static_cast<fs::perms>(0644));
      }
    }

    // Here the link is in the path to the folder, not at the database's name, and nothing may be
    // moved aside for it.
    fs::create_directory_symlink(ScratchFolder() / "1", ScratchFolder() / "linked");
    sdk::EmbeddedCloud throughALink(ScratchFolder() / "linked/EmbeddedCloud.sqlite");
    EXPECT_EQ(throughALink.Answer({.url = "http://localhost/Users/nobody.json"}).status, 401);
    EXPECT_FALSE(Files::MayExist(ScratchFolder() / "1/EmbeddedCloud.sqlite.damaged-2"))
        << "a link on the way to the folder is none at the database's own name";
  });
}

// A database that opens but can't be used, here one that a later version marked as only readable by this one, is
// kept aside as well.
TEST(EmbeddedCloud, ADatabaseThatFailsItsFirstUseIsKeptAside) {
  namespace fs = std::filesystem;
  const fs::path place = ScratchFolder() / "EmbeddedCloud.sqlite";
  // Without a write-ahead log the table is in the main file, so the bytes read below are the whole
  // database.
  sdk::Sqlite(place).RunScript("PRAGMA journal_mode = DELETE; CREATE TABLE earlier (a)");
  std::string bytes = Files::Read(place, Files::kSaveFile).value();
  bytes[18] = 3;  // the version that may write it
  ASSERT_FALSE(Files::Replace(place, bytes, Files::kSaveFile));

  const LogCapture log;
  sdk::EmbeddedCloud cloud(place);
  EXPECT_EQ(cloud.Answer({.url = "http://localhost/Users/nobody.json"}).status, 401);
  // The file is kept byte for byte, so nothing of it was changed in the attempt to use it.
  EXPECT_TRUE(Files::Read(place.string() + ".damaged-1", Files::kSaveFile) == bytes);
  EXPECT_EQ(log.Count("It is kept as EmbeddedCloud.sqlite.damaged-1, and a new one is started"), 1);
}

// The database opens at any name that the system takes, however deep the data folder; beyond that it says why, once,
// and sets nothing aside.
TEST(EmbeddedCloud, OpensInAFolderAsDeepAsTheSystemTakesAndSaysWhyNotBeyond) {
  namespace fs = std::filesystem;
  const std::string longestName = "EmbeddedCloud.sqlite-journal";
  // PATH_MAX counts the closing null, so PATH_MAX - 1 is the longest name that can be opened. In
  // the last case the database's own name would still fit, 8 bytes shorter; only the one with
  // -journal is too long.
  const std::pair<size_t, bool> cases[] = {{600, true}, {PATH_MAX - 1, true}, {PATH_MAX, false}};
  for (const auto& [length, opens] : cases) {
    SCOPED_TRACE(fmt::format("a journal's name of {} bytes", length));
    fs::path folder = fs::absolute(ScratchFolder()) / fmt::to_string(length);
    // The length that the folder must have for the journal's name, which is 28 bytes after a
    // slash, to come out right: 600 - 28 - 1 = 571.
    const size_t folderLength = length - longestName.size() - 1;
    while (folder.string().size() < folderLength) {
      // Parts of at most 200 bytes stay below what a file system takes for a single name. The 1 is
      // for the slash that comes before the part.
      folder /= std::string(std::min<size_t>(200, folderLength - folder.string().size() - 1), 'd');
    }
    ASSERT_EQ(folder.string().size(), folderLength);
    fs::create_directories(folder);
    const fs::path place = folder / "EmbeddedCloud.sqlite";

    const LogCapture log;
    for (const int start : {1, 2}) {
      sdk::EmbeddedCloud cloud(place);
      for (int request = 0; request < 3; ++request) {
        EXPECT_EQ(cloud.Answer({.url = "http://localhost/Users/nobody.json"}).status, opens ? 401 : 503)
            << "start " << start;
      }
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    EXPECT_THAT(names, testing::Each(testing::Not(testing::HasSubstr("damaged"))));
    // Where the name is too long, no database file may be left behind either.
    EXPECT_EQ(std::ranges::count(names, "EmbeddedCloud.sqlite"), opens);
    // Three requests at each of two starts find the same obstacle, and it is told once for each
    // start.
    EXPECT_EQ(log.Count("can't be opened (its name is longer than the system takes)"), opens ? 0 : 2);
    EXPECT_EQ(log.Lines().size(), opens ? 0u : 2u);
  }
}

}  // namespace
}  // namespace Kelvane::Testing
