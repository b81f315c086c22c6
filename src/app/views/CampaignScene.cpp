#include "app/theme/Screens.h"
#include "app/views/CommonScreens.h"
#include "app/views/MenuScenes.h"
#include "app/views/ShellView.h"
#include "app/views/SlotsView.h"
#include "model/ModelBody_Campaign.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/ui/Tween.h"
#include "screens/Contexts.h"
#include "screens/Navigators.h"
#include "screens/PanelController_Levels.h"
#include "screens/PanelController_Slots.h"

namespace Kelvane::Fenwar2 {

using namespace theme;

namespace {

constexpr float kSeaTile = 512;
constexpr Color kDeepSea = Color::Hex(0x135a80);

// The map lies between the shell's two bars, which hold every control: none of them stands over a level. The bottom
// bar is as high as its round buttons and their captions, and its row runs Prev, the free spin, the menu, Next and
// Play.
constexpr float kMapTop = kTopBarHeight;
constexpr float kBottomBar = 108;
constexpr float kRoundButton = 76;
constexpr float kRoundFoot = 26;
constexpr float kRoundSpacing = 94;
constexpr float kPrevFromSide = 18;
constexpr float kNextFromSide = 14 + 216 + 18;
// The menu's middle lies halfway between the free spin's right side and Next's left one.
constexpr float kMenuOffset = ((kPrevFromSide + kRoundSpacing + kRoundButton) - (kNextFromSide + kRoundButton)) / 2;

Anchors RoundAt(Vec2 corner, float fromSide) {
  return Anchors::Pin(corner, {corner.x < 0.5f ? fromSide : -fromSide, kRoundFoot}, Vec2(kRoundButton));
}

/// What only the selected level shows: a turning halo under it and its title above.
void AddSelection(ItemButton_Level& item, Object& root) {
  Object& selection = Group(root, "Selection");
  selection.SetSiblingIndex(0);
  selection.SetActive(false);
  item.toggle->shownWhenOn = selection;

  Picture(selection, "Glow", At({}, Vec2(220)), "Glow", kGold.WithAlpha(0.6f));
  Object& halo = Icon(selection, "Halo", At({}, Vec2(124)), "Level_Selected").Owner();
  halo.Add<ui::Tween>(14.0f, Ease::Linear, ui::Tween::Repeat::Loop, [&halo](float t) { halo.SetLocalAngle(-360 * t); });
  ui::SpriteWidget& plaque = Picture(selection, "Title", At({0, 82}, {260, 46}), "Frame_Plaque");
  plaque.borderScale = 0.7f;
  item.labelTitle = Text(plaque.Owner(), "labelTitle", Anchors::Fill(16, 6, 16, 6), Font::Heading, 22);
  plaque.Owner().Add<ui::Tween>(0.25f, Ease::OutBack, ui::Tween::Repeat::Once, [&plaque](float t) {
    plaque.shift.y = -24 * (1 - t);
    plaque.color.a = Clamp01(t);
  });
}

void BuildLevelButton(Object& root) {
  root.Add<ui::Widget>().SetSize(Vec2(88));
  auto& item = root.Add<ItemButton_Level>();
  Object& face = Group(root, "Face");
  root.Add<ui::Button>().face = face;
  item.toggle = root.Add<ui::Toggle>();
  item.toggle->group = "Levels";
  AddSelection(item, root);

  Picture(face, "Shadow", At({3, -8}, {136, 126}), "Glow", {0, 0, 0, 0.8f});
  Icon(face, "Base", Anchors::Fill(), "Level_Button");
  item.spriteFrame = Icon(face, "spriteFrame", Anchors::Fill(), "Level_Frame");
  item.spriteState = Icon(face, "spriteState", At({0, 2}, Vec2(54)));
  Object& plate = Picture(face, "Plate", At({0, -42}, {56, 28}), "Level_Plate").Owner();
  item.labelNumber = Text(plate, "labelNumber", Anchors::Fill(8, 2, 8, 2), Font::Caption, 19);

  item.vfxGlow = Sparkles(root, "vfxGlow", Vec2(150), kGold, 9);
  item.vfxGlow->Owner().SetSiblingIndex(0);
  item.vfxGlow->Owner().SetActive(false);
  item.buttonPlay = TextButton(root, "buttonPlay", At({0, -88}, {156, 54}), Tone::Green, "String_Shell_Fight",
                               "Icon_Common_CrossedSwords_2")
                        .Button();
  item.buttonPlay->Owner().SetActive(false);
}

/// Keeps land in view: the player can't drag the map off into the open sea.
class LandBounds final : public Component {
 public:
  LandBounds(ui::ScrollView& view, ui::Widget& land) : _view(view), _land(land) {}

