/*
 * Checks which key and value pairs from a server the catalogue lets in, and in what form. Fields
 * are declared with their kinds, two resources supply the only town record, and the root is set to
 * that data. A table of cases then goes through Admit one by one. A value passes only if its key
 * names a declared, mirrored field of an existing record and the value fits the field's kind; it
 * then comes back converted to that kind.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "framework/model/RecordCatalogue.h"
#include "framework/prefs/VeskPrefs.h"
#include "tests/support/Support.h"

namespace Kelvane::Vesk {
namespace {

using sdk::WireJson;

TEST(RecordCatalogue, AdmitsOnlyAValueThatFitsAMirroredFieldOfARecordOfTheData) {
  VeskPrefs::Declare("Realm:Gold", {"+", "+"}, VeskValueKind::Whole);
  VeskPrefs::Declare("Town:Size", {"+", "+"}, VeskValueKind::Whole);
  VeskPrefs::Declare("Town:Weight", {"=", "+"}, VeskValueKind::Real);
  VeskPrefs::Declare("Town:Motto", {"=", "+"}, VeskValueKind::Text);
  // Volume and Name differ from the others in their second mark, "-", and are refused even with
  // values of the right kind.
  VeskPrefs::Declare("Town:Volume", {"=", "-"}, VeskValueKind::Real);
  VeskPrefs::Declare("Town:Name", {"=", "-"}, VeskValueKind::Text);
  // Ash is the only town in the data, so a key for Elm fails although its field is declared. Size
  // belongs to a town and Gold to the realm, so "Realm<North>:Size" fails too.
  Testing::WriteResource("Hosts/Realm.json", R"({"ModelHead_Town": {"Name": "Ash"}})");
  Testing::WriteResource("Hosts/Realm/North.json", "{}");
  RecordCatalogue::SetRoot("Realm", "North", "Realm<North>:");

  // 2 to the power 63 is exact as a double but one more than the largest 64-bit integer, so it is
  // refused, while its negative is exactly the smallest and is admitted. The range has to be
  // checked before any cast, which would be undefined out of range.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // Exactly at the bound, so it passes; one more character is refused.
  const std::string longest(RecordCatalogue::kLongestText, 'x');
  const std::optional<WireJson> refused;
  // The third member is the exact form expected back, not just a yes: a whole 12.0 becomes the
  // integer 12 for Size, and the integer 1 becomes 1.0 for Weight. Text is never parsed as a
  // number.
  const struct {
    std::string key;
    WireJson value;
    std::optional<WireJson> admitted;
  } cases[] = {
      // An integer field: whole numbers within 64 bits, however the server writes them.
      {"Realm<North>:Town<Ash>:Size", std::int64_t{5}, std::int64_t{5}},
      {"Realm<North>:Town<Ash>:Size", 12.0, std::int64_t{12}},
      {"Realm<North>:Town<Ash>:Size", -kTwoTo63, std::numeric_limits<std::int64_t>::min()},
      {"Realm<North>:Town<Ash>:Size", kTwoTo63, refused},
      {"Realm<North>:Town<Ash>:Size", 1e30, refused},
      {"Realm<North>:Town<Ash>:Size", 2.5, refused},
      {"Realm<North>:Town<Ash>:Size", "99999", refused},
      {"Realm<North>:Town<Ash>:Size", true, refused},
      {"Realm<North>:Town<Ash>:Size", WireJson::Object({{"a", std::int64_t{1}}}), refused},
      {"Realm<North>:Gold", std::int64_t{3}, std::int64_t{3}},
      // A real field: any finite number, whole or not.
      {"Realm<North>:Town<Ash>:Weight", std::int64_t{1}, 1.0},
      {"Realm<North>:Town<Ash>:Weight", 2.5, 2.5},
      {"Realm<North>:Town<Ash>:Weight", -1e300, -1e300},
      {"Realm<North>:Town<Ash>:Weight", std::numeric_limits<double>::infinity(), refused},
      {"Realm<North>:Town<Ash>:Weight", std::numeric_limits<double>::quiet_NaN(), refused},
      {"Realm<North>:Town<Ash>:Weight", "2.5", refused},
      // A text field: a text within the bound.
      {"Realm<North>:Town<Ash>:Motto", "Red", "Red"},
      {"Realm<North>:Town<Ash>:Motto", longest, longest},
      {"Realm<North>:Town<Ash>:Motto", longest + "x", refused},
      {"Realm<North>:Town<Ash>:Motto", std::int64_t{5}, refused},
      // Fields that stay on the device take nothing, whatever it is.
      {"Realm<North>:Town<Ash>:Volume", 0.5, refused},
      {"Realm<North>:Town<Ash>:Volume", 1e300, refused},
      {"Realm<North>:Town<Ash>:Name", "Ash", refused},
      // Keys that name no field of a record of the data.
      {"Realm<North>:Town<Elm>:Size", std::int64_t{5}, refused},
      {"Realm<North>:Town<Ash>:Girth", std::int64_t{5}, refused},
      {"Realm<South>:Town<Ash>:Size", std::int64_t{5}, refused},
      {"Realm<North>:Town<Ash>:Town<Ash>:Size", std::int64_t{5}, refused},
      {"Realm<North>:Size", std::int64_t{5}, refused},
  };
  for (const auto& [key, value, admitted] : cases) {
    const std::optional<WireJson> result = RecordCatalogue::Admit(key, value);
    // The value is cut to 40 characters so that a failure on the longest text doesn't flood the
    // output.
    EXPECT_EQ(result.has_value(), admitted.has_value()) << key << " " << value.Dump().substr(0, 40);
    // An empty optional must not be dereferenced, and a mismatch has already been reported above.
    if (result && admitted) {
      EXPECT_EQ(result->Dump(), admitted->Dump()) << key;
    }
  }
}

}  // namespace
}  // namespace Kelvane::Vesk
