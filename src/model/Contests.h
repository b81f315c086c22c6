// Challenges between two players, and tournaments.
#pragma once

#include "model/Common.h"

namespace Kelvane::Vesk {

// One challenge as the signed-in player sees it. The fields are plain members filled by OnLoad,
// not persistent fields, so changing them saves nothing.
class ModelFoot_Challenge final : public ModelFoot<ModelFoot_Challenge> {
 public:
  // The short code alone may repeat, so the id is appended: "Race" and "17" give "Race-17". Both
  // parts come from OnLoad, and the name is complete only after it.
  [[nodiscard]] std::string Name() const override { return challengeShortCode + "-" + challengeID; }
  [[nodiscard]] std::string HeaderText() const;
  [[nodiscard]] std::string DescriptionText() const;
  [[nodiscard]] std::string IconSpriteName() const { return incoming ? "Icon_Looser" : "Icon_Winner"; }

  std::string challengeID;
  std::string challengeShortCode;
  // The short name is derived from the full one during OnLoad and doesn't follow later changes to
  // it.
  std::string challengerID, challengerName, challengerShortName;
  int challengerValue = 0;
  std::string challengedID, challengedName, challengedShortName;
  int challengedValue = 0;
  std::string endDate;
  std::string state;
  std::string partition;
  /// The signed-in player is the one challenged.
  bool incoming = false;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;
};

class ModelFoot_Tournament final : public ModelFoot<ModelFoot_Tournament> {
 public:
  enum class TournamentType { Tutorial, Daily, Seasonal, Tournament };
  enum class TournamentState { Waiting, Running, Complete, Expired };

  /// These two are text keys.
  [[nodiscard]] std::string HeaderText() const { return "Tournament_Header_" + tournamentType; }
  // Unlike the challenge's texts, this still has to be passed through Localized.
  [[nodiscard]] std::string DescriptionText() const { return "Tournament_Description_" + tournamentType; }
  [[nodiscard]] std::string IconName() const { return "Icon_Yellow_Message"; }

  // Held as the data's text rather than as a TournamentType, since it completes the text keys:
  // "Daily" gives "Tournament_Header_Daily".
  std::string tournamentType;
  std::string tournamentState;
  std::string startDate;
  std::string endDate;
  std::string expiryDate;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;
};

}  // namespace Kelvane::Vesk
