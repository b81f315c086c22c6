/*
 * Keeps the shell's panels in step with the models and with the layout being shown. Binding
 * subscribes to the load and unload events of player, game and faction; a load handler stores the
 * model's head, and the change handlers hooked to its fields rewrite the labels until unloading.
 * Layout changes arrive through OnHide and OnShow, which hide or show the panels. MenuShell hangs
 * music and volume on the same load handlers, so its overrides depend on the heads that the base
 * stores.
 */
#include "screens/Shell.h"

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "model/ModelBody_Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "screens/Widgets.h"
#include "services/IService_Firebase.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

// Ties a button to the layout it opens. A pointer to member names the button without needing a
// Shell, so one constant table serves both binding and unbinding.
struct ScreenButton {
  Handle<Item_SmartButton> Shell::*button;
  Layout_Name layout;
};

constexpr ScreenButton kScreenButtons[] = {
    {&Shell::buttonPlayerSettings, Layout_Name::Common_PlayerSettings},
    {&Shell::buttonFactionSettings, Layout_Name::Common_FactionSettings},
    {&Shell::buttonBasicSkills, Layout_Name::Common_BasicSkills},
    {&Shell::buttonExtraSkills, Layout_Name::Common_ExtraSkills},
    {&Shell::buttonMagicSkills, Layout_Name::Common_MagicSkills},
    {&Shell::buttonEvents, Layout_Name::Common_Events},
    {&Shell::buttonMessages, Layout_Name::Common_Messages},
    {&Shell::buttonAchievements, Layout_Name::Common_Achievements},
};

// Relies on the order of Layout_Name: whatever is declared from Common_PlayerSettings through
// Common_Achievements counts, so moving or inserting an enumerator there changes which screens
// keep the top panel.
bool KeepsOnlyTheTop(Layout_Name layout) {
  return layout >= Layout_Name::Common_PlayerSettings && layout <= Layout_Name::Common_Achievements;
}

}  // namespace

Shell::Shell(Layout_Name navigatorLayout, Layout_Name homeLayout) : _homeLayout(homeLayout) {
  ownLayout = navigatorLayout;
}

void Shell::OnBind() {
  PanelController::OnBind();
  BindLayouts();
  // A pointer to a virtual member calls the override, so MenuShell's versions of these handlers
  // run without subscriptions of their own. A handler added here also has to be removed in
  // OnUnbind.
  ModelBody_Player::Body().LoadEvent += {this, &Shell::OnLoadPlayer};
  ModelBody_Player::Body().UnloadEvent += {this, &Shell::OnUnloadPlayer};
  ModelBody_Game::Body().LoadEvent += {this, &Shell::OnLoadGame};
  ModelBody_Game::Body().UnloadEvent += {this, &Shell::OnUnloadGame};
  ModelBody_Faction::Body().LoadEvent += {this, &Shell::OnLoadFaction};
  ModelBody_Faction::Body().UnloadEvent += {this, &Shell::OnUnloadFaction};
  IService_Firebase::Instance().OnChangeUserState += {this, &Shell::OnChangeFirebaseUserState};

  for (const ScreenButton& each : kScreenButtons) {
    Fenwar2::SetDelegate(this->*each.button, [layout = each.layout] { Manager_Layouts::Instance().Show(layout); });
  }
  SetDelegate(buttonPrev, &Shell::OnClickButtonPrev);
  SetDelegate(buttonPlay, &Shell::OnClickButtonPlay);
  SetDelegate(buttonNext, &Shell::OnClickButtonNext);
}

