/*
 * Feeds arbitrary bytes to the JSON parser, the formatter, the markup layout, the save file and
 * the simulation, and checks statements that must hold for any input. Each goes through Require,
 * which ends the process when one is broken, so later lines can rely on earlier ones. Refusing an
 * input is allowed where the refusal is consistent.
 */
#include "Targets.h"

#include <limits>

#include <fmt/format.h>

#include "battle-sim/Simulation.h"
#include "framework/prefs/StoreFile.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/ui/TextLayout.h"

namespace Kelvane::Fuzz {
namespace {

void Walk(const Json& node, int depth) {
  // Checked before going deeper, which bounds the recursion here as well. The root has depth 0.
  Require(depth <= Json::kMaxDepth, "a tree is no deeper than the limit");
  Require(node.IsNumber() || node.AsInt() == 0, "only a number reads as one");
  for (const Json& item : node.Items()) {
    std::int64_t number = 0;
    // Only the answer of Read counts; number is just a place for it to write to.
    Require(!node.IsObject() || node.Read(item.Key(), number), "every member is found by its key");
    Walk(item, depth + 1);
  }
}

}  // namespace

void Require(bool holds, std::string_view promise) {
  if (holds) return;
  fmt::print(stderr, "not so: {}\n", promise);
  std::abort();
}

void ReadJson(std::string_view input) {
  std::string error;
  const std::optional<Json> json = Json::Parse(input, &error);
  Require(json.has_value() == error.empty(), "there is either a tree or a reason");
  if (json) Walk(*json, 0);
}

void FormatText(std::string_view input) {
  using Real = std::numeric_limits<double>;
  // Values at the edges: a broken byte after wide characters, an integer whose negative doesn't
  // fit in 64 bits, the largest and the smallest positive double, not-a-number and minus zero.
  const FormatArgument arguments[] = {7,
                                      0.995f,
                                      "名前 \xff",
                                      std::numeric_limits<std::int64_t>::min(),
                                      Real::max(),
                                      Real::denorm_min(),
                                      Real::quiet_NaN(),
                                      -0.0};
  const std::optional<std::string> text = FormatComposite(input, arguments);
  // An absent result is unequal to the input, so refusing a text without braces breaks the promise
  // too.
  Require(input.find_first_of("{}") != input.npos || text == input, "a text without braces stays as it is");
}

void ShowMarkup(std::string_view input) {
  // Names that start with C are accepted as symbols and others aren't, so an input can reach both
  // outcomes.
  const ui::MarkedText text = ui::ParseMarkup(input, [](std::string_view name) { return name.starts_with('C'); });
  std::size_t end = 0;
  for (const auto& span : text.colors) {
    Require(end <= span.begin && span.begin <= span.end && span.end <= text.plain.size(), "colours lie in order");
    end = span.end;
  }
  for (const auto& symbol : text.symbols) {
    Require(text.plain.substr(symbol.offset).starts_with(text.kPlaceholder), "a symbol has its placeholder");
  }
  // Shaping is slow, and no label holds more than this.
  constexpr std::size_t kLongestShaped = 600;
  if (input.size() > kLongestShaped) return;
  // The input's length picks the wrapping, so both ways get tried and the same input repeats the
  // same one.
  const ui::TextLayout layout(text, {.wrap = input.size() % 2 == 0, .outline = 1}, {300, 80});
  const ui::TextPixels pixels = layout.Paint(1, {255, 255, 255, 255});
  Require(std::ssize(pixels.rgba) == 4L * pixels.width * pixels.height, "a picture has all its pixels");
}

void ReadStore(std::string_view input) {
  const StoreFile file({}, {'F', 'u', 'z', 'z', '0', '1', '2', '3'});
  Require(file.Decrypt(file.Encrypt(input)) == input, "decrypting undoes encrypting");

  // Bytes that can't be decrypted go to the reader as they are, so it gets to see plain text
  // inputs too.
  const StoreFile::Contents read = StoreFile::Deserialize(file.Decrypt(input).value_or(std::string(input)));
  // The game appends entries of its own, which nothing that it has read may swallow.
  std::vector<StoreLine> lines = read.lines;
  lines.push_back({"Game:CreditCoins", std::int64_t{5}, {"+", "+"}});
  const std::string saved = StoreFile::Serialize(lines);
  const StoreFile::Contents again = StoreFile::Deserialize(saved);
  // Damage in the first reading is allowed, but what it kept must come back whole, along with the
  // added entry.
  Require(!again.wasDamaged && again.lines.size() == lines.size(), "what was read can be saved and read again");
  Require(StoreFile::Serialize(again.lines) == saved, "saving again changes nothing");
}

void PlayLevel(std::string_view input) {
  constexpr float kStep = 0.25f;
  constexpr int kSteps = 120;
  Simulation::Level& level = Simulation::StartLevel(input);
  // 120 steps of 0.25 make 30 seconds. A refused level is updated as well and has to bear it.
  for (int step = 0; step < kSteps; ++step) level.Update(kStep, kStep);
  Require(!level.IsRefused() || level._buildings.empty(), "a refused level leaves nothing behind");
}

}  // namespace Kelvane::Fuzz
