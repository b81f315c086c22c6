// The player's settings: volumes, the cloud account with its sign-ins, the reset and the way to the credits.
#pragma once

#include <array>
#include <memory>

#include "platform/ui/Grid.h"
#include "screens/PanelController.h"

namespace Kelvane {
class AudioClip;
}

namespace Kelvane::Fenwar2 {

class PanelController_PlayerSettings final : public MenuScreen {
 public:
  Handle<ui::Slider> sliderSound;
  Handle<ui::Slider> sliderMusic;
  Handle<ui::Label> labelSoundVolume;
  Handle<ui::Label> labelMusicVolume;
  Handle<ui::Grid> gridProviders;
  /// Each signs in to its provider, links it, or unlinks it: whichever comes next.
  Handle<Item_SmartButton> buttonFacebook;
  Handle<Item_SmartButton> buttonGoogle;
  Handle<Item_SmartButton> buttonPlayGames;
  Handle<Item_SmartButton> buttonGameCenter;
  /// Each is there while its provider is signed in.
  Handle<ui::Button> buttonFacebookFriends;
  Handle<ui::Button> buttonPlayGamesFriends;
  Handle<ui::Button> buttonGameCenterFriends;
  Handle<ui::Button> buttonCredits;
  Handle<ui::Button> buttonReset;
  Handle<ui::Label> labelAuthStatus;
  Handle<ui::Label> labelPlayerStatus;
  Handle<ui::Label> labelNote;
  /// Optional.
  std::shared_ptr<AudioClip> acSlider;

  PanelController_PlayerSettings() : MenuScreen(Layout_Name::Common_PlayerSettings) {}

  /// These two only show a value; they never store it.
  void SetSliderSoundValue(float value);
  void SetSliderMusicValue(float value);

 protected:
  void OnLoad() override;
  void OnBind() override;
  void OnUnbind() override;

 private:
  struct Provider;
  static std::array<Provider, 4> Providers();

  void OnLoadGame();
  void OnLoadPlayer();
  void OnUnloadPlayer();
  void OnChangeSliderSound();
  void OnChangeSliderMusic();

  void OnChangeFirebaseUserState();
  void OnChangeProviderState();
  void BindProvider(const Provider& provider);
  void ShowProvider(const Provider& provider);

  void OnClickButtonCredits();
  void OnClickButtonReset();

  float _lastClickTime = 0;
};

}  // namespace Kelvane::Fenwar2
