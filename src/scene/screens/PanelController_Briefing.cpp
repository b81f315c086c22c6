/*
 * Fills the briefing when the level has loaded, and leads on to the battle or back to the
 * campaign. OnLoad registers two videos and listens for the level; OnLoadedLevel then writes the
 * texts and asks for a hint. The video buttons only start a video: the energy is filled by the
 * grants handed to Offer, which the base class calls when the reward comes in.
 */
#include "scene/screens/PanelController_Briefing.h"

#include "framework/lifecycle/Manager_Scenes.h"
#include "framework/util/VeskTools.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Game.h"
#include "platform/ui/TextTable.h"
#include "screens/Scene_Name.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Self = PanelController_Briefing;

/// The hints about the videos come round again after this many victories.
constexpr int kHintCycle = 5;

void ShowOffer(Item_SmartButton* button, std::string_view key) {
  if (button) button->SetLabelCaptionText(VeskTools::TryFormat("{0}\n+100%", ui::Localize(key)));
}

}  // namespace

PanelController_Briefing::PanelController_Briefing()
    : LevelScreen(Layout_Name::Singleplayer_Level_Briefing, {.show = Event_Name::Level_Briefing_Show,
                                                             .prev = Event_Name::Level_Briefing_Quit,
                                                             .next = Event_Name::Level_Briefing_Continue}) {}

void PanelController_Briefing::OnLoad() {
  LevelScreen::OnLoad();
  SetDelegate(buttonAdBonusExtraEnergy, &Self::AdBonusExtraEnergy);
  SetDelegate(buttonAdBonusMagicEnergy, &Self::AdBonusMagicEnergy);
  // The base class keeps the address of the button's handle, so the handle must stay a member that
  // lives as long as the screen.
  Offer({&buttonAdBonusExtraEnergy,
         AdPlacement_Name::LVL_Briefing_ExtraEnergy,
         Event_Name::Level_Briefing_AdBonusExtraEnergy,
         {this, &Self::FillExtraEnergy}});
  Offer({&buttonAdBonusMagicEnergy,
         AdPlacement_Name::LVL_Briefing_MagicEnergy,
         Event_Name::Level_Briefing_AdBonusMagicEnergy,
         {this, &Self::FillMagicEnergy}});
  _level.LoadEvent += {this, &Self::OnLoadedLevel};
}

void PanelController_Briefing::OnUnload() {
  // Stops listening before the base class unloads, in the reverse order of OnLoad.
  _level.LoadEvent -= {this, &Self::OnLoadedLevel};
  LevelScreen::OnUnload();
}

void PanelController_Briefing::OnClickButtonPrev() { Vesk::Manager_Scenes::Instance().LoadScene(kSceneCampaign); }

void PanelController_Briefing::OnClickButtonNext() {
  // Until the level is loaded and accepted a click leads nowhere, though the base class has
  // already sent its event.
  if (_level.IsLoaded() && !_level.IsRefused())
    Manager_Layouts::Instance().Show(Layout_Name::Singleplayer_Level_Battle);
}

void PanelController_Briefing::OnLoadedLevel() {
  // A refused level gets no texts, no reward and no hint.
  if (_level.IsRefused()) return;
  const auto& record = *_level.Head();
  SetText(labelHeader, ui::Localize("String_Level_Header_" + record.Name()));
  SetText(labelDescription, ui::Localize("String_Level_Description_" + record.Name()));
  ShowOffer(buttonAdBonusExtraEnergy, "String_Common_AdBonusExtraEnergy");
  ShowOffer(buttonAdBonusMagicEnergy, "String_Common_AdBonusMagicEnergy");
  SetText(labelReward, CashText(record.GetVictoryRewardCoins(), record.GetVictoryRewardStars()));
  RequestHint();
}

void PanelController_Briefing::RequestHint() const {
  auto& game = Vesk::ModelBody_Game::Body();
  // A level whose name starts with 0 gets the colour hint each time and stays out of the cycle
  // below.
  const bool isTeachingLevel = _level.Head()->Name().starts_with('0');
  if (isTeachingLevel) return game.RequestMessage("DontForgetFactionColor");
  // With 5 finished levels the turn is 0 and the hint is about extra energy, with 6 it is 1 and
  // about magic energy, and with 7 to 9 there is none.
  const int turn = Vesk::ModelBody_Campaign::Body().GetLevelFinishedCount() % kHintCycle;
  if (turn == 0) game.RequestMessage("AdBonusExtraEnergy");
  if (turn == 1) game.RequestMessage("AdBonusMagicEnergy");
}

void PanelController_Briefing::AdBonusExtraEnergy() { ShowVideo(AdPlacement_Name::LVL_Briefing_ExtraEnergy); }

void PanelController_Briefing::AdBonusMagicEnergy() { ShowVideo(AdPlacement_Name::LVL_Briefing_MagicEnergy); }

void PanelController_Briefing::FillExtraEnergy() {
  // 1 is a full bar and lies above all three skill prices.
  if (_level.IsLoaded()) _level.humanPlayer().extraSkillEnergy = 1;
}

void PanelController_Briefing::FillMagicEnergy() {
  if (_level.IsLoaded()) _level.humanPlayer().magicSkillEnergy = 1;
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
