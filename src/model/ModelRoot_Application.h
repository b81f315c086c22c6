// The root of the game's data: the settings of the outside services, and the players.
#pragma once

#include "framework/model/ModelRoot.h"
#include "model/ModelHead_Player.h"

namespace Kelvane::Vesk {

class ModelRoot_Application final : public ModelRoot<ModelRoot_Application> {
 public:
  /// The record that currentPlayerName names, else the one that the data names for a new save, if any.
  [[nodiscard]] std::shared_ptr<ModelHead_Player> CurrentUser() const {
    return _players.FindCurrent(currentPlayerName, _defaultPlayerName);
  }
  [[nodiscard]] const Records<ModelHead_Player>& Players() const { return _players.All(); }
  [[nodiscard]] std::shared_ptr<ModelHead_Player> GetPlayerrByName(std::string_view name) const {
    return _players.Find(name);
  }

  std::string FacebookAppId = "Default";
  std::string FacebookClientToken = "Default";
  std::string FirebaseDatabaseUrl = "Default";
  std::string GoogleWebClientId = "Default";
  std::string IronSourceAppKey = "Default";
  std::string FyberAppID = "Default";
  std::string FyberSecurityToken = "Default";

  VeskFieldString currentPlayerName;

 protected:
  void Parse(const Json& node) override;
  void OnLoad() override;
  void OnUnload() override;

 private:
  std::string _defaultPlayerName = "Default";
  RecordTable<ModelHead_Player> _players;
};

}  // namespace Kelvane::Vesk
