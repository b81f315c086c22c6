/*
 * Binds the settings screen to the player's stored volumes, the cloud account and four sign-in
 * providers. The providers are rows of one table, which Providers() builds afresh for binding,
 * unbinding and display, so the same code serves them all. Slider moves are written to the
 * player's model, while values from the model are shown without notifying the slider. Any change
 * in the cloud user or in a provider's state redraws all provider buttons. The reset goes through
 * a dialog that leads back to this screen.
 */
#include "screens/PanelController_PlayerSettings.h"

#include <fmt/format.h>

#include "framework/util/VeskTools.h"
#include "handlers/ProgressReset.h"
#include "model/ModelBody_Game.h"
#include "model/ModelBody_Player.h"
#include "platform/core/Clock.h"
#include "screens/Dialogs.h"
#include "screens/Scene_Name.h"
#include "screens/Widgets.h"
#include "services/IService_AppleGameCenter.h"
#include "services/IService_Facebook.h"
#include "services/IService_Firebase.h"
#include "services/IService_GooglePlayGames.h"
#include "services/IService_GoogleSignIn.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Vesk;
using Self = PanelController_PlayerSettings;

constexpr float kSecondsBetweenClicks = 0.1f;
// A link that the player asks for may take him to the account that the sign-in already belongs to.
constexpr bool kSwitchIfPossible = true;

IService_Firebase& Cloud() { return IService_Firebase::Instance(); }

// Without notification the slider's own handler does not run, so showing a value, such as the 0
// for an unloaded player, never writes it back to the model.
void ShowVolume(ui::Slider* slider, ui::Label* label, float value) {
  if (slider) slider->SetValue(value, /*notify=*/false);
  SetText(label, FormatNumber(value, "P0"));
}

// The member pointer picks the field, sound or music, so both sliders share this code. With no
// player loaded, neither the field nor the label changes.
void StoreVolume(const ui::Slider& slider, ui::Label* label, VeskFieldFloat ModelHead_Player::*volume) {
  if (!ModelBody_Player::Body().IsLoaded()) return;
  ((*ModelBody_Player::Head()).*volume).SetValue(slider.Value());
  SetText(label, FormatNumber(slider.Value(), "P0"));
}

// Declared early because the calls form a ring: the question leads to the answer, a refused reset
// to SayWhyNothingWasErased, and that back to the question.
void AskAboutReset(std::string_view header, std::string_view message, std::string iconName);

// The refusal is shown by the same dialog, so accepting it tries the reset again. Every refusal
// other than CloudKept gets the "no game" message.
void SayWhyNothingWasErased(ResetRefusal refusal) {
  if (refusal == ResetRefusal::CloudKept) {
    AskAboutReset("GameProgressResetFailed", "GameProgressResetFailed", "Icon_Common_Sync_1_Warning");
  } else {
    AskAboutReset("GameProgressResetFailed", "GameProgressResetNoGame", "Icon_Common_Warning");
  }
}

void OnAnswerReset(DialogButton button) {
  if (button == DialogButton::Accept) ResetProgress(kSceneGame, &SayWhyNothingWasErased);
}

// The names are the ends of localization keys: "GameProgressReset" as header gives
// "String_Dialogs_Header_GameProgressReset".
void AskAboutReset(std::string_view header, std::string_view message, std::string iconName) {
  AskPlayer({.header = Localized(fmt::format("String_Dialogs_Header_{}", header)),
             .message = Localized(fmt::format("String_Dialogs_Message_{}", message)),
             .iconName = std::move(iconName),
             .nextLayout = Layout_Name::Common_PlayerSettings,
             .onButton = &OnAnswerReset});
}

}  // namespace

// One row of the table. Buttons are held as member pointers, so a row can be built without a panel
// and is applied to one with this->*. The signIn and link entries are plain function pointers, so
// their lambdas can capture nothing.
struct PanelController_PlayerSettings::Provider {
  IService_Firebase::Provider id;
  AccountFacade& service;
  Handle<Item_SmartButton> Self::*button;
  void (*signIn)();
  void (*link)();
  ServiceTask (IService_Firebase::*unlink)();
  /// Only for a service that knows friends.
  Handle<ui::Button> Self::*buttonFriends = nullptr;
  Layout_Name friendsLayout = Layout_Name::Undefine;

  void OnClickButton() const {
    // The cloud link is tested first, so a linked provider can be unlinked even when its service
    // is not signed in on this device. Otherwise the first click signs in, and a click once signed
    // in links.
    if (Cloud().IsLinkedWith(id)) {
      (Cloud().*unlink)();
    } else {
      service.IsAuthed() ? link() : signIn();
    }
  }

