/*
 * Fills challenge and tournament records from JSON and builds the texts that a challenge shows.
 * Loading a challenge flattens its nested objects into plain fields, then derives the short names
 * and the direction from them. The text methods read those fields and look up their format at each
 * call, so they need a loaded record.
 */
#include "model/Contests.h"

#include "framework/util/VeskTools.h"
#include "services/IService_Firebase.h"

namespace Kelvane::Vesk {

std::string ModelFoot_Challenge::HeaderText() const {
  const std::string format = Localized("Challenge_Header_" + challengeShortCode);
  // The format gets an argument only when the challenge has a partition.
  return partition.empty() ? VeskTools::TryFormat(format) : VeskTools::TryFormat(format, partition);
}

std::string ModelFoot_Challenge::DescriptionText() const {
  // Translations depend on this argument order: both names first, then both values, the challenger
  // ahead each time.
  return VeskTools::TryFormat(Localized("Challenge_Description_" + challengeShortCode), challengerShortName,
                              challengedShortName, challengerValue, challengedValue);
}

void ModelFoot_Challenge::OnLoad(IModelHost* parent, const Json& node) {
  ModelFoot::OnLoad(parent, node);
  node.Read("challengeId", challengeID);
  node.Read("shortCode", challengeShortCode);
  node.Read("state", state);
  node.Read("endDate", endDate);

  const Json& challenger = node["challenger"];
  challenger.Read("id", challengerID);
  challenger.Read("name", challengerName);
  // The challenged side is an array, of which only the first entry is used.
  const Json& challenged = node["challenged"][std::size_t{0}];
  challenged.Read("id", challengedID);
  challenged.Read("name", challengedName);
  const Json& scores = node["scriptData"];
  scores.Read("ChallengerValue", challengerValue);
  scores.Read("ChallengedValue", challengedValue);
  scores.Read("Partition", partition);

  challengerShortName = VeskTools::PlayerFullNameToShortName(challengerName);
  challengedShortName = VeskTools::PlayerFullNameToShortName(challengedName);
  // Decided once, at load: a later change of the signed-in user doesn't update it.
  incoming = IService_Firebase::Instance().UserId() == challengedID;
}

void ModelFoot_Tournament::OnLoad(IModelHost* parent, const Json& node) {
  ModelFoot::OnLoad(parent, node);
  node.Read("Type", tournamentType);
  node.Read("State", tournamentState);
  node.Read("StartDate", startDate);
  node.Read("EndDate", endDate);
  node.Read("ExpiryDate", expiryDate);
}

}  // namespace Kelvane::Vesk
