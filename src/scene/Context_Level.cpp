#include "scene/Context_Level.h"

#include "engine/ModelBody_Level.h"
#include "framework/lifecycle/Manager_Scenes.h"
#include "handlers/FreeSpin.h"
#include "handlers/ModelHandlers.h"
#include "model/ModelBody_Campaign.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/TextTable.h"
#include "screens/Dialogs.h"
#include "screens/Manager_Layouts.h"
#include "screens/Scene_Name.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Battle = Zelt::ModelBody_Level;

// Developer keys, by player ID and by time scale.
constexpr Key kToggleComputerKeys[] = {Key::T, Key::Q, Key::W, Key::E, Key::R};
constexpr Key kBecomeHumanKeys[] = {Key::G, Key::A, Key::S, Key::D, Key::F};
constexpr Key kTimeScaleKeys[] = {Key::Z, Key::X, Key::C, Key::V};

void LoadScene(const char* name) { Vesk::Manager_Scenes::Instance().LoadScene(name); }

void ReturnToMap(DialogButton /*button*/) { LoadScene(kSceneCampaign); }

}  // namespace

void Context_Level::OnLoad() {
  Context_Common::OnLoad();
  Display::neverSleep = true;
  // At once, or this scene's panels would first set themselves up for the battle before.
  Battle::Body().Unload();
  ModelHandler_Application::Instance().NeedLoad = true;
  ModelHandler_Player::Instance().NeedLoad = true;
  ModelHandler_Game::Instance().NeedLoad = true;
  ModelHandler_Faction::Instance().NeedLoad = true;
  ModelHandler_Campaign::Instance().NeedLoad = true;
  ModelHandler_Level::Instance().NeedLoad = true;
}

void Context_Level::OnInit() {
  Context_Common::OnInit();
  Manager_Layouts::Instance().MainLayout = Layout_Name::Singleplayer_Level_Battle;
  Manager_Layouts::Instance().Show(Layout_Name::Singleplayer_Level_Briefing, "deeplink_args");
  StartRoutine(WatchForRefusal());
}

void Context_Level::OnBind() {
  Context_Common::OnBind();
  Manager_Layouts::onShow += {this, &Context_Level::OnShowLayout};
}

void Context_Level::OnUnbind() {
  Manager_Layouts::onShow -= {this, &Context_Level::OnShowLayout};
  Context_Common::OnUnbind();
}

// Only the first time: the spin that this battle's victory earns must outlast a return to its layout.
void Context_Level::OnShowLayout(Layout_Name layout, const std::string& /*args*/) {
  if (layout != Layout_Name::Singleplayer_Level_Battle || std::exchange(_hasBattleBegun, true)) return;
  FreeSpin::Forfeit();
}

Routine Context_Level::WatchForRefusal() {
  co_await Until{[] { return !ModelHandler_Level::Instance().NeedLoad; }};
  const Battle& battle = Battle::Body();
  if (battle.IsLoaded() && !battle.IsRefused()) co_return;
  // A level that was refused has logged its own reason.
  if (!battle.IsLoaded()) {
    Log::Error("The campaign has no level \"{}\" open, nor a default one",
               Vesk::ModelBody_Campaign::Body().currentLevelName.Value());
  }
  // Should another question push this one aside, its way back is the briefing, as the notice's is.
  AskPlayer({ui::Localize("String_Dialogs_Header_LevelRefused"), ui::Localize("String_Dialogs_Message_LevelRefused"),
             "Icon_Common_Warning", Layout_Name::Singleplayer_Level_Briefing, &ReturnToMap, /*isNotice=*/true});
  // A level that can't be played has nothing to brief on, so whichever question is answered last leads on to the map.
  co_await Until{[] { return Manager_Layouts::Instance().NextLayout() == Layout_Name::Singleplayer_Level_Briefing; }};
  ReturnToMap(DialogButton::Accept);
}

void Context_Level::UpdateInputTest() {
  Context_Common::UpdateInputTest();
  Battle& battle = Battle::Body();
  if (!battle.IsLoaded()) return;
  if (Input::WasPressed(Key::Digit1)) Manager_Layouts::Instance().Show(Layout_Name::Singleplayer_Level_Tutorial);
  for (int id = 0; id < Battle::maxPlayers; ++id) {
    if (Input::WasPressed(kToggleComputerKeys[id])) battle.Player(id).AI = !battle.Player(id).AI;
    if (Input::WasPressed(kBecomeHumanKeys[id])) battle.humanID = id;
  }
  if (Input::WasPressed(Key::P)) battle.EndWithVictory();
  if (Input::WasPressed(Key::LeftBracket)) battle.EndWithDraw();
  if (Input::WasPressed(Key::RightBracket)) battle.EndWithDefeat();
  if (Input::WasPressed(Key::Home)) {
    Vesk::ModelBody_Campaign::Body().currentLevelName.SetValue(battle.HostName());
    LoadScene(kSceneLevel);
  }
  if (Input::WasPressed(Key::End)) LoadScene(kSceneCampaign);
  for (size_t index = 0; index < std::size(kTimeScaleKeys); ++index) {
    if (Input::WasPressed(kTimeScaleKeys[index])) Clock::timeScale = static_cast<float>(index + 1);
  }
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
