/*
 * Reads, writes and lists files for the baker, turning stream failures into exceptions.
 */
#include "bake/core/TextFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Kelvane::Bake {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error(file.string() + ": cannot be read");
  return {std::istreambuf_iterator<char>(stream), {}};
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream stream(file, std::ios::binary);
  stream << bytes;
  // Buffered bytes may reach the disk only now, so the stream is tested after closing.
  stream.close();
  if (!stream) throw std::runtime_error(file.string() + ": cannot be written");
}

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder, std::string_view extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting keeps results repeatable. Extensions must match
  // exactly, dot and case included.
  std::ranges::sort(files);
  return files;
}

}  // namespace Kelvane::Bake
