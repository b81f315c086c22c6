/*
 * Moves the player across a campaign's map: a won level opens its neighbours, and the easiest of
 * those not yet won becomes current. A level counts as won here as soon as its state reaches
 * kStarted. The level's state must be raised before UpdateLevelsProgress runs, because the count
 * that finishes the campaign reads it. Scores and times are summed over won levels only.
 */
#include "model/ModelBody_Campaign.h"

#include <algorithm>

namespace Kelvane::Vesk {

// A linear search; the first level wins if an id is repeated, and an unknown id gives null, which
// UpdateLevelsProgress skips.
std::shared_ptr<ModelHead_Level> ModelBody_Campaign::GetLevelByID(int id) const {
  const auto found = std::ranges::find(Levels(), id, &ModelHead_Level::id);
  return found == Levels().end() ? nullptr : *found;
}

void ModelBody_Campaign::UpdateLevelsProgress() {
  const auto current = CurrentLevel();
  if (!current) return;

  std::shared_ptr<ModelHead_Level> easiest;
  for (const int id : current->neighbors) {
    const auto neighbor = GetLevelByID(id);
    if (!neighbor || neighbor->IsStarted()) continue;
    // Opening must go with selecting, because CurrentLevel turns down a level that isn't open.
    if (!neighbor->IsOpened()) neighbor->state.MaxValue(Progress::kOpened);
    // The comparison is strict, so the earlier neighbour wins a tie: skills 5, 3, 3 select the
    // second.
    if (!easiest || neighbor->enemy0Skill < easiest->enemy0Skill) easiest = neighbor;
  }
  // With every neighbour won, the current level stays selected.
  currentLevelName.SetValue((easiest ? easiest : current)->Name());

  // An empty map can't finish the campaign through 0 == 0, since it has no current level and has
  // returned above.
  if (GetLevelFinishedCount() == std::ssize(Levels())) {
    Head()->state.MaxValue(static_cast<int>(ModelHead_Campaign::StateType::Finished));
  }
}

int ModelBody_Campaign::GetLevelFinishedCount() const {
  return static_cast<int>(std::ranges::count_if(Levels(), [](const auto& level) { return level->IsStarted(); }));
}

// A level that was just won for the first time may still hold an extreme default, so the sum saturates.
int ModelBody_Campaign::SumOverWonLevels(VeskFieldInt ModelHead_Level::*field) const {
  double sum = 0.0;
  for (const auto& level : Levels()) {
    if (level->IsStarted()) sum += ((*level).*field).Value();
  }
  return ToInt(sum);
}

void ModelBody_Campaign::Parse(const Json& node) {
  ModelBody::Parse(node);
  // The last resource decides these two, also by leaving them out.
  Postfix = node["Postfix"].AsString();
  Size = PointOr(node["Size"], {1.0f, 1.0f});
  _levels.Parse(*this, node);
}

void ModelBody_Campaign::OnLoad() {
  ModelBody::OnLoad();
  OpenName(currentLevelName, "CurrentLevelName");
  ModelHead_Level::LookUpSharedTexts();
}

void ModelBody_Campaign::OnUnload() {
  _levels.Unload();
  ModelBody::OnUnload();
}

}  // namespace Kelvane::Vesk
