// The look of a tutorial step: a hand that taps or drags over the step's picture, beside its text.
#include "app/theme/Screens.h"
#include "app/views/LevelScene.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Animator.h"
#include "scene/screens/PanelController_Tutorial.h"

namespace Kelvane::Fenwar2 {

using namespace theme;
using Singleplayer::Level::PanelController_Tutorial;

namespace {

/// The places are the fingertip's, from the middle of the picture.
struct Step {
  const char* name;
  const char* picture;
  // Equal places make a tap, different ones a drag; Gesture takes its timing from that.
  Vec2 press;
  Vec2 release;
};

const Step kSteps[] = {
    {"TapOwn", "Icon_Tutorial_Select", {0, -10}, {0, -10}},
    {"TapEnemy", "Icon_Tutorial_Send", {48, -24}, {48, -24}},
    {"TapNeutral", "Icon_Tutorial_Towers", {0, 0}, {0, 0}},
    {"Send", "Icon_Tutorial_Send", {-48, -24}, {48, -24}},
    {"CastSkill", "Icon_Tutorial_MagicSkills", {0, 0}, {0, 0}},
};

// Makes a loop of 2 seconds: glide in, press at 0.5, lift at 0.75 for a tap or 1.4 for a drag,
// glide back. For "Send" the fingertip starts at (2, -84), presses at (-48, -24), lifts at (48,
// -24) and returns.
AnimationClip Gesture(const Step& step, Object& fingertip, ui::SpriteWidget& picture) {
  constexpr float kLength = 2;
  constexpr float kDown = 0.5f;
  const Vec2 away(50, -60);
  const bool drags = step.press != step.release;
  const float up = drags ? 1.4f : 0.75f;

  AnimationClip clip(kLength);
  // Each step sets its own picture, since they share one widget. The captured step must outlive
  // the clip, as the static kSteps does.
  clip.Track([&picture, &step](float /*seconds*/) { picture.SetSpriteName(step.picture); });
  // The last key equals the first, so the loop closes without a jump.
  clip.Position(fingertip, {{0, step.press + away},
                            {kDown, step.press, Ease::Out},
                            {up, step.release, Ease::InOut},
                            {kLength, step.press + away, Ease::InOut}});
  // The hand shrinks just before the press and is back at full size 0.15 after the lift, at 0.9
  // for a tap and 1.55 for a drag.
  clip.Scale(fingertip, {{kDown - 0.15f, 1}, {kDown, 0.85f}, {up, 0.85f}, {up + 0.15f, 1}});
  clip.Event(kDown, "OnTap").Loop();
  if (drags) clip.Event(kDown, "OnMove");
  return clip;
}

}  // namespace

void AddTutorial(Object& interface) {
  auto& screen = Screen<PanelController_Tutorial>(interface);
  Object& layer = Layer(screen, "Panel_Main", Motion::Rise);
  const Anchors at = At({0, 0}, {700, 260});
  Halo(layer, at);
  Object& card = Picture(layer, "Card", at, "Frame_Card").Owner();
  screen.text = Text(card, "text", Anchors::Fill(260, 36, 44, 36), Font::InkBody, 30);
  screen.buttonClose =
      IconButton(card, "buttonClose", Anchors::Pin(ui::kTopRight, {16, 18}, Vec2(66)), Tone::Red, "Icon_Common_Close")
          .Button();

  screen.head = Icon(card, "head", Anchors::Pin(ui::kLeft, {36, 0}, Vec2(196)));
  // A child of the picture, so the places in kSteps count from the picture's middle.
  Object& fingertip = screen.head->Owner().CreateChild("Fingertip");
  // In world space a ring stays where the tap was while the hand moves on.
  screen.fxTap = Effect(fingertip, "fxTap", "FX_Ring",
                        {.worldSpace = true,
                         .lifetime = 0.5f,
                         .size = 130,
                         .sizeOverLifetime = {{0, 0.2f}, {1, 1, Ease::Out}},
                         .alphaOverLifetime = {{0, 1}, {1, 0}}});
  // Emits for 0.9 seconds, the time from press to lift in a drag (0.5 to 1.4), and waits to be
  // started.
  screen.fxMove = Effect(fingertip, "fxMove", "FX_Dot",
                         {.rate = 14,
                          .duration = 0.9f,
                          .playOnEnable = false,
                          .worldSpace = true,
                          .lifetime = 0.9f,
                          .size = 14,
                          .alphaOverLifetime = {{0, 1}, {1, 0}}});
  screen.acTap = Resources::Load<AudioClip>("Sounds/UI_Tap");
  screen.cursor = Icon(fingertip, "cursor", {}, "Hand_Cursor");
  screen.cursor->SetSize(Vec2(64));
  screen.hand = Icon(fingertip, "hand", {}, "Hand");
  screen.hand->SetSize(Vec2(96));
  // Shifts the hand's sprite so that its finger, not its middle, lies on the animated point.
  screen.hand->Owner().SetLocalPosition(Vec2(14, -44));

  // The screen's object must already have an Animator here, as the result is used unchecked.
  auto& animator = *screen.Owner().Get<Animator>();
  animator.AddState("Step", "None", AnimationClip());
  for (const Step& step : kSteps) animator.AddState("Step", step.name, Gesture(step, fingertip, *screen.head));
}

}  // namespace Kelvane::Fenwar2