  void OnClickButtonFriends() const {
    // The cast throws std::bad_cast for a service that is not a SocialFacade, so a row may name a
    // friends button only if its service is one.
    dynamic_cast<SocialFacade&>(service).LoadFriends();
    Manager_Layouts::Instance().Show(friendsLayout);
  }
};

// Tokens are read inside the lambdas, at the time of the click; read while the table is built,
// they could be missing or stale. The Google row leaves out the last two fields and so has no
// friends button.
std::array<Self::Provider, 4> PanelController_PlayerSettings::Providers() {
  using enum IService_Firebase::Provider;
  return {{
      {Facebook, IService_Facebook::Instance(), &Self::buttonFacebook,
       [] { IService_Facebook::Instance().Authenticate(); },
       [] { Cloud().UserLinkFacebookAsync(IService_Facebook::Instance().AccessToken(), kSwitchIfPossible); },
       &IService_Firebase::UserUnlinkFacebookAsync, &Self::buttonFacebookFriends, Layout_Name::Common_FacebookFriends},
      {Google, IService_GoogleSignIn::Instance(), &Self::buttonGoogle,
       [] { IService_GoogleSignIn::Instance().SignIn(); },
       [] { Cloud().UserLinkGoogleAsync(IService_GoogleSignIn::Instance().IdToken(), {}, kSwitchIfPossible); },
       &IService_Firebase::UserUnlinkGoogleAsync},
      {PlayGames, IService_GooglePlayGames::Instance(), &Self::buttonPlayGames,
       [] { IService_GooglePlayGames::Instance().SignIn(); },
       [] { Cloud().UserLinkPlayGamesAsync(IService_GooglePlayGames::Instance().ServerAuthCode(), kSwitchIfPossible); },
       &IService_Firebase::UserUnlinkPlayGamesAsync, &Self::buttonPlayGamesFriends,
       Layout_Name::Common_GooglePlayGamesFriends},
      {GameCenter, IService_AppleGameCenter::Instance(), &Self::buttonGameCenter,
       [] { IService_AppleGameCenter::Instance().SignIn(); },
       [] { Cloud().UserLinkGameCenterAsync(kSwitchIfPossible); }, &IService_Firebase::UserUnlinkGameCenterAsync,
       &Self::buttonGameCenterFriends, Layout_Name::Common_AppleGameCenterFriends},
  }};
}

void PanelController_PlayerSettings::OnLoad() {
  MenuScreen::OnLoad();
  // The hidden button keeps its row in Providers(), so it is still bound and updated like the
  // others.
  SetActive(buttonGameCenter, false);
}

void PanelController_PlayerSettings::OnBind() {
  MenuScreen::OnBind();
  Cloud().OnChangeUserState += {this, &Self::OnChangeFirebaseUserState};
  for (const Provider& provider : Providers()) BindProvider(provider);
  // Puts both volumes at 0 before LoadEvent is subscribed, so that this cannot overwrite the
  // values OnLoadPlayer shows.
  OnUnloadPlayer();
  ModelBody_Game::Body().LoadEvent += {this, &Self::OnLoadGame};
  ModelBody_Player::Body().LoadEvent += {this, &Self::OnLoadPlayer};
  ModelBody_Player::Body().UnloadEvent += {this, &Self::OnUnloadPlayer};
  SetDelegate(sliderSound, &Self::OnChangeSliderSound);
  SetDelegate(sliderMusic, &Self::OnChangeSliderMusic);
  SetDelegate(buttonCredits, &Self::OnClickButtonCredits);
  SetDelegate(buttonReset, &Self::OnClickButtonReset);
}

// Both events lead to one handler, since a button's look depends on initialization and sign-in
// together.
void PanelController_PlayerSettings::BindProvider(const Provider& provider) {
  provider.service.OnChangeInitState += {this, &Self::OnChangeProviderState};
  provider.service.OnChangeAuthState += {this, &Self::OnChangeProviderState};
  // The row is captured by copy: the table in OnBind is a temporary that is gone after the loop,
  // while the click comes later.
  Fenwar2::SetDelegate(this->*provider.button, [provider] { provider.OnClickButton(); });
  if (!provider.buttonFriends) return;
  Fenwar2::SetDelegate(this->*provider.buttonFriends, [provider] { provider.OnClickButtonFriends(); });
}

void PanelController_PlayerSettings::OnUnbind() {
  Cloud().OnChangeUserState -= {this, &Self::OnChangeFirebaseUserState};
  // A newly built table serves here, because its rows name the same services and buttons as the
  // one used for binding.
  for (const Provider& provider : Providers()) {
    provider.service.OnChangeInitState -= {this, &Self::OnChangeProviderState};
    provider.service.OnChangeAuthState -= {this, &Self::OnChangeProviderState};
    DelDelegate(this->*provider.button);
    if (provider.buttonFriends) DelDelegate(this->*provider.buttonFriends);
  }
  ModelBody_Game::Body().LoadEvent -= {this, &Self::OnLoadGame};
  ModelBody_Player::Body().LoadEvent -= {this, &Self::OnLoadPlayer};
  ModelBody_Player::Body().UnloadEvent -= {this, &Self::OnUnloadPlayer};
  DelDelegate(sliderSound);
  DelDelegate(sliderMusic);
  DelDelegate(buttonCredits);
  DelDelegate(buttonReset);
  MenuScreen::OnUnbind();
}

