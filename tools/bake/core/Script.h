// The line format of scores, sound effects and backdrops: `verb word... name=value...`, with `//` comments.
// A line that ends in a bar line (|) goes on in the next.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bake/core/Noise.h"

namespace Kelvane::Bake {

struct ScriptLine {
  /// "file:line".
  std::string place;
  std::string verb;
  std::vector<std::string> words;
  std::map<std::string, std::string, std::less<>> settings;

  /// Throws the reason, with the line's place before it.
  [[noreturn]] void Refuse(std::string_view reason) const;
  /// Refuses a setting that is not among these blank-separated names, so that a misspelt one is not ignored.
  void Allow(std::string_view names) const;

  const std::string& Word(size_t index) const;
  bool HasWord(std::string_view word) const;
  std::string_view Text(std::string_view setting, std::string_view fallback = {}) const;
  float Number(std::string_view setting, float fallback) const;
  /// Like Number, but "2~5" gives a random value between the two.
  float Roll(std::string_view setting, float fallback, Dice& dice) const;
  float ToNumber(std::string_view text) const;
};

/// A heading line and the lines up to the next heading.
struct ScriptBlock {
  ScriptLine heading;
  std::vector<ScriptLine> lines;
};

/// Splits a text at the lines whose verb is `heading`. Throws if anything stands before the first.
std::vector<ScriptBlock> ParseScript(const std::string& text, std::string_view fileName, std::string_view heading);
std::vector<ScriptBlock> ReadScript(const std::filesystem::path& file, std::string_view heading);

std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace Kelvane::Bake
