/*
 * Copies the service settings from the data and takes the players' records through loading and
 * unloading. Parse has to run before OnLoad, which opens currentPlayerName with the default that
 * Parse read.
 */
#include "model/ModelRoot_Application.h"

#include "framework/model/ModelFoot_Event.h"

namespace Kelvane::Vesk {

void ModelRoot_Application::Parse(const Json& node) {
  node.Read("FacebookAppId", FacebookAppId);
  node.Read("FacebookClientToken", FacebookClientToken);
  node.Read("FirebaseDatabaseUrl", FirebaseDatabaseUrl);
  node.Read("GoogleWebClientId", GoogleWebClientId);
  node.Read("IronSourceAppKey", IronSourceAppKey);
  node.Read("FyberAppID", FyberAppID);
  node.Read("FyberSecurityToken", FyberSecurityToken);
  // Kept apart from the field of the same name, since CurrentUser falls back on it.
  node.Read("CurrentPlayerName", _defaultPlayerName);
  _players.Parse(*this, node);
}

void ModelRoot_Application::OnLoad() {
  OpenField(currentPlayerName, "CurrentPlayerName", _defaultPlayerName);
  ModelFoot_Event::SetLocalizer(Localized);
}

void ModelRoot_Application::OnUnload() {
  _players.Unload();
  ModelRoot::OnUnload();
}

}  // namespace Kelvane::Vesk
