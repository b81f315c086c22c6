// The look of the battle's interface. It keeps to the top 64 and the bottom 104 units, where no building stands.
#include <fmt/format.h>

#include "app/theme/Screens.h"
#include "app/views/LevelScene.h"
#include "app/views/field/FieldParts.h"
#include "platform/core/Resources.h"
#include "scene/hud/Item_Building.h"
#include "scene/hud/PanelController_LevelUI.h"

namespace Kelvane::Fenwar2 {

using namespace theme;
using namespace Singleplayer::Level;

namespace {

using Shape = EmitterShape::Kind;

// Keys pair a share of the life with a value: full at a quarter of the life, nothing at the end. A
// particle that lives 0.7 s peaks at 0.175 s. Some effects use it for opacity and others for size,
// so a change here reshapes both.
const Curve<float> kFadeInAndOut = {{0, 0}, {0.25f, 1}, {1, 0}};
const Curve<float> kFadeLate = {{0, 1}, {0.55f, 1}, {1, 0}};

std::shared_ptr<AudioClip> Sound(std::string_view name) {
  return Resources::Load<AudioClip>(fmt::format("Sounds/{}", name));
}

// Over the buildings.

Item_Building::Takes SoundTakes(std::string_view name) {
  return {Sound(fmt::format("{}1", name)), Sound(fmt::format("{}2", name)), Sound(fmt::format("{}3", name))};
}

// The bar component sits on the track's own object, so `name` finds both. The foreground is inset
// by 1, which leaves a thin edge of the track in view around the fill.
ui::ProgressBar& OverlayBar(Object& plate, std::string name, const Anchors& at) {
  ui::SpriteWidget& track = Picture(plate, std::move(name), at, "Overlay_BarTrack");
  auto& bar = track.Owner().Add<ui::ProgressBar>();
  bar.foreground = Picture(track.Owner(), "Sprite_Foreground", Anchors::Fill(1), "Overlay_BarFill");
  return bar;
}

void BuildOverlay(Object& root) {
  root.Add<ui::Widget>().SetSize({80, 80});
  auto& overlay = root.Add<Item_Building>();
  overlay.fxBuildingUpgrade = Effect(root, "fxBuildingUpgrade", "FX_Star",
                                     {.blend = Blend::Additive,
                                      .burst = 22,
                                      .duration = 0.1f,
                                      .playOnEnable = false,
                                      .shape = {.kind = Shape::Ring, .scale = {1, 0.6f}, .radius = 34},
                                      .lifetime = {0.6f, 1.1f},
                                      .speed = {10, 40},
                                      .size = {18, 34},
                                      .spin = {-120, 120},
                                      .startColor = kGold,
                                      .velocityOverLifetime = {0, 70},
                                      .sizeOverLifetime = kFadeInAndOut});

  // Lies under the plate with the same centre and is 6 units larger each way (52 by 30 against 46
  // by 24), so it shows as a cream rim 3 units wide.
  overlay.spriteHuman = Picture(root, "spriteHuman", At({0, -35}, {52, 30}), "Overlay_Fill", kCream);
  Object& plate = Picture(root, "Plate", At({0, -35}, {46, 24}), "Overlay_Plate").Owner();
  overlay.spriteOwner = Picture(plate, "spriteOwner", Anchors::Fill(2), "Overlay_Fill");
  overlay.labelPopulation = Text(plate, "labelPopulation", Anchors::Fill(2, 0, 2, 2), Font::Number, 17);
  overlay.labelPopulation->style.wrap = false;
  // Both bars hang at the plate's lower edge. The upgrade bar is set lower, thinner and 5 units
  // shorter at both ends, so the two can be told apart when both show.
  overlay.progressBarPopulation = OverlayBar(plate, "progressBarPopulation", Anchors::BottomStrip(-6, 8));
  overlay.progressBarUpgrade = OverlayBar(plate, "progressBarUpgrade", Anchors::BottomStrip(-11, 6, 5, 5));
  // With a rate of 1.8 and a life of 1.1 s, about two arrows are in flight at a time. The box of
  // scale zero makes them start from one point right of the plate, and each travels some 31 units.
  overlay.particleSystemUpgradeReady = Effect(plate, "particleSystemUpgradeReady", "FX_Arrow",
                                              {.rate = 1.8f,
                                               .playOnEnable = false,
                                               .shape = {.kind = Shape::Box, .position = {33, -12}, .scale = {0, 0}},
                                               .lifetime = 1.1f,
                                               .speed = 28,
                                               .size = 20,
                                               .alphaOverLifetime = {{0, 0}, {0.2f, 1}, {0.7f, 1}, {1, 0}}});

  overlay.acArmyCryNear = SoundTakes("Army_Cry_Near");
  overlay.acArmyCryMiddle = SoundTakes("Army_Cry_Middle");
  overlay.acArmyCryFar = SoundTakes("Army_Cry_Far");
  overlay.acArmyFightNear = SoundTakes("Army_Fight_Near");
  overlay.acArmyFightMiddle = SoundTakes("Army_Fight_Middle");
  overlay.acArmyFightFar = SoundTakes("Army_Fight_Far");
  overlay.acSelect = Sound("Building_Select");
  overlay.acUpgrade = Sound("Building_Upgrade");
}

// Called before the list of building overlays is made, so the waves lie beneath it. The emitters
// belong to the panel and not to a building.
void AddWaves(PanelController_LevelUI& panel) {
  // The share of a wave's size at which its ring lies on the edge of the tower's range.
  constexpr float kReach = 0.88f;
  Object& root = panel.Owner();
  // The ring starts a little short of the range and settles on it: a wave of size 200 grows from
  // 164 to 176.
  panel.fxBuildingRadius = Effect(root, "fxBuildingRadius", "FX_Ring",
                                  {.lifetime = 1,
                                   .sizeOverLifetime = {{0, kReach - 0.06f}, {1, kReach, Ease::Out}},
                                   .alphaOverLifetime = {{0, 0}, {0.5f, 0.4f}, {1, 0}},
                                   .hollow = 0.83f});
  panel.fxBuildingAttack = Effect(root, "fxBuildingAttack", "FX_RingSoft",
                                  {.blend = Blend::Additive,
                                   .lifetime = 0.22f,
                                   .sizeOverLifetime = {{0, 0.15f}, {1, kReach, Ease::Out}},
                                   .alphaOverLifetime = {{0, 0.6f}, {1, 0}},
                                   .hollow = 0.5f});
  panel.fxBuildingSelect = Effect(root, "fxBuildingSelect", "FX_Ring",
                                  {.lifetime = 0.7f,
                                   .size = 170,
                                   .startColor = kCream,
                                   .sizeOverLifetime = {{0, 0.7f}, {1, 1, Ease::Out}},
                                   .alphaOverLifetime = kFadeInAndOut});
  // Directions are degrees with 90 pointing up, so the drops leave in an upward fan. The fastest,
  // sent straight up at 90 against a pull of 400, turns after about 0.23 s and 10 units, then
  // falls.
  panel.fxUnitBloodDrops = Effect(root, "fxUnitBloodDrops", "FX_Dot",
                                  {.shape = {.kind = Shape::Box, .scale = {6, 6}, .direction = {30, 150}},
                                   .lifetime = {0.3f, 0.5f},
                                   .speed = {40, 90},
                                   .size = {4, 7},
                                   .gravity = {0, -400},
                                   .alphaOverLifetime = kFadeLate});
}

// Called after the list of overlays is made and before the main panel, so the marks show over the
// buildings' plates but under the bars.
void AddTapMarks(PanelController_LevelUI& panel) {
  Object& root = panel.Owner();
  // One set of settings serves both signs. Effect takes it by value, so the edits made below for
  // the loss do not reach the gain already created. The plus starts 34 units up and climbs 0.7 *
  // 70 = 49, to about 83.
  ParticleSettings sign{.material = field::Shining(),
                        .shape = {.kind = Shape::Box, .position = {0, 34}, .scale = {36, 10}, .direction = {80, 100}},
                        .lifetime = 0.7f,
                        .speed = 70,
                        .size = 42,
                        .sizeOverLifetime = {{0, 0.4f}, {0.25f, 1, Ease::OutBack}},
                        .alphaOverLifetime = kFadeLate};
  panel.vfxBuildingClickGain = Effect(root, "vfxBuildingClickGain", "FX_Plus", sign);
  // The loss runs the same stretch backwards, from 84 down by 49 to 35, with directions around 270
  // degrees and the arrow turned over to point the way it moves.
  sign.shape.position.y = 84;
  sign.shape.direction = {260, 280};
  sign.angle = 180;
  panel.vfxBuildingClickLoss = Effect(root, "vfxBuildingClickLoss", "FX_Arrow", sign);
  panel.vfxBuildingClickHate = Effect(root, "vfxBuildingClickHate", "FX_Ring",
                                      {.material = field::Shining(),
                                       .lifetime = 0.5f,
                                       .size = 200,
                                       .sizeOverLifetime = {{0, 1}, {1, 0.3f, Ease::Out}},
                                       .alphaOverLifetime = kFadeInAndOut,
                                       .tilt = 50});
}

/// Calms the landscape behind the bars.
ui::TextureWidget& AddShade(Object& hud, const Anchors& at) {
  // Even over the whole strip at first. The caller takes the returned widget and clears the tint
  // of the edge that faces the field, which makes the shade fade out.
  auto& shade = ui::AddWidget<ui::TextureWidget>(hud, "Shade", at);
  shade.color = kNight.WithAlpha(0.6f);
  return shade;
}

// Along the top.

void AddStandings(PanelController_LevelUI& panel, Object& hud) {
  constexpr float kBar = Widget_TimeBar::kEffectLength;
  constexpr float kRim = 5;
  // The plaque is 160 wider than the bars, whose centre is shifted right by 55. That leaves 130
  // units left of the track for the hourglass and the time, which end at 52 + 74 = 126. Redo this
  // sum when changing either.
  Object& plaque = Picture(hud, "Standings", Anchors::Pin(ui::kTop, {0, -4}, {kBar + 160, 58}), "Frame_Plaque").Owner();

  // Small enough for a message to cover it.
  plaque.SetLocalScale(0.92f);

  // The rim adds 5 at either end and `Shares` takes it off again, so the shares cover exactly
  // kBar, the same stretch as the time bar below.
  Object& track = Picture(plaque, "widgetRateBar", At({55, 6}, {kBar + 2 * kRim, 28}), "Bar_Track").Owner();
  panel.widgetRateBar = track.Add<Widget_RateBar>();
  Object& shares = Group(track, "Shares", Anchors::Fill(kRim));
  for (auto& segment : panel.widgetRateBar->spritePlayers)
    segment = Picture(shares, "Share", Anchors::Fill(), "Bar_Segment");
  Picture(track, "Rim", Anchors::Fill(), "Bar_Frame");

  Object& groove = Picture(plaque, "widgetTimeBar", At({55, -14}, {kBar, 8}), "Overlay_BarTrack").Owner();
  auto& time = groove.Add<Widget_TimeBar>();
  panel.widgetTimeBar = time;
  time.spriteTime = Picture(groove, "spriteTime", Anchors::Fill(0, 1, 0, 1), "Overlay_BarFill", kGold);
  time.vfxTimeProgress = Effect(groove, "vfxTimeProgress", "FX_Glow",
                                {.blend = Blend::Additive,
                                 .shape = {.kind = Shape::Box},
                                 .lifetime = 0.6f,
                                 .size = {3, 7},
                                 .startColor = kGold.WithAlpha(0.45f),
                                 .alphaOverLifetime = kFadeInAndOut});
  time.vfxTimeProgress->Owner().SetLocalScale(Vec3(1, 0.6f, 1));
  Icon(plaque, "Hourglass", Anchors::Pin(ui::kLeft, {16, 0}, Vec2(32)), "Icon_Common_Time");
  time.labelTime = LeftText(plaque, "labelTime", Anchors::Pin(ui::kLeft, {52, 0}, {74, 36}), Font::Number, 23);
  time.labelTime->color = kCream;
  time.labelTime->style.wrap = false;
}

void AddSwitches(PanelController_LevelUI& panel, Object& hud) {
  panel.buttonPause =
      IconButton(hud, "buttonPause", Anchors::Pin(ui::kTopLeft, {10, -3}, Vec2(62)), Tone::Wood, "Icon_Common_Pause")
          .Button();
  Object& plaque = Picture(hud, "Mode", Anchors::Pin(ui::kTopRight, {-8, -4}, {156, 58}), "Frame_Plaque").Owner();
  panel.toggleRewind = CheckBox(plaque, "toggleRewind", Anchors::Fill(14, 0, 14, 0), "String_Level_Expert");
}

// Along the bottom.

/// Lays a skill's picture in its own colours over the tinted one: bright while the skill can be cast.
class SkillFace final : public Component {
 public:
  // Keeps a copy of the skill as it stands at this moment, so `sprite` and `vfxCharged` must be
  // set before.
  SkillFace(Widget_SkillEnergy::Skill skill, ui::SpriteWidget& face) : _skill(std::move(skill)), _face(face) {}

