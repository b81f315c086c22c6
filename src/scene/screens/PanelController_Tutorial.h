// One tutorial step over the battlefield: an animated hand with a text.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/graphics/ParticleSystem.h"
#include "screens/PanelController.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

/// What a pointing hand shows when its animation raises the events "OnTap" and "OnMove". All three are optional.
class HandCues {
 public:
  Handle<ParticleSystem> fxTap, fxMove;
  std::shared_ptr<AudioClip> acTap;

  void OnTap();
  void OnMove();

 protected:
  /// Follows the animator on the component's object, if there is one.
  void FollowAnimatorOf(Component& self);
};

/// A hand that stands by itself.
class Item_Hand final : public Component, public HandCues {
 public:
  void Init() {}
  void Free() {}

 protected:
  void OnCreate() override { FollowAnimatorOf(*this); }
};

/// Its animator has a state for each of the game's tutorial records, and "None". No battle event starts a step.
class PanelController_Tutorial final : public PanelController, public HandCues {
 public:
  PanelController_Tutorial() { ownLayout = Layout_Name::Singleplayer_Level_Tutorial; }

  Handle<ui::SpriteWidget> cursor, hand, head;
  Handle<ui::Label> text;
  Handle<ui::Button> buttonClose;

  // All three ignore an unknown name.
  /// Shows a step, unless it has been shown or skipped before.
  void RunTutorial(std::string_view tutorialName);
  static void SkipTutorial(std::string_view tutorialName);
  static void ResetTutorial(std::string_view tutorialName);

 protected:
  void OnLoad() override;
  void OnUnload() override;

 private:
  void OnClickButtonClose();
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
