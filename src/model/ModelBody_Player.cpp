/*
 * Loads and unloads the current player's table of games, opens the field that selects one, and
 * refreshes the header and description formats that game records share.
 */
#include "model/ModelBody_Player.h"

namespace Kelvane::Vesk {

void ModelBody_Player::Parse(const Json& node) {
  ModelBody::Parse(node);
  _games.Parse(*this, node);
}

void ModelBody_Player::OnLoad() {
  ModelBody::OnLoad();
  OpenName(currentGameName, "CurrentGameName");
  ModelHead_Game::Format_Game_Header = Localized("Format_Game_Header");
  ModelHead_Game::Format_Game_Description = Localized("Format_Game_Description");
}

void ModelBody_Player::OnUnload() {
  _games.Unload();
  ModelBody::OnUnload();
}

}  // namespace Kelvane::Vesk
