/*
 * Carries out text commands on the running game, one line per call of Execute. Execute finds the
 * command in a table, fits the words to its parameters and calls the matching method. The methods
 * act through the hand, which taps, drags and runs frames, or they look at the layouts, the battle
 * and the store and print what they find. Whatever can't be done leaves as a CommandError thrown
 * by Fail, so a method that returns has succeeded.
 */
#include "Driver.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ModelBody_Level.h"
#include "framework/prefs/VeskPrefs.h"
#include "platform/core/Names.h"
#include "platform/core/Text.h"
#include "platform/ui/Probe.h"
#include "platform/ui/Root.h"
#include "screens/Manager_Layouts.h"

namespace Kelvane::Fenwar2 {
namespace {

// In seconds, which WaitLayout converts to a number of frames, so a slow machine doesn't use it up
// sooner.
constexpr float kLongestLayoutWait = 1000.0f;

// Being noreturn, it lets callers use a value right after checking it, and lets functions such as
// Print end without a return.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw CommandError(fmt::format(format, std::forward<Args>(args)...));
}

// Neighbouring spaces leave empty pieces, which are dropped, so an empty text gives no words. The
// words are views and last only as long as the text behind them.
std::vector<std::string_view> Words(std::string_view text) {
  auto words = Text::Split(text, ' ');
  std::erase(words, std::string_view());
  return words;
}

template <class Number>
Number Amount(std::string_view text) {
  const auto number = Text::ToNumber<Number>(text);
  // The check for finite values also catches NaN, which the comparison with 0 would let through.
  if (!number || !std::isfinite(*number) || *number < 0) Fail("\"{}\" is no number from 0 up", text);
  return *number;
}

// Amount has ruled out negative values, so only the far edges are left to check. They lie outside:
// at a width of 800, 799.5 passes and 800 fails.
Vec2 Pixel(std::string_view x, std::string_view y) {
  const Vec2 pixel(Amount<float>(x), Amount<float>(y));
  const bool isInside = pixel.x < static_cast<float>(Display::width) && pixel.y < static_cast<float>(Display::height);
  if (!isInside) Fail("({}, {}) lies outside the {}x{} window", x, y, Display::width, Display::height);
  return pixel;
}

// The level body exists even without a battle, so its state has to be asked. A refused level
// counts as none.
const Zelt::ModelBody_Level& Battle() {
  const auto& level = Zelt::ModelBody_Level::Body();
  if (!level.IsLoaded() || level.IsRefused()) Fail("there is no battle");
  return level;
}

}  // namespace

// The number of words in the second column is the number of arguments that Execute demands, and
// the methods index their arguments relying on it. The same rows make up the help text.
const Driver::Command Driver::kCommands[] = {
    {"wait", "SECONDS", "lets game time pass", &Driver::Wait},
    {"wait-layout", "NAME", "until that layout is current and its switch has ended", &Driver::WaitLayout},
    {"tap", "OBJECT", "taps the visible widget of that name, or of a path like Row/button", &Driver::Tap},
    {"tap-at", "X Y", "taps a pixel of the window", &Driver::TapAt},
    {"drag", "X1 Y1 X2 Y2", "drags from pixel to pixel", &Driver::Drag},
    {"key", "NAME", "strikes a key, such as Escape", &Driver::PressKey},
    {"shot", "FILE.png", "saves a screenshot", &Driver::Shot},
    {"labels", "", "prints every visible label's text", &Driver::Labels},
    {"layout", "", "prints the layout that is on its way, or else the current one", &Driver::Layout},
    {"find", "OBJECT", "prints the pixel that tap would tap, or why there is none", &Driver::Find},
    {"buildings", "", "prints each building's owner, population and pixel", &Driver::Buildings},
    {"print", "KEY", "prints a value of the store", &Driver::Print},
    {"echo", "TEXT", "prints the text, which tells a program that the commands before are done", &Driver::Echo},
    {"skills", "", "prints the multipliers of the player's side in the battle", &Driver::Skills},
    {"monkey", "N", "makes N random taps, drags, keys, waits and interruptions", &Driver::RunMonkey},
    {"visits", "", "prints the layouts and controls that the monkey has reached, and how often", &Driver::Visits},
    {"go-home", "", "taps its way back to the faction carousel from wherever the game is", &Driver::GoHome},
};

