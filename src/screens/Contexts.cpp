#include "screens/Contexts.h"

#include "handlers/Manager_Prefs.h"
#include "handlers/ModelHandlers.h"
#include "handlers/ServiceHandlers.h"
#include "model/Common.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "screens/Manager_Layouts.h"
#include "screens/PanelController_DialogBox.h"
#include "screens/StandInScreen.h"
#include "services/IService_AppleGameCenter.h"
#include "services/IService_Facebook.h"
#include "services/IService_GooglePlayGames.h"
#include "services/IService_GoogleSignIn.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

constexpr int kFrameRate = 30;

void RequestModels(bool withCampaign) {
  ModelHandler_Application::Instance().NeedLoad = true;
  ModelHandler_Player::Instance().NeedLoad = true;
  ModelHandler_Game::Instance().NeedLoad = true;
  ModelHandler_Faction::Instance().NeedLoad = true;
  auto& campaign = ModelHandler_Campaign::Instance();
  (withCampaign ? campaign.NeedLoad : campaign.NeedUnload) = true;
  ModelHandler_Level::Instance().NeedUnload = true;
}

void ShowHome(Layout_Name layout) {
  Manager_Layouts::Instance().MainLayout = layout;
  Manager_Layouts::Instance().Show(layout, "deeplink_args");
}

// The way back is where the player was: the layout that a running switch was taking him to, the current one otherwise.
// The dialog box must never be its own way back, so a question that replaces another inherits its return layout.
Layout_Name LayoutToReturnTo() {
  const Manager_Layouts& layouts = Manager_Layouts::Instance();
  if (IsQuestionOpen()) return static_cast<Layout_Name>(ModelBody_Dialogs::Instance().nextLayout);
  return layouts.NextLayout() != Layout_Name::Undefine ? layouts.NextLayout() : layouts.CurrLayout();
}

void QuitOnAccept(DialogButton button) {
  if (button == DialogButton::Accept) Application::Quit();
}

// The request still holds the exit question's answer until the player has answered it or another question has taken
// its place.
PanelController_DialogBox* ShownExitQuestion() {
  if (!IsQuestionOpen() || ModelBody_Dialogs::Instance().onButton != Delegate<DialogButton>(&QuitOnAccept))
    return nullptr;
  return World::FindActive<PanelController_DialogBox>();
}

}  // namespace

std::string Context_Common::ReadVersion() {
  const auto version = Resources::Load<TextResource>("Version");
  return version && version->fault.empty() ? std::string(Text::Trim(version->text)) : "0.0.0.0";
}

void Context_Common::OnLoad() {
  Context::OnLoad();
  Application::targetFrameRate = kFrameRate;
  Display::neverSleep = false;
  Version = ReadVersion();
  Manager_Prefs::Instance();
  RequestServicesInit();
}

void Context_Common::OnFrame() {
  Context::OnFrame();
  // Until the scene's first switch has made its layout current, the way back would be a layout of the scene before.
  const Manager_Layouts& layouts = Manager_Layouts::Instance();
  _hasOwnLayout =
      _hasOwnLayout || layouts.NextLayout() == layouts.CurrLayout() || layouts.NextLayout() == Layout_Name::Undefine;
  if (!_hasOwnLayout || !Input::WasPressed(Key::Escape)) return;
  // An outside service's own screen would take the key. The question would only open unseen beneath its stand-in.
  if (auto* sheet = World::FindActive<StandInScreen>()) return sheet->Close(false);
  // As on any desktop, the key dismisses the dialog: here by the answer No.
  if (auto* box = ShownExitQuestion()) return box->OnClickButtonReject();
  AskPlayer({Localized("String_Dialogs_Header_GameExit"), Localized("String_Dialogs_Message_GameExit"),
             "Icon_Common_Logout_1", LayoutToReturnTo(), &QuitOnAccept});
}

void Context_Player::OnLoad() {
  Context_Common::OnLoad();
  RequestModels(false);
}

void Context_Game::OnLoad() {
  Context_Common::OnLoad();
  RequestModels(false);
}

void Context_Game::OnInit() {
  Context_Common::OnInit();
  ShowHome(Layout_Name::Singleplayer_Game_Factions);
}

void Context_Campaign::OnLoad() {
  Context_Common::OnLoad();
  RequestModels(true);
}

void Context_Campaign::OnInit() {
  Context_Common::OnInit();
  ShowHome(Layout_Name::Singleplayer_Campaign_Levels);
}

void Context_Campaign::OnButtonFacebook(DialogButton button) {
  if (button == DialogButton::Connect) IService_Facebook::Instance().Authenticate();
}

void Context_Campaign::OnButtonGoogle(DialogButton button) {
  if (button == DialogButton::Connect) IService_GoogleSignIn::Instance().SignIn();
}

void Context_Campaign::OnButtonGameCenter(DialogButton button) {
  if (button == DialogButton::Connect) IService_AppleGameCenter::Instance().SignIn();
}

void Context_Campaign::OnButtonPlayGames(DialogButton button) {
  if (button == DialogButton::Connect) IService_GooglePlayGames::Instance().SignIn();
}

}  // namespace Kelvane::Fenwar2
