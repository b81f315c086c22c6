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

  ui::ScrollView& view = ScrollView(root, "scrollView", Anchors::Fill(), ui::ScrollView::Movement::Free);
  // Enough for the outermost levels to clear the shell's panels and a toast.
  view.padding = {0, 160};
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

void AddOnwardPointer(Object& button) {
  Object& pointer = Group(button, "Pointer");
  pointer.SetActive(false);
  button.Add<PointOnward>(pointer);
  Sparkles(pointer, "Sparkles", {230, 70}, kGold, 12);
  ui::SpriteWidget& hand = Icon(pointer, "Hand", Anchors::Pin(ui::kTop, {0, 80}, Vec2(88)), "Hand");
  hand.Owner().SetLocalAngle(180);
  hand.Owner().Add<ui::Tween>(0.5f, Ease::InOut, ui::Tween::Repeat::PingPong,
                              [&hand](float t) { hand.shift.y = 20 * t; });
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
  Object& bottom =
      BuildShell(shell, {"String_Shell_Factions", "Icon_Common_Back"}, {"String_Shell_Play", "Icon_Common_Play"},
                 {"String_Shell_NextCampaign", "Icon_Common_Map"});
  AddOnwardPointer(shell.buttonNext->Owner());
  Item_SlotsButton& slotsButton = AddSlotsButton(bottom, Anchors::Pin(ui::kBottomLeft, {28, 122}, Vec2(84)));
  AddCommonScreens(interface, Scene_Name::Singleplayer_Campaign);
  slotsButton.slots = interface.GetInChildren<PanelController_Slots>();
}

}  // namespace Kelvane::Fenwar2
