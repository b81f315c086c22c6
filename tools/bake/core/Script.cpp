/*
 * Parses the script format in two passes: ParseLines turns rows of text into ScriptLines, and
 * ParseScript groups those under their headings. The accessors of ScriptLine convert settings only
 * when asked, and report bad ones through Refuse with the place of the line.
 */
#include "bake/core/Script.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "bake/core/TextFile.h"

namespace Kelvane::Bake {
namespace {

// Appends to the line, so a continued row adds words to the verb it already has. A setting given
// twice keeps the last value, and "a=b=c" splits at the first sign into "a" and "b=c".
void AddWords(const std::string& text, ScriptLine& line) {
  std::istringstream stream(text.substr(0, text.find("//")));
  for (std::string word; stream >> word;) {
    if (line.verb.empty()) {
      line.verb = word;
    } else if (const size_t equals = word.find('='); equals != std::string::npos) {
      line.settings[word.substr(0, equals)] = word.substr(equals + 1);
    } else {
      line.words.push_back(word);
    }
  }
}

std::vector<ScriptLine> ParseLines(const std::string& text, std::string_view fileName) {
  std::vector<ScriptLine> lines;
  int number = 0;
  for (const std::string& row : Split(text, '\n')) {
    ++number;
    // Only words count here, so settings may follow the bar. The joined line keeps the place of
    // its first row.
    const bool goesOn = !lines.empty() && !lines.back().words.empty() && lines.back().words.back() == "|";
    if (!goesOn) lines.push_back({.place = fmt::format("{}:{}", fileName, number)});
    AddWords(row, lines.back());
    // Drops blank and comment rows. Within a continued line the verb is already set, so such a row
    // leaves it open.
    if (lines.back().verb.empty()) lines.pop_back();
  }
  return lines;
}

}  // namespace

void ScriptLine::Refuse(std::string_view reason) const {
  throw std::runtime_error(fmt::format("{}: {}", place, reason));
}

void ScriptLine::Allow(std::string_view names) const {
  const std::vector<std::string> allowed = Split(names, ' ');
  for (const auto& [name, value] : settings) {
    if (std::ranges::count(allowed, name) == 0) Refuse(fmt::format("{} has no setting \"{}\"", verb, name));
  }
}

const std::string& ScriptLine::Word(size_t index) const {
  if (index >= words.size()) Refuse(fmt::format("{} needs {} words", verb, index + 1));
  return words[index];
}

bool ScriptLine::HasWord(std::string_view word) const { return std::ranges::count(words, word) > 0; }

std::string_view ScriptLine::Text(std::string_view setting, std::string_view fallback) const {
  const auto found = settings.find(setting);
  return found == settings.end() ? fallback : found->second;
}

float ScriptLine::Number(std::string_view setting, float fallback) const {
  return settings.contains(setting) ? ToNumber(Text(setting)) : fallback;
}

// A plain number or an absent setting takes nothing from the dice; turning one into a range
// therefore changes every later roll from the same dice.
float ScriptLine::Roll(std::string_view setting, float fallback, Dice& dice) const {
  const std::string_view text = Text(setting);
  const size_t tilde = text.find('~');
  if (tilde == std::string_view::npos) return Number(setting, fallback);
  return dice.Range(ToNumber(text.substr(0, tilde)), ToNumber(text.substr(tilde + 1)));
}

float ScriptLine::ToNumber(std::string_view text) const {
  float value = 0;
  // from_chars ignores the locale and stops at the first letter it cannot use: "3x" yields 3 with
  // `end` at the x, which the test below refuses.
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  if (error != std::errc{} || end != text.end()) Refuse(fmt::format("\"{}\" is not a number", text));
  return value;
}

// A text with no lines gives no blocks and no error.
std::vector<ScriptBlock> ParseScript(const std::string& text, std::string_view fileName, std::string_view heading) {
  std::vector<ScriptBlock> blocks;
  for (ScriptLine& line : ParseLines(text, fileName)) {
    if (line.verb == heading) {
      blocks.push_back({std::move(line)});
    } else if (blocks.empty()) {
      line.Refuse(fmt::format("the file must begin with \"{}\"", heading));
    } else {
      blocks.back().lines.push_back(std::move(line));
    }
  }
  return blocks;
}

std::vector<ScriptBlock> ReadScript(const std::filesystem::path& file, std::string_view heading) {
  return ParseScript(ReadFile(file), file.filename().string(), heading);
}

// Keeps empty parts, so "a,,b" gives three and an empty text gives one. ParseLines relies on this
// to count blank rows.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts(1);
  for (const char letter : text) {
    if (letter == separator) {
      parts.emplace_back();
    } else {
      parts.back() += letter;
    }
  }
  return parts;
}

}  // namespace Kelvane::Bake
