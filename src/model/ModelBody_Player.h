// The current player's games.
#pragma once

#include "framework/model/ModelBody.h"
#include "model/ModelHead_Game.h"
#include "model/ModelHead_Player.h"

namespace Kelvane::Vesk {

class ModelBody_Player final : public ModelBody<ModelBody_Player, ModelHead_Player> {
 public:
  // A record is found as a shared pointer, which is empty when there is none of that name.
  [[nodiscard]] const Records<ModelHead_Game>& Games() const { return _games.All(); }
  [[nodiscard]] auto GetGameByName(std::string_view name) const { return _games.Find(name); }
  /// Else the game that the data names for a new save, if any.
  [[nodiscard]] auto CurrentGame() const { return _games.FindCurrent(currentGameName, DefaultName("CurrentGameName")); }

  VeskFieldString currentGameName;

 protected:
  void Parse(const Json& node) override;
  void OnLoad() override;
  void OnUnload() override;

 private:
  RecordTable<ModelHead_Game> _games;
};

}  // namespace Kelvane::Vesk