 protected:
  void OnFrame() override { _view->bounds = _land->LocalRect(); }

 private:
  Handle<ui::ScrollView> _view;
  Handle<ui::Widget> _land;
};

void AddMap(Object& interface) {
  auto& screen = Screen<PanelController_Levels>(interface);
  Object& root = screen.Owner();
  ui::AddWidget<ui::TextureWidget>(root, "Depths", Anchors::Fill()).color = kDeepSea;

  ui::ScrollView& view =
      ScrollView(root, "scrollView", Anchors::Fill(0, kMapTop, 0, kBottomBar), ui::ScrollView::Movement::Free);
  view.Owner().Get<ui::Widget>()->clips = true;
  // Enough for the outermost levels to clear a toast.
  view.padding = {0, 100};
  screen.textureSeabed = view.content->CreateChild("textureSeabed").Add<ui::TextureWidget>();
  screen.textureSeabed->tileSize = Vec2(kSeaTile);
  screen.textureCampaign = view.content->CreateChild("textureCampaign").Add<ui::TextureWidget>();
  view.Owner().Add<LandBounds>(view, *screen.textureCampaign);
  screen.goItemButtonList = view.content->CreateChild("goItemButtonList");
  screen.goItemButtonTemplate = Template("Level", BuildLevelButton);

  Picture(root, "Vignette", Anchors::Fill(), "Vignette", kNight.WithAlpha(0.4f));
  Cover(screen);
}

/// Once every level of a campaign is won, Play only replays one: a hand points at the button that leads on.
class PointOnward final : public Component {
 public:
  explicit PointOnward(Object& pointer) : _pointer(pointer) {}

 protected:
  void OnFrame() override {
    const auto& campaign = Vesk::ModelBody_Campaign::Body();
    _pointer->SetActive(campaign.IsLoaded() && campaign.GetLevelFinishedCount() == std::ssize(campaign.Levels()));
  }

 private:
  Handle<Object> _pointer;
};

// It stays within the bar, where nothing covers a level: sparks ring the button, and a golden glow beats under it.
void AddOnwardPointer(Object& button) {
  Object& pointer = Group(button, "Pointer");
  pointer.SetSiblingIndex(0);
  pointer.SetActive(false);
  button.Add<PointOnward>(pointer);
  Object& glow = Picture(pointer, "Glow", At({}, Vec2(kRoundButton + 40)), "Glow", kGold.WithAlpha(0.8f)).Owner();
  glow.Add<ui::Tween>(0.5f, Ease::InOut, ui::Tween::Repeat::PingPong,
                      [&glow](float t) { glow.SetLocalScale(0.85f + 0.2f * t); });
  Sparkles(pointer, "Sparkles", Vec2(kRoundButton + 14), kGold, 12);
}

}  // namespace

std::vector<Prefetch::Loader> CampaignScenePictures() {
  std::vector<Prefetch::Loader> loaders;
  for (const char* path :
       {"Textures/Campaign_0xx_UI_Map", "Textures/Campaign_1xx_UI_Map", "Textures/Campaign_UI_Seabed"}) {
    loaders.push_back([path] { return Prefetch::Pictures{Resources::Load<Texture>(path)}; });
  }
  return loaders;
}

void BuildCampaignScene(Object& scene) {
  scene.Add<Context_Campaign>();
  Object& interface = Interface(scene);
  AddMap(interface);
  auto& shell = Screen<Singleplayer::Campaign::PanelController_Navigator>(interface);
  shell.Owner().Add<AudioSource>().loop = true;
  Object& bottom = BuildShell(shell, {}, {"String_Shell_Play", "Icon_Common_Play"}, {},
                              {.height = kBottomBar - 4, .menuOffset = kMenuOffset, .menuSpacing = kRoundSpacing});
  shell.buttonPrev = IconButton(bottom, "buttonPrev", RoundAt(ui::kBottomLeft, kPrevFromSide), Tone::Red,
                                "Icon_Common_Back", "String_Shell_Factions");
  Item_SlotsButton& slotsButton = AddSlotsButton(bottom, RoundAt(ui::kBottomLeft, kPrevFromSide + kRoundSpacing));
  shell.buttonNext = IconButton(bottom, "buttonNext", RoundAt(ui::kBottomRight, kNextFromSide), Tone::Blue,
                                "Icon_Common_Map", "String_Shell_NextCampaign");
  AddOnwardPointer(shell.buttonNext->Owner());
  AddCommonScreens(interface, Scene_Name::Singleplayer_Campaign);
  slotsButton.slots = interface.GetInChildren<PanelController_Slots>();
}

}  // namespace Kelvane::Fenwar2
