// The game in its window.

#include <cstdlib>

#include <fmt/core.h>

#include "app/Game.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Resources.h"
#include "platform/window/Speakers.h"
#include "platform/window/Window.h"

namespace Kelvane::Fenwar2 {
namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kHelp = R"(Usage: fenwar2 [--help] [--version]

A real-time strategy game. Play with the mouse or by touch; Escape asks whether to leave.

  --help     show this text
  --version  show the version

Progress is kept in $XDG_DATA_HOME/fenwar2 and settings in $XDG_CONFIG_HOME/fenwar2.
The language follows the locale.
)";

int Fail(std::string_view reason, int status = EXIT_FAILURE) {
  fmt::print(stderr, "fenwar2: {}\n", reason);
  return status;
}

void ShowIcon(Window& window) {
  const auto file = Resources::Locate("Textures/Application_Icon", Texture::kExtensions);
  if (const auto icon = Image::Decode(file ? Files::Read(*file, Files::kPictureFile).value_or("") : ""))
    window.SetIcon(*icon);
}

int Play() {
  // From the first moment, so that a start that can't go on can still be ended.
  Application::QuitOnSignals();
  const FolderLock lock(Device::DataFolder());
  if (lock.IsHeldElsewhere()) return Fail("the game is already running");
  if (lock.Problem()) Fail(Game::DescribeProblem(lock.Problem()));

  std::string error;
  const auto window = Window::Open(std::string(Game::kTitle), error);
  if (!window) return Fail(error);
  ShowIcon(*window);
  const Speakers speakers;

  lock.Problem() ? Game::RefuseDataFolder(lock.Problem()) : Game::Start();
  Application::Run(*window);
  return lock.Problem() ? EXIT_FAILURE : EXIT_SUCCESS;
}

int Answer(std::string_view option) {
  if (option == "--help") {
    fmt::print("{}", kHelp);
  } else if (option == "--version") {
    fmt::print("{} {}\n", Game::kTitle, Game::Version());
  } else {
    return Fail(fmt::format("unknown argument \"{}\"; try --help", option), kUsageError);
  }
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace Kelvane::Fenwar2

int main(int argc, char** argv) { return argc > 1 ? Kelvane::Fenwar2::Answer(argv[1]) : Kelvane::Fenwar2::Play(); }
