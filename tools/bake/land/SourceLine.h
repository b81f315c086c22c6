// Reads the files of maps and regions: lines of words, where '#' starts a comment.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Kelvane::Bake::Land {

/// A key and its values. Each reader throws, with the file and line, when its value is missing or malformed.
struct SourceLine {
  std::string place;
  std::string key;
  std::vector<std::string> values;

  const std::string& Word(size_t index) const;
  float Number(size_t index) const;
  /// "x,y"
  glm::vec2 Point(size_t index) const;
  /// "x,y,radius"
  glm::vec3 Disc(size_t index) const;
  /// "rrggbb"
  glm::vec3 Color(size_t index) const;

  [[noreturn]] void Refuse(std::string_view reason) const;

 private:
  std::vector<float> Numbers(size_t index, size_t count) const;
};

std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& file);

}  // namespace Kelvane::Bake::Land
