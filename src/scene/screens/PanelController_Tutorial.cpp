/*
 * Shows a tutorial step once, with an animation and a description. RunTutorial checks and marks
 * the step's stored state, plays the animation named after the step and shows the panel. Events
 * from the animator come back through FollowAnimatorOf and set off the tap and move effects, and
 * closing returns to the battle.
 */
#include "scene/screens/PanelController_Tutorial.h"

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Game.h"
#include "platform/graphics/Animator.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

constexpr int kUnseen = 0;
constexpr int kSeen = 1;

void SetState(std::string_view tutorialName, int state) {
  // A name without a step changes nothing.
  if (const auto step = Vesk::ModelBody_Game::Body().GetTutorialByName(tutorialName)) step->state.SetValue(state);
}

}  // namespace

void HandCues::OnTap() {
  if (fxTap) fxTap->Emit(1);
  if (acTap) VeskTools::PlayAudioClip(acTap, 1, 0);
}

void HandCues::OnMove() {
  if (fxMove) fxMove->Play();
}

void HandCues::FollowAnimatorOf(Component& self) {
  auto* animator = self.Owner().Get<Animator>();
  if (!animator) return;
  // The handler is registered under self but works on this object, so the cues must live as long
  // as that registration.
  animator->onEvent += {&self, [this](const std::string& event, const std::string& /*argument*/) {
                          if (event == "OnTap") OnTap();
                          if (event == "OnMove") OnMove();
                        }};
}

void PanelController_Tutorial::RunTutorial(std::string_view tutorialName) {
  const auto step = Vesk::ModelBody_Game::Body().GetTutorialByName(tutorialName);
  if (!step || step->state.Value() != kUnseen) return;
  // Marked at the start, not on closing, so a second call for the same step returns above.
  // ResetTutorial lets it run again.
  step->state.SetValue(kSeen);
  animator->Play(step->Name());
  SetText(text, step->DescriptionText);
  Manager_Layouts::Instance().Show(ownLayout);
}

void PanelController_Tutorial::SkipTutorial(std::string_view tutorialName) { SetState(tutorialName, kSeen); }

void PanelController_Tutorial::ResetTutorial(std::string_view tutorialName) { SetState(tutorialName, kUnseen); }

void PanelController_Tutorial::OnLoad() {
  PanelController::OnLoad();
  BindLayouts();
  FollowAnimatorOf(*this);
  SetDelegate(buttonClose, &PanelController_Tutorial::OnClickButtonClose);
  // The hand takes the cursor's place only when both are there; with one missing, the other stays
  // as it was.
  if (!cursor || !hand) return;
  SetActive(cursor, false);
  SetActive(hand, true);
}

void PanelController_Tutorial::OnUnload() {
  UnbindLayouts();
  PanelController::OnUnload();
}

void PanelController_Tutorial::OnClickButtonClose() {
  animator->Play("None");
  SetText(text, "Undefine");
  Manager_Layouts::Instance().Show(Layout_Name::Singleplayer_Level_Battle);
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
