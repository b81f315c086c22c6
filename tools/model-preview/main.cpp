// model-preview: renders models side by side into one picture, for judging them without a bake.

#include <exception>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "bake/core/ImageFile.h"
#include "bake/figures/ModelLibrary.h"
#include "bake/figures/Renderer.h"

namespace Kelvane::Bake::Figures {
namespace {

constexpr std::string_view kUsage =
    R"(Usage: model-preview MODELS OUT.png [setting=value | Model[:parameter=value...]]...
MODELS is a folder of model files. A setting holds for the models after it:
  zoom (pixels a unit), elevation, turn, samples, occlusion, outline, tint=RRGGBB, ground=RRGGBB, width
Example: model-preview data/Art/Models /tmp/look.png zoom=5 Town:level=1 Town:level=5 turn=90 Fighter
)";

/// Fills rows from the left, like words on a page.
Image Sheet(const std::vector<Image>& pictures, int width, glm::vec3 ground) {
  // The places are worked out first, because the sheet's size is known only once the last picture
  // has its place.
  std::vector<glm::ivec2> places;
  glm::ivec2 pen(0);
  glm::ivec2 size(0);
  for (const Image& picture : pictures) {
    // With a width of 1800 and pictures 700 wide, the third would end at 2100, so it starts a new
    // row below the tallest picture so far. The check on pen.x lets a picture wider than the sheet
    // stand at the start of a row; the sheet then grows to hold it.
    if (pen.x > 0 && pen.x + picture.Width() > width) pen = {0, size.y};
    places.push_back(pen);
    size = glm::max(size, pen + picture.Size());
    pen.x += picture.Width();
  }
  Image sheet(size.x, size.y, Premultiplied(ground));
  for (size_t i = 0; i < pictures.size(); ++i) sheet.Draw(pictures[i], places[i].x, places[i].y);
  return sheet;
}

// Splits at the first equals sign. Without one, the whole text is the name and the value is empty.
std::pair<std::string, std::string> SplitAssignment(const std::string& text) {
  const size_t sign = text.find('=');
  return {text.substr(0, sign), sign == std::string::npos ? "" : text.substr(sign + 1)};
}

// "Town:level=5" builds the model Town with level at 5. A parameter without a number makes
// std::stof throw, which main reports.
Figure BuildFigure(const ModelLibrary& library, const std::string& description) {
  std::istringstream words(description);
  std::string model;
  std::getline(words, model, ':');
  Parameters parameters;
  for (std::string word; std::getline(words, word, ':');) {
    const auto [name, value] = SplitAssignment(word);
    parameters[name] = std::stof(value);
  }
  return library.Build(model, parameters);
}

void Preview(std::span<char*> arguments) {
  // The first argument is the model folder and the second the picture to write. main has made sure
  // that both are there, with at least one more.
  const ModelLibrary library({arguments[0]});
  std::map<std::string, std::string> settings{{"zoom", "5"},      {"elevation", "40"},  {"turn", "0"},
                                              {"samples", "2"},   {"occlusion", "10"},  {"outline", "1"},
                                              {"tint", "e8402e"}, {"ground", "7a9450"}, {"width", "1800"}};
  // Settings stay text until they are used, so a malformed number throws only when a model or the
  // sheet needs it.
  const auto number = [&](const char* name) { return std::stof(settings[name]); };
  const auto color = [&](const char* name) { return Rgb(std::stoul(settings[name], nullptr, 16)); };
  std::vector<Image> pictures;
  for (const std::string argument : arguments.subspan(2)) {
    // Only a known name makes a setting. "Town:level=5" splits into "Town:level" and "5", which is
    // no setting, so the whole argument goes on as a model.
    if (const auto [name, value] = SplitAssignment(argument); settings.contains(name)) {
      settings[name] = value;
      continue;
    }
    const Shot shot{number("zoom"),    number("elevation"), number("turn"), std::stoi(settings["samples"]),
                    number("outline"), number("occlusion")};
    pictures.push_back(Tinted(Render(BuildFigure(library, argument), shot).Sprite(argument, 1), color("tint")));
  }
  // Width and ground are read once, after all the models, so their last values hold for the whole
  // sheet wherever they stand among the arguments.
  WritePng(Sheet(pictures, std::stoi(settings["width"]), color("ground")), arguments[1]);
}

}  // namespace
}  // namespace Kelvane::Bake::Figures

int main(int count, char** arguments) {
  using namespace Kelvane::Bake;
  // The program's name counts as well, so this asks for a folder, an output and at least one
  // setting or model.
  if (count < 4) {
    fmt::print(stderr, "{}", Figures::kUsage);
    return 2;
  }
  try {
    SetThreadLimit(static_cast<int>(std::thread::hardware_concurrency()));
    Figures::Preview(std::span(arguments, count).subspan(1));
  } catch (const std::exception& error) {
    fmt::print(stderr, "model-preview: {}\n", error.what());
    return 1;
  }
}
