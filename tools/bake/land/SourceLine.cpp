/*
 * Splits a text file into keyed lines and turns their words into numbers, points, discs and
 * colours on request. `ReadSourceLines` checks no values; a bad one shows up when a reader asks
 * for it, and `Refuse` then throws with the place stored in the line.
 */
#include "bake/land/SourceLine.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "bake/core/Image.h"
#include "bake/core/TextFile.h"

namespace Kelvane::Bake::Land {

const std::string& SourceLine::Word(size_t index) const {
  if (index >= values.size()) Refuse("a value is missing");
  return values[index];
}

std::vector<float> SourceLine::Numbers(size_t index, size_t count) const {
  std::vector<float> numbers;
  std::istringstream parts(Word(index));
  for (std::string part; std::getline(parts, part, ',');) {
    const char* end = part.data() + part.size();
    // `from_chars` ignores the locale. Stopping early counts as failure, so "12px" is refused, as
    // is the empty part in "1,,2".
    const auto read = std::from_chars(part.data(), end, numbers.emplace_back());
    if (read.ec != std::errc{} || read.ptr != end) Refuse(fmt::format("\"{}\" is not a number", part));
  }
  // Too many numbers are refused as well: `Number` rejects "1,2".
  if (numbers.size() != count) Refuse(fmt::format("\"{}\" should have {} numbers", Word(index), count));
  return numbers;
}

float SourceLine::Number(size_t index) const { return Numbers(index, 1)[0]; }

glm::vec2 SourceLine::Point(size_t index) const {
  const auto numbers = Numbers(index, 2);
  return {numbers[0], numbers[1]};
}

glm::vec3 SourceLine::Disc(size_t index) const {
  const auto numbers = Numbers(index, 3);
  return {numbers[0], numbers[1], numbers[2]};
}

glm::vec3 SourceLine::Color(size_t index) const {
  const auto color = ParseRgb(Word(index));
  if (!color) Refuse(fmt::format("\"{}\" is not a colour", Word(index)));
  return *color;
}

void SourceLine::Refuse(std::string_view reason) const {
  throw std::runtime_error(fmt::format("{}: {}: {}", place, key, reason));
}

std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& file) {
  std::vector<SourceLine> lines;
  std::istringstream text(ReadFile(file));
  int number = 0;
  for (std::string row; std::getline(text, row);) {
    // Counted before blank rows are skipped, so that the place matches the row in the file.
    SourceLine line{.place = fmt::format("{}:{}", file.filename().string(), ++number)};
    // Without a '#', `find` returns `npos` and the whole row is kept. A '#' cuts even inside a
    // word, so colours are written without one.
    std::istringstream words(row.substr(0, row.find('#')));
    if (!(words >> line.key)) continue;
    for (std::string word; words >> word;) line.values.push_back(word);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace Kelvane::Bake::Land
