/*
 * Pins down the exact results of the basic data helpers: lenient JSON, composite formatting,
 * integer conversion, names of types and enum members, the ordered map and seeded random sources.
 * Most of it concerns edges, such as repeated keys, malformed input, rounding and values out of
 * range. The tests share no fixture, but the random seed is global to the program, so a test that
 * needs a known sequence sets it first.
 */
#include <gmock/gmock.h>

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/Names.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Random.h"
#include "tests/support/Support.h"

namespace Kelvane {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Json, KeepsRepeatedKeysVerbatimTextsAndLooseLiterals) {
  const Testing::LogCapture log;
  const auto json = Json::Parse(R"({"A": -2.9, "A": 2, "Text": "a\n\"b", "On": TRUE, "Far": "NEGINFINITY",
                                    "Bad": 1.2.3, "List": [nULL, {}]})");
  ASSERT_TRUE(json);

  int first = 0;
  int absent = 7;
  // Read takes the first "A" and cuts -2.9 towards zero, giving -2. A key that isn't there leaves
  // the variable alone, so the caller's default of 7 survives.
  json->Read("A", first);
  json->Read("B", absent);
  EXPECT_EQ(first, -2);
  EXPECT_EQ(absent, 7);
  EXPECT_EQ(json->Items()[1].Key(), "A");
  EXPECT_EQ((*json)["Text"].AsString(), R"(a\n\"b)");
  EXPECT_TRUE((*json)["On"].AsBool());
  EXPECT_EQ((*json)["Far"].AsFloat(), -INFINITY);
  EXPECT_TRUE((*json)["Bad"].IsNull());
  EXPECT_TRUE((*json)["List"][1].IsObject());
  // A bad literal such as 1.2.3 costs one log line and becomes null; the rest of the document is
  // still parsed.
  EXPECT_THAT(log.Lines(), ElementsAre("improper JSON formatting:1.2.3"));
}

TEST(Json, RefusesMalformedDocumentsWithThePlace) {
  // The column is where parsing stopped, counted from 1 on its own line. In the second case the
  // key ends in column 5 and the 1 stands in column 7, where the colon was due. In the last, 201
  // brackets are accepted and the 202nd is refused, however many follow.
  const std::pair<std::string, std::string_view> cases[] = {
      {"", "line 1, column 1: expected a value"},
      {"{\n  \"A\" 1}", "line 2, column 7: expected ':'"},
      {"[1, 2", "line 1, column 6: expected ',' or ']'"},
      {"{\"A\": 1,}", "line 1, column 9: expected a key in quotes"},
      {"\"open\\", "line 1, column 7: a text has no closing quote"},
      {"{} x", "line 1, column 4: text after the end of the document"},
      {std::string(100000, '['), "line 1, column 202: nested too deeply"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(Json::Parse(text, &error));
    EXPECT_EQ(error, expected);
  }
}

TEST(Format, WritesNumbersAsAsked) {
  struct Case {
    std::string_view format;
    FormatArgument argument;
    std::optional<std::string> expected;
  };
  // Halves round away from zero (2.5 to 3), and a negative that rounds to zero loses its sign. D2
  // counts digits without the sign, so -5 gives "-05". Widths count characters, not bytes: "é"
  // gets two spaces to fill three places. D2 is ignored for a text but refused for a fraction, and
  // a refusal is nullopt, not partial text.
  const Case cases[] = {
      {"{0}", 0.1f + 0.2f, "0.3"},
      {"{0}", 1200.0, "1200"},
      {"{0:D2}", -5, "-05"},
      {"{0:000}", 7, "007"},
      {"{0:0}", 2.5f, "3"},
      {"{0:0}", -0.2f, "0"},
      {"{0:0.#}x", 1.04f, "1x"},
      {"{0:F1}", 9.96, "10.0"},
      {"{0:F2}", 0.0004, "0.00"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:P0}", 0.285f, "29%"},
      {"{0:X2}", 10, "0A"},
      {"{{{0,3}}}", "é", "{  é}"},
      {"{0,-3}|", 1, "1  |"},
      {"{0:D2}", "text", "text"},
      {"{1}", 1, std::nullopt},
      {"{0", 1, std::nullopt},
      {"}", 1, std::nullopt},
      {"{x}", 1, std::nullopt},
      {"{0:D2}", 1.5f, std::nullopt},
      {"{0,99999999}", 1, std::nullopt},
  };
  for (const Case& each : cases) {
    // The arguments are a span of one, which is why "{1}" is out of range.
    EXPECT_EQ(FormatComposite(each.format, {&each.argument, 1}), each.expected) << each.format;
  }
}

TEST(Math, ToIntTruncatesAndSaturates) {
  EXPECT_EQ(ToInt(-1.9f), -1);
  // This float is 2 to the power of 31, one more than an int32 holds; a plain cast would be
  // undefined.
  EXPECT_EQ(ToInt(2147483648.0f), INT32_MAX);
  EXPECT_EQ(ToInt(-INFINITY), INT32_MIN);
  EXPECT_EQ(ToInt(NAN), 0);
}

// A negative value, a gap and an underscore, so that the name lookup is tried on more than a run
// from zero.
enum class Mood { Low = -3, Calm = 0, Very_High = 63 };

TEST(Names, SpellClassesAndMembers) {
  EXPECT_EQ(QualifiedTypeName<Json>(), "Kelvane::Json");
  EXPECT_EQ(TypeName<Json>(), "Json");
  EXPECT_EQ(EnumName(Mood::Low), "Low");
  EXPECT_EQ(EnumName(Mood{5}), "");
  EXPECT_EQ(ParseEnum<Mood>("Very_High"), Mood::Very_High);
  EXPECT_EQ(ParseEnum<Mood>("calm"), std::nullopt);
  EXPECT_EQ(ParseEnum<Mood>(""), std::nullopt);
}

TEST(OrderedMap, KeepsOrderAndTheFirstOfARepeatedName) {
  OrderedMap<int> table;
  table.Add("c", 1);
  table.Add("a", 2);
  table.Add("b", 3);
  EXPECT_FALSE(table.Add("a", 4));
  table.Remove("c");
  table["b"] += 10;
  // Removing the first entry must leave the others reachable by name: "b" becomes 3 + 10 = 13, and
  // "a" keeps 2 because the second Add was refused.
  EXPECT_THAT(std::vector(table.begin(), table.end()), ElementsAre(Pair("a", 2), Pair("b", 13)));
}

TEST(Random, OneSeedRestartsEverySourceIndependently) {
  // Made before any seed is set, so it has to notice a later Seed by itself.
  RandomSource battle("battle");
  Random::Seed(7);
  const auto first = battle.Bits();
  Random::Seed(7);
  // Drawing from the shared source here must not move the sequence of "battle", which the next
  // line checks.
  EXPECT_NE(Random::Source().Bits(), first);
  EXPECT_EQ(battle.Bits(), first);
  Random::Seed(8);
  EXPECT_NE(battle.Bits(), first);
}

}  // namespace
}  // namespace Kelvane