void Shell::OnUnbind() {
  UnbindLayouts();
  ModelBody_Player::Body().LoadEvent -= {this, &Shell::OnLoadPlayer};
  ModelBody_Player::Body().UnloadEvent -= {this, &Shell::OnUnloadPlayer};
  ModelBody_Game::Body().LoadEvent -= {this, &Shell::OnLoadGame};
  ModelBody_Game::Body().UnloadEvent -= {this, &Shell::OnUnloadGame};
  ModelBody_Faction::Body().LoadEvent -= {this, &Shell::OnLoadFaction};
  ModelBody_Faction::Body().UnloadEvent -= {this, &Shell::OnUnloadFaction};
  IService_Firebase::Instance().OnChangeUserState -= {this, &Shell::OnChangeFirebaseUserState};

  for (const ScreenButton& each : kScreenButtons) DelDelegate(this->*each.button);
  for (const auto& button : {buttonPrev, buttonPlay, buttonNext}) DelDelegate(button);
  PanelController::OnUnbind();
}

bool Shell::HidesEntirelyFor(Layout_Name layout) const {
  return layout == Layout_Name::Common_Credits || layout == Layout_Name::Common_DialogBox;
}

void Shell::OnHide(Layout_Name layout, const std::string& /*args*/) {
  // Tested first, so an override of HidesEntirelyFor wins over the range test. A layout that
  // matches neither leaves the panels as they are.
  if (HidesEntirelyFor(layout)) {
    ReportDelay(HideAllPanels());
  } else if (KeepsOnlyTheTop(layout)) {
    ReportDelay(HidePanel("Panel_Bottom"));
  }
}

void Shell::OnShow(Layout_Name layout, const std::string& /*args*/) {
  // A sheet leaves the shell as it was, but a dialog over the sheet took the top away, and the sheet needs its wallet.
  if (KeepsOnlyTheTop(layout) || IsSheet(layout)) {
    ReportDelay(ShowPanel("Panel_Top"));
  } else if (layout != Layout_Name::Undefine && (layout == ownLayout || layout == _homeLayout)) {
    // The condition rules out Undefine because _homeLayout holds it when a shell has no home;
    // otherwise a change to Undefine would match and bring up both panels.
    ReportDelay(ShowAllPanels());
  }
}

void Shell::OnLoadPlayer() { _headPlayer = ModelBody_Player::Head(); }

void Shell::OnUnloadPlayer() { _headPlayer.reset(); }

void Shell::OnLoadGame() {
  _headGame = ModelBody_Game::Head();
  ModelHead_Game& game = *_headGame;
  // Credits and debits both affect what the wallet shows, so the four fields share one handler.
  // OnUnloadGame has to name the same four.
  for (VeskFieldInt* field : {&game.creditCoins, &game.debitCoins, &game.creditStars, &game.debitStars}) {
    field->ChangeEvent += {this, &Shell::OnChangeGameCash};
  }
  game.onHeldCoins += {this, &Shell::ShowWallet};
}

void Shell::OnUnloadGame() {
  // Emptying the member first makes ShowWallet return early from here on, while the local pointer
  // keeps the head alive until its events are released. With no game loaded there is nothing to
  // release.
  const auto game = std::exchange(_headGame, nullptr);
  if (!game) return;
  for (VeskFieldInt* field : {&game->creditCoins, &game->debitCoins, &game->creditStars, &game->debitStars}) {
    field->ChangeEvent -= {this, &Shell::OnChangeGameCash};
  }
  game->onHeldCoins -= {this, &Shell::ShowWallet};
}

// The caption shows both currencies, so the single changed value is ignored and both totals are
// read afresh.
void Shell::OnChangeGameCash(IModel& /*owner*/, int /*value*/) { ShowWallet(); }

void Shell::ShowWallet() {
  if (!buttonWallet || !_headGame) return;
  buttonWallet->SetLabelCaptionText(
      VeskTools::TryFormat("{0}[Currency_Coins]\n{1}[Currency_Stars]", _headGame->CashCoins(), _headGame->CashStars()));
}

void Shell::OnLoadFaction() {
  // Set before the events are hooked, since both handlers dereference _headFaction without a
  // check.
  _headFaction = ModelBody_Faction::Head();
  _headFaction->level.ChangeEvent += {this, &Shell::OnChangeFactionLevel};
  _headFaction->exp.ChangeEvent += {this, &Shell::OnChangeFactionExp};
  SetText(labelFactionSettings,
          Format("[Faction_{0}]{1}[Faction_{0}]", _headFaction->Name(), _headFaction->HeaderText));
}