std::string Driver::DescribeCommands() {
  std::string text;
  for (const Command& command : kCommands) {
    // Name and parameters are joined first and then padded together to 20 characters, so that the
    // purposes line up.
    text += fmt::format("  {:<20}{}\n", fmt::format("{} {}", command.name, command.parameters), command.purpose);
  }
  return text;
}

// Blank lines and lines that start with # do nothing. The arguments are views into the line, so it
// must stay alive during the call.
void Driver::Execute(std::string_view line) {
  line = Text::Trim(line);
  if (line.empty() || line.starts_with('#')) return;

  // Without a space, find returns npos and substr takes the whole line as the name.
  const std::string_view name = line.substr(0, line.find(' '));
  const auto* command = std::ranges::find(kCommands, name, &Command::name);
  if (command == std::end(kCommands)) Fail("there is no command \"{}\"", name);

  const std::string_view rest = Text::Trim(line.substr(name.size()));
  const std::size_t wanted = Words(command->parameters).size();
  // A single parameter takes the whole rest, spaces included: "echo all done" passes "all done",
  // while "tap-at 10 20" passes two words. An empty rest gives no arguments, so a bare "echo" is
  // refused below.
  const auto arguments = wanted == 1 && !rest.empty() ? std::vector{rest} : Words(rest);
  if (arguments.size() != wanted) Fail("the command is \"{} {}\"", name, command->parameters);
  // Checked after the syntax, so a mistyped command is reported as such even once the game has
  // quit.
  if (Application::IsQuitRequested()) Fail("the game has quit");
  (this->*command->run)(arguments);
}

void Driver::Wait(Arguments arguments) { _hand.Wait(Amount<float>(arguments[0])); }

void Driver::WaitLayout(Arguments arguments) {
  const auto wanted = ParseEnum<Layout_Name>(arguments[0]);
  if (!wanted) Fail("there is no layout \"{}\"", arguments[0]);

  const Manager_Layouts& layouts = Manager_Layouts::Instance();
  // The wanted layout may already be current while a switch is still pending, so both have to
  // hold.
  const auto hasArrived = [&] {
    return layouts.CurrLayout() == *wanted && layouts.NextLayout() == Layout_Name::Undefine;
  };
  // Arrival is tested before each frame, so a layout that is already there costs no frames, and
  // the last frame allowed still gets its test before the wait fails.
  for (int framesLeft = Hand::FramesOf(kLongestLayoutWait); !hasArrived(); --framesLeft) {
    if (Application::IsQuitRequested()) Fail("the game has quit");
    if (framesLeft == 0) Fail("after {} s the layout is {}", kLongestLayoutWait, EnumName(layouts.CurrLayout()));
    _hand.RunFrames(1);
  }
  _host.ForgetCosts();
}

void Driver::Tap(Arguments arguments) {
  const ui::TapPoint point = ui::FindTapPoint(arguments[0]);
  // The reason is passed as an argument, since a format string has to be known at compile time and
  // braces in the reason must not be read as fields.
  if (!point.pixel) Fail("{}", point.reason);
  _hand.Tap(*point.pixel);
}

void Driver::TapAt(Arguments arguments) { _hand.Tap(Pixel(arguments[0], arguments[1])); }

void Driver::Drag(Arguments arguments) {
  _hand.Drag(Pixel(arguments[0], arguments[1]), Pixel(arguments[2], arguments[3]));
}

