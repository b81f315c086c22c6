/*
 * Builds the scene in which the player chooses a faction, and lists the pictures it can load
 * ahead. Three backdrop layers lie at the back, with the factions' camps on the front one; over
 * them a carousel scrolls one row of texts per faction, and the shell's bars and the common
 * screens come on top. Camps and rows share the same spacing and the controller gets handles to
 * both. The loaders and the builders go through the same helpers for layers and figure paths, so
 * they ask for the same files.
 */
#include <fmt/format.h>

#include "app/theme/Screens.h"
#include "app/views/CommonScreens.h"
#include "app/views/MenuScenes.h"
#include "app/views/ShellView.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "screens/Contexts.h"
#include "screens/Navigators.h"
#include "screens/PanelController_Factions.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

// The distance between neighbouring camps and between neighbouring rows, and the measure for the
// fading of texts and step buttons.
constexpr float kCellWidth = 1000;
// From front to back: each layer is 750 narrower than the one before it.
constexpr float kLayerWidths[] = {4680, 3930, 3180};
constexpr float kLayerHeight = 840;
// Where a camp's origin stands. Soldiers are placed from there, so one at 42 has its feet at -138.
constexpr float kGroundY = -180;

/// In the order of the backdrop, with the colour of the motes that drift over each land.
struct Land {
  // Part of the atlas's path and of the camp's name, and the key to the controller's renderers: a
  // change has to suit all three.
  const char* faction;
  Color motes;
};
constexpr Land kLands[] = {{"Barbarians", Color::Hex(0xffb050)},
                           {"Assassins", Color::Hex(0xffe6b0)},
                           {"Druids", Color::Hex(0xd8ff80)},
                           {"Necromancers", Color::Hex(0x80ffd0)}};

// The frames are a prefix that can match several sprites of the faction's atlas, and the position
// counts from the camp's origin. In the army below, soldiers with the same frames have different
// phases.
struct Soldier {
  const char* frames;
  Vec2 position;
  float scale;
  float phase;
};

// Back to front, from the warlord's feet.
const Soldier kArmy[] = {
    {"Soldier_A_", {-410, 42}, 0.85f, 3}, {"Soldier_B_", {410, 42}, 0.85f, 9}, {"Soldier_A_", {-200, 48}, 0.85f, 7},
    {"Soldier_B_", {200, 48}, 0.85f, 2},  {"Soldier_B_", {-305, 8}, 1, 5},     {"Soldier_A_", {305, 8}, 1, 10},
};

// The index runs from 0 to 2 and the file names from 1, so index 0 loads Layer1. A missing picture
// gives null, which callers have to expect.
std::shared_ptr<Texture> LoadLayer(int index) {
  auto texture = Resources::Load<Texture>(fmt::format("Textures/Factions_UI_Layer{}", index + 1));
  if (texture) texture->widthInUnits = kLayerWidths[index];
  return texture;
}

std::string FiguresPath(std::string_view faction) { return fmt::format("Textures/Faction_UI_{}", faction); }

Object& AddLayer(Object& parent, int index) {
  // Beyond the picture its edge is drawn out, for displays higher than it allows for.
  const Vec2 size{kLayerWidths[index], kLayerHeight};
  const Vec2 margin{0, 600};
  Object& layer = parent.CreateChild(fmt::format("scrollViewLayer{}", index + 1));
  auto& picture = ui::AddWidget<ui::TextureWidget>(layer, "Picture", At({}, size + 2.0f * margin));
  picture.texture = LoadLayer(index);
  // Keeps the picture itself at 840 units within a widget 2040 high: vertically the coordinates
  // run from about -0.71 to 1.71, and the part from 0 to 1 is the picture.
  picture.uv = Rect::FromCorners(-margin / size, 1.0f + margin / size);
  // The layer is returned even without its picture, since the camps hang on the front one.
  picture.SetEnabled(picture.texture != nullptr);
  return layer;
}