 protected:
  void OnAfterFrame() override {
    // Follows the tinted sprite's picture, whoever changes it, and sets the name only when it
    // differs.
    if (_face->SpriteName() != _skill.sprite->SpriteName()) _face->SetSpriteName(_skill.sprite->SpriteName());
    // The glow's object doubles as the state: active means charged. Whatever switches it off also
    // dims the picture.
    const bool isLit = _skill.vfxCharged->Owner().IsActive();
    _face->color = isLit ? Color{} : Color{0.58f, 0.58f, 0.62f, 0.88f};
  }

 private:
  Widget_SkillEnergy::Skill _skill;
  Handle<ui::SpriteWidget> _face;
};

/// One of the two bars, which run from their corners toward the middle.
struct EnergyLook {
  const char* kind;
  float inward;  ///< 1 on the left, -1 on the right.
  const char* fillIcon;
  const char* castSound;
};

constexpr EnergyLook kExtraLook{"Extra", 1, "Icon_Common_ExtraEnergy", "Skill_Extra"};
constexpr EnergyLook kMagicLook{"Magic", -1, "Icon_Common_MagicEnergy", "Skill_Magic"};
constexpr float kEnergyLength = 390;

// Puts the parts under the button's face, so the whole skill moves under a press, and returns them
// for the widget to drive. `x` is measured from the middle of the bar.
Widget_SkillEnergy::Skill AddSkill(Object& bar, std::string name, float x) {
  Widget_SkillEnergy::Skill skill;
  skill.button = BareButton(bar, std::move(name), At({x, 0}, Vec2(84)));
  Object& face = *skill.button->Button()->face;
  // Prewarmed, so that the glow is already there when its object becomes active. The halo below is
  // its child and comes and goes with it.
  skill.vfxCharged = Effect(face, "vfxCharged", "FX_Glow",
                            {.blend = Blend::Additive,
                             .rate = 2,
                             .prewarm = true,
                             .lifetime = 1,
                             .size = 150,
                             .alphaOverLifetime = kFadeInAndOut});
  Icon(skill.vfxCharged->Owner(), "Halo", At({}, Vec2(108)), "Level_Selected");
  Icon(face, "Sprite_Background", At({}, Vec2(78)), "Round_Background");
  skill.sprite = Icon(face, "Sprite_Skill", At({}, Vec2(80)));
  // Must follow `sprite` and `vfxCharged`, as the component copies the struct. `vfxStarted` and
  // `label` are still unset in that copy, so SkillFace cannot use them while this line stands
  // here.
  face.Add<SkillFace>(skill, Icon(skill.sprite->Owner(), "Face", Anchors::Fill()));
  skill.vfxStarted = Effect(face, "vfxStarted", "FX_Star",
                            {.blend = Blend::Additive,
                             .rate = 26,
                             .shape = {.kind = Shape::Ring, .radius = 38},
                             .lifetime = {0.5f, 0.9f},
                             .speed = {4, 18},
                             .size = {16, 30},
                             .spin = {-90, 90},
                             .otherColor = kCream,
                             .sizeOverLifetime = kFadeInAndOut});
  skill.label = Text(face, "Label_Seconds", Anchors::Fill(12), Font::Number, 32);
  return skill;
}

// Sits beyond the outer end of the bar: x is -(195 + 32) = -227 on the left bar and 227 on the
// right. Half its width is 36, so it overlaps the end of the bar by 4 units.
Item_SmartButton& AddRefill(Object& bar, const EnergyLook& look) {
  const Anchors at = At({-look.inward * (kEnergyLength / 2 + 32), 0}, Vec2(72));
  // The button turns translucent without the stars to pay for it.
  Icon(bar, "Socket", at, "Round_Background");
  Item_SmartButton& button = BareButton(bar, fmt::format("buttonFill{}SkillEnergy", look.kind), at);
  Object& face = *button.Button()->face;
  for (const char* layer : {"Background", "Foreground", "InnerBevel", "OuterBevel"}) {
    Icon(face, fmt::format("Sprite_{}", layer), Anchors::Fill(), fmt::format("Round_{}", layer));
  }
  Icon(face, "Sprite_Caption", At({0, 4}, Vec2(46)), look.fillIcon);
  Sparkles(face, "Vfx_Caption", Vec2(56), kGold, 2);
  Object& price = Picture(face, "Price", Anchors::Pin(ui::kBottom, {0, -10}, {52, 24}), "Overlay_Plate").Owner();
  Text(price, "Label_Caption", Anchors::Fill(3, 0, 3, 1), Font::Number, 16).style.wrap = false;
  return button;
}

void AddEnergyBar(Widget_SkillEnergy& widget, const EnergyLook& look) {
  Object& bar = widget.Owner();
  const Anchors trackAt = At({}, {kEnergyLength + 10, 30});
  widget.progressBar = Bar(bar, "progressBar", trackAt, "Bar_Fill");
  widget.progressBar->direction = look.inward > 0 ? ui::Direction::LeftToRight : ui::Direction::RightToLeft;
  // The fill is translucent by rule; a bright copy of its shape under it keeps it vivid.
  ui::SpriteWidget& fill = *widget.progressBar->foreground;
  auto& light = fill.Owner().Parent()->CreateChild("Light").Add<ui::ProgressBar>();
  // Index 0 puts the light behind the fill, though it was created later.
  light.Owner().SetSiblingIndex(0);
  light.direction = widget.progressBar->direction;
  light.foreground = Picture(light.Owner(), "Sprite_Light", *fill.anchors, "Bar_Fill_Gold");
  // The light has no other source: it repeats the value after each change of the main bar, so code
  // should drive `progressBar` alone. The handler holds references to the light and the widget, so
  // neither may go while it can still be called.
  widget.progressBar->onChange += {&light, [&light, &widget] { light.SetValue(widget.progressBar->Value()); }};
  Picture(bar, "Rim", trackAt, "Bar_Frame");

  widget.vfxProgress = Effect(bar, "vfxProgress", "FX_Glow",
                              {.blend = Blend::Additive,
                               .shape = {.kind = Shape::Box},
                               .lifetime = 0.7f,
                               .size = {14, 26},
                               .alphaOverLifetime = kFadeInAndOut});
  // Mirrors one set of settings for both sides: -90 degrees on the left, 90 on the right. The
  // scale below then fits the effect to the 390 units of the bar.
  widget.vfxProgress->Owner().SetLocalAngle(-90 * look.inward);
  widget.vfxProgress->Owner().SetLocalScale(kEnergyLength / Widget_SkillEnergy::kEffectLength);

  widget.buttonFill = AddRefill(bar, look);
  for (size_t index = 0; index < widget.skills.size(); ++index) {
    // The fill touches a button just as it pays for the skill.
    const float x = look.inward * ((Widget_SkillEnergy::kPrices[index] - 0.5f) * kEnergyLength + 22);
    widget.skills[index] = AddSkill(bar, fmt::format("button{}Skill{}", look.kind, index + 1), x);
  }
  widget.acCast = Sound(look.castSound);
  widget.acFill = Sound("Skill_Refill");
}

template <class EnergyWidget>
EnergyWidget& AddEnergy(Object& hud, const EnergyLook& look) {
  const Vec2 corner = look.inward > 0 ? ui::kBottomLeft : ui::kBottomRight;
  // Standing 80 units in from the corner leaves room for the refill button, which lies outside
  // this rectangle: 80 - 32 - 36 = 12 units remain beside it.
  const Anchors at = Anchors::Pin(corner, {look.inward * 80, 10}, {kEnergyLength, 84});
  auto& widget = Group(hud, fmt::format("widget{}SkillEnergy", look.kind), at).template Add<EnergyWidget>();
  AddEnergyBar(widget, look);
  return widget;
}

// The sparks have faded out at half their life, 0.8 to 1.2 s after they start, so the lifetime is
// twice what one sees.
ParticleSystem& AddSparks(Object& hud, std::string name) {
  return Effect(hud, std::move(name), "FX_Star",
                {.material = field::Shining(),
                 .shape = {.radius = 12},
                 .lifetime = {1.6f, 2.4f},
                 .speed = {120, 260},
                 .size = {20, 30},
                 .spin = {-200, 200},
                 .alphaOverLifetime = {{0, 1}, {0.35f, 1}, {0.5f, 0}}});
}

}  // namespace

// Builds from back to front: input area, waves, overlays, tap marks, then the main panel. What is
// added later lies over what came before, so moving a call changes what covers what.
void AddBattleHud(Object& interface) {
  auto& panel = Screen<PanelController_LevelUI>(interface);
  panel.rootInput = Group(panel.Owner(), "rootInput");
  AddWaves(panel);
  panel.itemBuildingList = Group(panel.Owner(), "itemBuildingList");
  panel.itemBuildingTemplate = Template("Item_Building", BuildOverlay);
  AddTapMarks(panel);
  Cover(panel, 0.5f);

  Object& hud = Layer(panel, "Panel_Main", Motion::Fade);
  // The shades reach 20 units past the interface's own bands (84 against 64, 124 against 104) and
  // are clear at the far edge, so no hard line shows on the field.
  AddShade(hud, Anchors::TopStrip(0, 84)).bottomTint.a = 0;
  AddShade(hud, Anchors::BottomStrip(0, 124)).topTint.a = 0;
  AddStandings(panel, hud);
  AddSwitches(panel, hud);
  panel.widgetExtraSkillEnergy = AddEnergy<Widget_ExtraSkillEnergy>(hud, kExtraLook);
  panel.widgetMagicSkillEnergy = AddEnergy<Widget_MagicSkillEnergy>(hud, kMagicLook);
  panel.vfxExtraSkillEnergy = AddSparks(hud, "vfxExtraSkillEnergy");
  panel.vfxMagicSkillEnergy = AddSparks(hud, "vfxMagicSkillEnergy");
}

}  // namespace Kelvane::Fenwar2