void Shell::OnUnloadFaction() {
  const auto faction = std::exchange(_headFaction, nullptr);
  if (!faction) return;
  faction->level.ChangeEvent -= {this, &Shell::OnChangeFactionLevel};
  faction->exp.ChangeEvent -= {this, &Shell::OnChangeFactionExp};
}

void Shell::OnChangeFactionLevel(IModel& owner, int level) {
  // The progress bar is computed from the level, so a new level also redraws the experience
  // display, using the current experience.
  OnChangeFactionExp(owner, _headFaction->exp.Value());
  SetText(labelFactionLevel, _headFaction->IsStarted() ? Format(Localized("Format_Shell_Level"), level) : "-");
}

void Shell::OnChangeFactionExp(IModel& /*owner*/, int exp) {
  const ModelHead_Faction& faction = *_headFaction;
  const bool started = faction.IsStarted();
  SetText(labelFactionXP, started ? Format(Localized("Format_Shell_Experience"), exp, faction.NextTargetExp()) : "-/-");
  // A faction that hasn't started gets an empty bar and dashes, whatever its stored experience.
  SetValue(progressBarFactionXP, started ? faction.GetProgressLevel(faction.level.Value()) : 0);
}

void Shell::OnChangeFirebaseUserState() {
  if (!buttonPlayerSettings) return;
  const IService_Firebase& account = IService_Firebase::Instance();
  buttonPlayerSettings->SetLabelCaptionText(account.IsLinked()
                                                ? account.UserDisplayName()
                                                : Format("[ff8080]{0}[-]", Localized("String_Common_YouAreNotLinked")));
}

void MenuShell::OnLoad() {
  Shell::OnLoad();
  audioSourceMusic = Owner().Get<AudioSource>();
  // OnChangeSoundVolume sets the listener's volume, which would otherwise scale the music too.
  // With sound at 0.5 and music at 0.8, the music stays at 0.8.
  if (audioSourceMusic) audioSourceMusic->ignoreListenerVolume = true;
}

void MenuShell::OnLoadPlayer() {
  Shell::OnLoadPlayer();
  _headPlayer->soundVolume.ChangeEvent += {this, &MenuShell::OnChangeSoundVolume};
  _headPlayer->musicVolume.ChangeEvent += {this, &MenuShell::OnChangeMusicVolume};
}

void MenuShell::OnUnloadPlayer() {
  // These are unhooked before the base resets _headPlayer, as afterwards there would be no head to
  // unhook from. The check covers an unload with no player loaded.
  if (_headPlayer) {
    _headPlayer->soundVolume.ChangeEvent -= {this, &MenuShell::OnChangeSoundVolume};
    _headPlayer->musicVolume.ChangeEvent -= {this, &MenuShell::OnChangeMusicVolume};
  }
  Shell::OnUnloadPlayer();
}

void MenuShell::OnChangeSoundVolume(IModel& /*owner*/, float volume) { AudioListener::volume = volume; }

void MenuShell::OnChangeMusicVolume(IModel& /*owner*/, float volume) {
  if (audioSourceMusic) audioSourceMusic->volume = volume;
}

void MenuShell::OnLoadFaction() {
  Shell::OnLoadFaction();
  if (!audioSourceMusic) return;
  // The old clip is unloaded while the source still points at it, since its name is read from
  // there. Play comes last so that it starts the new clip.
  if (audioSourceMusic->clip) Resources::Unload<AudioClip>(audioSourceMusic->clip->name);
  audioSourceMusic->clip = Resources::Load<AudioClip>("Music/Faction_UI_Theme" + _headFaction->Name());
  audioSourceMusic->Play();
}

}  // namespace Kelvane::Fenwar2