// Without an atlas the renderer comes back empty rather than null, so the controller has one for
// every faction. Figures keep the order of the span, which has to run from back to front.
FigureRenderer& AddFigures(Object& camp, std::string name, std::string_view faction, std::span<const Soldier> figures) {
  auto& renderer = camp.CreateChild(std::move(name)).Add<FigureRenderer>();
  renderer.Load(FiguresPath(faction));
  if (!renderer.atlas) return renderer;
  for (const Soldier& figure : figures) {
    renderer.figures.push_back({renderer.atlas->FindAll(figure.frames), figure.position, figure.scale, figure.phase});
  }
  return renderer;
}

// Turns the common sparkles into slow, drifting motes. They spread over a whole cell, so
// neighbouring camps' motes meet without a gap.
void AddMotes(Object& camp, Color color) {
  ParticleSystem& motes = Sparkles(camp, "Motes", {kCellWidth, 300}, color, 5);
  if (motes.atlas) motes.sprites = motes.atlas->FindAll("FX_Glow");
  motes.shape.position = {0, 110};
  motes.lifetime = {3, 6};
  motes.size = {8, 18};
  motes.flutter = 18;
}

void AddCamps(PanelController_Factions& screen, Object& ground) {
  const Soldier warlord[] = {{"Warlord_", {}, 1, 0}};
  // The first of four camps stands at -1500 and the others at -500, 500 and 1500, evenly around
  // the middle.
  float x = -kCellWidth * (std::size(kLands) - 1) / 2;
  for (const Land& land : kLands) {
    Object& camp = ground.CreateChild(fmt::format("Camp_{}", land.faction));
    camp.SetLocalPosition(Vec2(x, kGroundY));
    auto& figures = screen.renderers[land.faction];
    // The army is made before the warlord, who stands in front of it, and the motes after both.
    figures.army = AddFigures(camp, "Army", land.faction, kArmy);
    figures.warlord = AddFigures(camp, "Warlord", land.faction, warlord);
    AddMotes(camp, land.motes);
    x += kCellWidth;
  }
}

/// Fades a row's texts as it leaves the middle, so that a wide display shows no cut-off ends of the neighbours'.
class FadeOffCentre final : public Component {
 protected:
  void OnAfterFrame() override {
    const float distance = std::abs(Owner().WorldPosition().x) / kCellWidth;
    // Full up to a third of a cell from the middle and gone at two thirds: 500 units away gives
    // 0.5, and a neighbour resting 1000 away gives 0.
    Owner().Get<ui::Widget>()->color.a = Clamp01(2 - 3 * distance);
  }
};

void BuildRow(Object& root) {
  auto& item = root.Add<Item_Faction>();
  Object& row = Group(root, "Texts");
  // Sits on the group of texts, whose widget it fades together with what the group holds, and not
  // on the row's root.
  row.Add<FadeOffCentre>();
  Picture(row, "Shade", Anchors::Pin(ui::kTop, {0, -kTopBarHeight + 50}, {900, 180}), "Glow", kNight.WithAlpha(0.6f));
  item.labelHeader =
      Text(row, "labelHeader", Anchors::Pin(ui::kTop, {0, -kTopBarHeight - 6}, {760, 70}), Font::Title, 60);
  Object& backing = Picture(row, "Backing", Anchors::Pin(ui::kBottom, {0, 110}, {630, 56}), "Frame_Pill").Owner();
  item.labelDescription = Text(backing, "labelDescription", Anchors::Fill(18, 4, 18, 4), Font::Body, 19);
}

/// Shown while there is a faction on its side.
class StepButton final : public Component {
 public:
  StepButton(ui::CenterOnChild& carousel, ui::ScrollView& view, int step)
      : _carousel(carousel), _view(view), _step(step) {}

 protected:
  void OnCreate() override {
    // Needs a button on the same object, so the component is added to one that IconButton has
    // made.
    Owner().Get<ui::Button>()->onClick += {this, [this] { _carousel->Step(_step); }};
  }

  void OnAfterFrame() override {
    const Rect limits = _view->Limits();
    // Stepping on moves the content towards its lower limit, stepping back towards the upper one.
    // With limits of -3000 and 0 and a position of 0, the left button has no room and vanishes,
    // while the right one shows fully; the fading covers the last 500 units.
    const float room = _step > 0 ? _view->Position().x - limits.x : limits.Max().x - _view->Position().x;
    Owner().Get<ui::Widget>()->color.a = Clamp01(room / kCellWidth * 2);
  }