void PanelController_PlayerSettings::SetSliderSoundValue(float value) {
  ShowVolume(sliderSound, labelSoundVolume, value);
}

void PanelController_PlayerSettings::SetSliderMusicValue(float value) {
  ShowVolume(sliderMusic, labelMusicVolume, value);
}

void PanelController_PlayerSettings::OnLoadGame() { SetText(labelNote, Localized("String_Message_AboutSync")); }

void PanelController_PlayerSettings::OnLoadPlayer() {
  SetSliderSoundValue(ModelBody_Player::Head()->soundVolume.Value());
  SetSliderMusicValue(ModelBody_Player::Head()->musicVolume.Value());
}

void PanelController_PlayerSettings::OnUnloadPlayer() {
  SetSliderSoundValue(0);
  SetSliderMusicValue(0);
}

void PanelController_PlayerSettings::OnChangeSliderSound() {
  StoreVolume(*sliderSound, labelSoundVolume, &ModelHead_Player::soundVolume);
  // A drag reports many changes, so clicks are thinned out: of changes at 1.00, 1.05 and 1.12
  // seconds, the first and the third are heard. The volume has been stored before this test and is
  // never skipped.
  if (!acSlider || Clock::Time() - _lastClickTime <= kSecondsBetweenClicks) return;
  VeskTools::PlayAudioClip(acSlider, 1, 0);
  _lastClickTime = Clock::Time();
}

void PanelController_PlayerSettings::OnChangeSliderMusic() {
  StoreVolume(*sliderMusic, labelMusicVolume, &ModelHead_Player::musicVolume);
}

// The id line stays empty without a cloud user. The bracketed codes colour the status, green for
// linked and red for not linked, and [-] ends the colour.
void PanelController_PlayerSettings::OnChangeFirebaseUserState() {
  const std::string id =
      Cloud().IsAuthed() ? VeskTools::TryFormat(Localized("Format_Settings_Id"), Cloud().UserId()) : "";
  if (Cloud().IsLinked()) {
    SetText(labelAuthStatus, Format("[80ff80]{0}[-]", Localized("String_Common_YouAreLinked")));
    SetText(labelPlayerStatus, Cloud().UserDisplayName() + "\n" + id);
  } else {
    SetText(labelAuthStatus, Format("[ff8080]{0}[-]", Localized("String_Common_YouAreNotLinked")));
    SetText(labelPlayerStatus, id);
  }
  // The links decide the captions too, so the provider buttons must follow a change of user.
  OnChangeProviderState();
}

void PanelController_PlayerSettings::OnChangeProviderState() {
  for (const Provider& provider : Providers()) ShowProvider(provider);
  // ShowProvider may have shown or hidden friends buttons.
  if (gridProviders) gridProviders->RepositionLater();
}

void PanelController_PlayerSettings::ShowProvider(const Provider& provider) {
  // Depends on the service's own sign-in, not on the cloud link, and is done before the main
  // button is tested because either button may exist without the other.
  if (provider.buttonFriends) SetActive(this->*provider.buttonFriends, provider.service.IsAuthed());
  Item_SmartButton* button = this->*provider.button;
  if (!button) return;
  // The caption says what a click will do, also for a provider that was linked on another device.
  const bool isLinked = Cloud().IsLinkedWith(provider.id);
  const char* unlinkedCaption = provider.service.IsAuthed() ? "String_Common_Connect" : "String_Common_SignIn";
  button->SetLabelCaptionText(Localized(isLinked ? "String_Common_Disconnect" : unlinkedCaption));
  // Linking and signing in need an initialized service. Unlinking goes through the cloud alone, so
  // a linked provider stays clickable without it.
  button->SetButtonIsEnabled(provider.service.IsInited() || isLinked);
}

void PanelController_PlayerSettings::OnClickButtonCredits() {
  Manager_Layouts::Instance().Show(Layout_Name::Common_Credits);
}

// Nothing is erased here; that waits for Accept in OnAnswerReset. The dialog's nextLayout names
// this screen again, whose panels are hidden meanwhile.
void PanelController_PlayerSettings::OnClickButtonReset() {
  AskAboutReset("GameProgressReset", "GameProgressReset", "Button_Restart");
  ReportDelay(HideAllPanels());
}

}  // namespace Kelvane::Fenwar2
