/*
 * Drives the world in fixed frames for the tests and gives them a private place for files and a
 * captured log. ScratchFolder creates its folder on the first call and returns that same path
 * afterwards; case folders and the resource overlay lie below it. LogCapture takes over the log's
 * sink from construction to destruction, and a mutex guards its lists between the logging side and
 * the reading side.
 */
#include "tests/support/Support.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace Kelvane::Testing {
namespace fs = std::filesystem;

void RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) World::Step(kFrame);
}

// Rounds to whole frames: 0.5 s gives 15 of them, and less than half a frame gives none.
void RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / kFrame)); }

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    // mkdtemp writes the chosen letters over the X's in the string's own buffer, so `name` is the
    // real path afterwards.
    std::string name = fs::temp_directory_path() / "fenwar2-test-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    return name;
  }();
  return folder;
}

fs::path CaseFolder() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? fmt::format("{}.{}", test->test_suite_name(), test->name()) : "outside a case";
  // Parameterized tests have slashes in their names, which would otherwise nest folders.
  std::ranges::replace(name, '/', '-');
  const fs::path folder = ScratchFolder() / "cases" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void WriteResource(std::string_view file, std::string_view bytes) {
  const fs::path overlay = ScratchFolder() / "resources";
  if (const auto error = Files::Replace(overlay / file, bytes, Files::kSaveFile))
    throw std::system_error(error.code, error.file.string());
  // Setting the roots also forgets what was loaded before.
  auto roots = Resources::Roots();
  // From the second call on the overlay is already among the roots; without this it would be
  // listed twice.
  std::erase(roots, overlay);
  Resources::SetRoots(roots);
  Resources::Overlay(overlay);
}

LogCapture::LogCapture() {
  Log::SetSink([this](Log::Level level, std::string_view line) {
    const std::scoped_lock lock(_mutex);
    (level == Log::Level::Trace ? _traces : _lines).emplace_back(line);
  });
}

// The sink holds `this`, so it has to go before the lists do.
LogCapture::~LogCapture() { Log::SetSink({}); }

std::vector<std::string> LogCapture::Lines() const {
  const std::scoped_lock lock(_mutex);
  return _lines;
}

int LogCapture::Count(std::string_view text) const {
  const auto hasText = [text](const std::string& line) { return line.find(text) != std::string::npos; };
  const std::scoped_lock lock(_mutex);
  return static_cast<int>(std::ranges::count_if(_lines, hasText) + std::ranges::count_if(_traces, hasText));
}

}  // namespace Kelvane::Testing