 private:
  Handle<ui::CenterOnChild> _carousel;
  Handle<ui::ScrollView> _view;
  int _step;
};

void AddCarousel(Object& interface) {
  auto& screen = Screen<PanelController_Factions>(interface);
  Object& root = screen.Owner();
  // From the back layer to the front one, since later objects are drawn over earlier ones.
  for (const int index : {2, 1, 0}) screen.scrollViewLayers[index] = AddLayer(root, index);
  AddCamps(screen, *screen.scrollViewLayers[0]);
  Picture(root, "Vignette", Anchors::Fill(), "Vignette", kNight.WithAlpha(0.45f));

  // Fills the screen, so a drag can start anywhere on the backdrop. The step buttons are made
  // after it and so lie on top.
  ui::ScrollView& view = ScrollView(root, "scrollView", Anchors::Fill(), ui::ScrollView::Movement::Horizontal);
  Object& rows = view.content->CreateChild("goItemList");
  rows.Add<ui::Grid>().cellWidth = kCellWidth;
  auto& carousel = rows.Add<ui::CenterOnChild>();
  screen.goItemList = rows;
  screen.goItemTemplate = Template("Row", BuildRow);

  IconButton(root, "buttonLeft", Anchors::Pin(ui::kLeft, {16, 60}, Vec2(76)), Tone::Wood, "Icon_Common_Back")
      .Owner()
      .Add<StepButton>(carousel, view, -1);
  IconButton(root, "buttonRight", Anchors::Pin(ui::kRight, {-16, 60}, Vec2(76)), Tone::Wood, "Icon_Common_Next")
      .Owner()
      .Add<StepButton>(carousel, view, 1);
  Cover(screen);
}

void AddShell(Object& interface) {
  auto& shell = Screen<Singleplayer::Game::PanelController_Navigator>(interface);
  shell.Owner().Add<AudioSource>().loop = true;
  Object& bottom = BuildShell(shell, {}, {"String_Shell_Play", "Icon_Common_Play"}, {});
  // Takes the place of the Play button by borrowing its anchors, so BuildShell has to come first.
  // It starts hidden, as the two would cover each other.
  shell.buttonUnlock = TextButton(bottom, "buttonUnlock", *shell.buttonPlay->Widget()->anchors, Tone::Gold,
                                  "String_Shell_Unlock", "Icon_Common_Lock_1");
  shell.buttonUnlock->Owner().SetActive(false);
  shell.acPurchase = Resources::Load<AudioClip>("Sounds/UI_Purchase");
  shell.acDenied = Resources::Load<AudioClip>("Sounds/UI_Denied");
  // Binds the notice's own Show, so the reason given with the event is what appears.
  shell.onRefusal += {&Refusal(bottom, At({0, -110}, {400, 96})), &RefusalNotice::Show};
}

}  // namespace

std::vector<Prefetch::Loader> FactionsScenePictures() {
  std::vector<Prefetch::Loader> loaders;
  // The index is captured by copy because the loader runs after the loop's variable is gone.
  for (const int index : {0, 1, 2}) loaders.push_back([index] { return Prefetch::Pictures{LoadLayer(index)}; });
  for (const Land& land : kLands) {
    // A reference will do here: the lands are constants that last as long as the program.
    loaders.push_back([&land] {
      const auto sheet = FigureSheet::Load(FiguresPath(land.faction));
      return Prefetch::Pictures{sheet.picture, sheet.extra};
    });
  }
  return loaders;
}

// Screens go in from back to front. The common ones come last, so that their dialogs and the fade
// from black cover the carousel and the shell.
void BuildFactionsScene(Object& scene) {
  scene.Add<Context_Game>();
  PrefetchForMenus();
  Object& interface = Interface(scene);
  AddCarousel(interface);
  AddShell(interface);
  AddCommonScreens(interface, Scene_Name::Singleplayer_Game);
}

}  // namespace Kelvane::Fenwar2
