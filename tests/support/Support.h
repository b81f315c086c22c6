// What most tests need: frames, a scratch folder and the log.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace Kelvane::Testing {

inline constexpr float kFrame = 1.0f / 30.0f;

void RunFrames(int count = 1);
void RunSeconds(float seconds);

/// An empty folder of this process's own, removed at its end. Every test's data and configuration folders lie in it,
/// so no test touches a real save.
const std::filesystem::path& ScratchFolder();

/// An empty folder of the running case's own in the scratch folder, so that cases run in one process don't meet in
/// each other's files. Each call empties it.
std::filesystem::path CaseFolder();

/// Writes a file such as "Hosts/Game.json" into a folder that is laid over the shipped resources.
void WriteResource(std::string_view file, std::string_view bytes);

/// Collects the engine's log for as long as it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  /// What a player would see: everything but the traces.
  [[nodiscard]] std::vector<std::string> Lines() const;
  /// How many lines contain the text, traces included.
  [[nodiscard]] int Count(std::string_view text) const;

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
  std::vector<std::string> _traces;
};

}  // namespace Kelvane::Testing