void Driver::PressKey(Arguments arguments) {
  auto key = ParseEnum<Key>(arguments[0]);
  // An enumerator can't begin with a digit, so "5" is tried again as "Digit5".
  if (!key) key = ParseEnum<Key>(fmt::format("Digit{}", arguments[0]));
  if (!key) Fail("there is no key \"{}\"", arguments[0]);
  _hand.Strike(*key);
}

void Driver::Shot(Arguments arguments) {
  const auto image = _host.Capture();
  if (!image) Fail("OpenGL ES 3 is not available");
  if (!image->SavePng(arguments[0])) Fail("\"{}\" can't be written", arguments[0]);
}

// Line breaks inside a label are printed as a backslash and an n, which keeps each label on one
// line of output.
void Driver::Labels(Arguments /*arguments*/) {
  for (const std::string& text : ui::VisibleTexts()) fmt::print("{}\n", fmt::join(Text::Split(text, '\n'), "\\n"));
}

// During a switch this already names the destination, whereas WaitLayout holds on until the switch
// is over.
void Driver::Layout(Arguments /*arguments*/) {
  const Manager_Layouts& layouts = Manager_Layouts::Instance();
  const bool isSwitching = layouts.NextLayout() != Layout_Name::Undefine;
  fmt::print("{}\n", EnumName(isSwitching ? layouts.NextLayout() : layouts.CurrLayout()));
}

// Uses the same search as Tap but touches nothing. Finding no pixel is an answer here and not a
// failure, so the reason is printed and no error is thrown.
void Driver::Find(Arguments arguments) {
  const ui::TapPoint point = ui::FindTapPoint(arguments[0]);
  if (!point.pixel) return fmt::print("{}\n", point.reason);
  fmt::print("{:.0f} {:.0f}\n", point.pixel->x, point.pixel->y);
}

// Lists the buildings in the level's order, with positions converted to window pixels, the unit
// that tap-at takes.
void Driver::Buildings(Arguments /*arguments*/) {
  for (const auto* building : Battle()._buildings) {
    const Vec2 pixel = ui::Root::ToPixel(building->position);
    fmt::print("{} {} {:.0f} {:.0f}\n", building->playerID, ToInt(building->CurrentPopulation), pixel.x, pixel.y);
  }
}

// The caller doesn't say which type the value has, so whole number, real number and text are tried
// in turn, and the first getter that succeeds decides how it is printed.
void Driver::Print(Arguments arguments) {
  const std::string_view key = arguments[0];
  if (std::int64_t integer = 0; VeskPrefs::GetLong(key, integer)) return fmt::print("{}\n", integer);
  if (double real = 0.0; VeskPrefs::GetDouble(key, real)) return fmt::print("{}\n", real);
  if (std::string text; VeskPrefs::GetString(key, text)) return fmt::print("{}\n", text);
  Fail("the store has no value for \"{}\"", key);
}

void Driver::Echo(Arguments arguments) { fmt::print("{}\n", arguments[0]); }

void Driver::Skills(Arguments /*arguments*/) {
  const auto& side = Battle().humanPlayer();
  fmt::print("units: armor {:.2f} power {:.2f} speed {:.2f}\n", side.UnitArmor(), side.UnitPower(), side.UnitSpeed());
  fmt::print("buildings: armor {:.2f} power {:.2f} speed {:.2f}\n", side.BuildingArmor(), side.BuildingPower(),
             side.BuildingSpeed());
}

// Accepts whole numbers from 0 up. Visits reads from the same monkey, so it has to come after this
// to report on these actions.
void Driver::RunMonkey(Arguments arguments) { _monkey.Act(Amount<int>(arguments[0])); }

void Driver::GoHome(Arguments /*arguments*/) {
  // On failure the message names the layout at which the search got stuck.
  if (!FindWayHome(_hand)) Fail("there is no way out of {}", EnumName(Manager_Layouts::Instance().CurrLayout()));
}

void Driver::Visits(Arguments /*arguments*/) {
  for (const auto& [place, count] : _monkey.Visits()) fmt::print("{} {}\n", place, count);
}

}  // namespace Kelvane::Fenwar2
