// The game in its window.

#include <cstdlib>

#include <fmt/core.h>

#include "app/Game.h"
#include "platform/core/Files.h"
#include "platform/core/Resources.h"
#include "platform/window/Speakers.h"
#include "platform/window/Window.h"

namespace Kelvane::Fenwar2 {
namespace {

constexpr std::string_view kProgram = "fenwar2";
constexpr int kUsageError = 2;
constexpr std::string_view kHelp = R"(Usage: fenwar2 [--help] [--version]

A real-time strategy game. Play with the mouse or by touch; Escape asks whether to leave.

  --help     show this text
  --version  show the version

Progress is kept in $XDG_DATA_HOME/fenwar2 and settings in $XDG_CONFIG_HOME/fenwar2.
The language follows the locale.
)";

/// The window, and the speakers beside it.
struct WindowStage : FrameHost {
  explicit WindowStage(std::unique_ptr<Window> opened) : window(std::move(opened)) {}
  float BeginFrame() override { return window->BeginFrame(); }
  void Draw() override { window->Draw(); }

  std::unique_ptr<Window> window;
  // Declared after the window, so the speakers are destroyed first.
  Speakers speakers;
};

void ShowIcon(Window& window) {
  const auto file = Resources::Locate("Textures/Application_Icon", Texture::kExtensions);
  // A picture that is missing or can't be read reaches the decoder as empty bytes. The icon is set
  // only if an image comes out, and otherwise the window goes on without this one.
  if (const auto icon = Image::Decode(file ? Files::Read(*file, Files::kPictureFile).value_or("") : ""))
    window.SetIcon(*icon);
}

std::unique_ptr<FrameHost> OpenWindow(std::string& error) {
  auto window = Window::Open(std::string(Game::kTitle), error);
  // `Window::Open` has been given `error` to fill, and `Game::Play` prints it when it gets null.
  if (!window) return nullptr;
  ShowIcon(*window);
  return std::make_unique<WindowStage>(std::move(window));
}

int RunWindow(FrameHost& host) {
  Application::Run(host);
  return EXIT_SUCCESS;
}

// Needs at least one argument, since it reads the first at once. Both options are accepted only
// when they stand alone.
int Answer(std::span<char*> arguments) {
  const std::string_view option = arguments[0];
  if (arguments.size() == 1 && option == "--help") return Game::Print(kProgram, kHelp) ? EXIT_SUCCESS : EXIT_FAILURE;
  if (arguments.size() == 1 && option == "--version") {
    return Game::Print(kProgram, fmt::format("{} {}\n", Game::kTitle, Game::Version())) ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  // A known option gets here only with something after it, so `arguments[1]` exists. "--help x"
  // complains about "x", while "x --help" complains about "x" as the first argument.
  const std::string_view unknown = option == "--help" || option == "--version" ? arguments[1] : option;
  Game::Say(kProgram, fmt::format("unknown argument \"{}\"; try --help", unknown));
  return kUsageError;
}

int Main(std::span<char*> arguments) {
  // Any argument leads to an answer and an exit, without locking the data folder or opening a
  // window.
  if (!arguments.empty()) return Answer(arguments);
  return Game::Play(kProgram, {OpenWindow, RunWindow});
}

}  // namespace
}  // namespace Kelvane::Fenwar2

int main(int argc, char** argv) {
  using namespace Kelvane::Fenwar2;
  // Drops the program's own name. The arguments are handled inside the body, so an exception there
  // also ends in a line and a failure status.
  return Game::Main(kProgram, [&] { return Main(std::span(argv, argc).subspan(1)); });
}
