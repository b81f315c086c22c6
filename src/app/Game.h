// The game as a whole: what every program that runs it does from its first moment to its exit status.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Application.h"
#include "platform/core/Files.h"

namespace Kelvane::Fenwar2::Game {

inline constexpr std::string_view kTitle = "Fenwar 2";

/// The text resource "Version"; "0.0.0.0" when it is missing.
std::string Version();

/// Runs `body`, the whole of a program, for its exit status: before it, a standard stream that was left closed is
/// made harmless and signals are heard (Application::TakeSurroundings); whatever `body` can't handle ends the program
/// with a failure status and one line that says what failed, and nothing is saved then.
int Main(std::string_view program, const std::function<int()>& body);

/// What a program shows the game on and how it runs it.
struct Stage {
  /// Once the data folder is held: what the game is shown on, or null with the reason in `error`.
  std::function<std::unique_ptr<FrameHost>(std::string& error)> open;
  /// Runs frames until the game ends, and returns the exit status that the run means.
  std::function<int(FrameHost& host)> run;
};

/// Holds the data folder, shows the game, or in its place the notice that the folder can keep nothing, and ends it:
/// the exit status fails when another copy holds the folder, when the folder can keep nothing, when the stage fails,
/// and when the progress of the run couldn't be saved at its end.
int Play(std::string_view program, const Stage& stage);

/// "program: line" on the standard error. A line that can't be written is dropped.
void Say(std::string_view program, std::string_view line);

/// Writes the text to the standard output; false, and a line that says so, when it can't be written whole.
bool Print(std::string_view program, std::string_view text);

/// Registers the scenes and opens the first. The display must have its size.
void Start();

/// In place of the game, whose battles would be lost, opens only a notice that nothing can be kept in the data folder,
/// naming the folder and why. Its answer leaves the game.
void RefuseDataFolder(const Files::WriteError& problem);

/// The same in one line, for the standard error.
std::string DescribeProblem(const Files::WriteError& problem);

}  // namespace Kelvane::Fenwar2::Game
