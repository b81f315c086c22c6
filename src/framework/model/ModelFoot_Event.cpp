/*
 * Turns the clauses of an event record into targets and changes, and runs them against the stored
 * values. OnLoad makes each key absolute by the host's path. Update subscribes the targets, whose
 * Compare keeps a done flag up to date, and calls Complete when a running event's flags satisfy
 * _all. The state is a stored field too, so an event saved as completed is not run again after the
 * next load.
 */
#include "framework/model/ModelFoot_Event.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/model/IModelHost.h"
#include "platform/core/Immortal.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace Kelvane::Vesk {

namespace {

// Type, key, operator and value, in that order, as in ["Completed", "Level", ">=", 2].
constexpr std::size_t kClauseSize = 4;
/// Every key begins so, which tells the player nothing.
constexpr std::string_view kCommonPath = "Application<Default>:Player<Default>:Game<Default>:";

struct Localizer {
  std::function<std::string(const std::string&)> localize = [](const std::string& key) { return key; };
};

/// Nothing for a key that climbs past the root.
std::optional<std::string> Resolve(std::string_view hostPath, std::string_view key) {
  for (; key.starts_with('^'); key.remove_prefix(1)) {
    // A host path ends in a colon, which is left out of the search so that the one before it is
    // found. From "Game<A>:Faction<B>:", the key "^Level" gives "Game<A>:Level". A path of one
    // part has no earlier colon, so climbing from it fails.
    const std::size_t parentEnd = hostPath.substr(0, hostPath.size() - 1).rfind(':');
    if (parentEnd == std::string_view::npos) return std::nullopt;
    hostPath = hostPath.substr(0, parentEnd + 1);
  }
  return std::string(hostPath).append(key);
}

/// "Faction<Druids>" in words.
std::string DescribeOwner(std::string_view part, std::size_t bracket) {
  const std::string_view kind = part.substr(0, bracket);
  // The 2 stands for both brackets: in "Faction<Druids>" the bracket is at 7 and the length is 15,
  // which leaves 15 - 7 - 2 = 6 characters, "Druids".
  const std::string_view name = part.substr(bracket + 1, part.size() - bracket - 2);
  const auto& localize = Immortal<Localizer>().localize;
  return fmt::format("{}: {}", localize(fmt::format("String_Common_{}", kind)),
                     localize(fmt::format("String_{}_Header_{}", kind, name)));
}

/// Tasks ask for levels only, so no other field has a text.
std::string DescribeField(std::string_view field) {
  return field == "Level" ? Immortal<Localizer>().localize("String_Common_Level") : std::string(field);
}

}  // namespace

void ModelFoot_Event::SetLocalizer(std::function<std::string(const std::string&)> localize) {
  Immortal<Localizer>().localize = std::move(localize);
}

std::string ModelFoot_Event::Describe(std::string_view key, std::string_view condition) {
  if (key.starts_with(kCommonPath)) key.remove_prefix(kCommonPath.size());
  const std::vector<std::string_view> parts = Text::Split(key, ':');
  std::vector<std::string> words;
  // Three parts start at index 1, so "Faction<Druids>:Spell<Fireball>:Level" speaks of the spell
  // and its level but not of the faction. A single part starts at 0, where the subtraction would
  // wrap around.
  for (std::size_t i = parts.size() < 2 ? 0 : parts.size() - 2; i < parts.size(); ++i) {
    const std::size_t bracket = parts[i].find('<');
    if (bracket != std::string_view::npos && bracket > 0) {
      words.push_back(DescribeOwner(parts[i], bracket));
    } else if (!condition.empty()) {
      words.push_back(fmt::format("{} {}", DescribeField(parts[i]), condition));
    }
  }
  return fmt::to_string(fmt::join(words, " "));
}

void ModelFoot_Event::TargetLong::Compare(const std::int64_t& dataValue) {
  // An operator that matches none of these leaves done as it was, which is false from the start,
  // so such a target is never met.
  if (func == "==") done = dataValue == value;
  if (func == "!=") done = dataValue != value;
  if (func == ">") done = dataValue > value;
  if (func == "<") done = dataValue < value;
  if (func == ">=") done = dataValue >= value;
  if (func == "<=") done = dataValue <= value;
}

std::string ModelFoot_Event::TargetLong::GetTargetText() const {
  return fmt::format("[{}]{}[-]", done ? "80ff80" : "ffff80", Describe(data, fmt::format("{} {}", func, value)));
}

void ModelFoot_Event::ChangeLong::Execute() const {
  // An unknown word changes nothing.
  if (func == "Inc") VeskPrefs::IncValue(data, value);
  if (func == "Dec") VeskPrefs::DecValue(data, value);
  if (func == "Set") VeskPrefs::SetValue(data, value);
  if (func == "Max") VeskPrefs::MaxValue(data, value);
  if (func == "Min") VeskPrefs::MinValue(data, value);
}

void ModelFoot_Event::ChangeString::Execute() const {
  if (func == "Set") VeskPrefs::SetValue(data, value);
}

template <class Kind>
void ModelFoot_Event::ParseClause(const Json& member, std::vector<Kind>& clauses) {
  // Marks the whole event as unsound, not just this clause. Parsing goes on, so further broken
  // clauses are logged too, and the host's table then leaves the event out.
  const auto drop = [&](std::string_view reason) {
    Log::Error("{}, line {}: the event \"{}\" is dropped: {}", Parent() ? Parent()->CurrentResource() : "Event",
               member.Line(), Name(), reason);
    _isSound = false;
  };
  // Elements after the fourth are ignored.
  if (!member.IsArray() || member.Size() < kClauseSize) return drop(member.Key() + " needs four elements");
  const std::vector<Json>& elements = member.Items();
  std::optional<std::string> key = Resolve(Parent() ? Parent()->HostPath() : "", elements[1].AsString());
  if (!key) return drop(elements[1].AsString() + " climbs past the root");
  // A clause of another type is skipped without harm to the event. The checks above come first, so
  // its shape and key must still be valid.
  if (elements[0].AsString() != "Completed") return;

  Kind& clause = clauses.emplace_back();
  clause.type = elements[0].AsString();
  clause.data = std::move(*key);
  clause.func = elements[2].AsString();
  if constexpr (std::is_same_v<Kind, ChangeString>) {
    clause.value = elements[3].AsString();
  } else {
    clause.value = elements[3].AsInt();
  }
}

void ModelFoot_Event::OnLoad(IModelHost* parent, const Json& node) {
  ModelFoot::OnLoad(parent, node);
  // A key may be repeated: each "TargetLong" member adds one more target, and the changes work the
  // same way.
  for (const Json& member : node.Items()) {
    if (member.Key() == "TargetLong") ParseClause(member, _targetsForCompleted);
    if (member.Key() == "ChangeLong") ParseClause(member, _changesLongForCompleted);
    if (member.Key() == "ChangeString") ParseClause(member, _changesStringForCompleted);
  }
  node.Read("All", _all);
  // An unsound event opens no field, so it has no stored state. For a sound one, a "State" in the
  // data replaces Running as the default, and -1 there makes it start as Waiting.
  if (_isSound) OpenField(state, "State", static_cast<int>(EventState::Running), node);
}

void ModelFoot_Event::OnUnload() {
  // The listeners go first, while the targets they are bound to are still in place.
  SetSubscribed(false);
  ModelFoot::OnUnload();
}

void ModelFoot_Event::Update() {
  // A waiting event stays unsubscribed until something else changes its stored state.
  if (state.Value() == static_cast<int>(EventState::Waiting)) return;
  SetSubscribed(true);
  if (IsRunning() && AreTargetsMet()) Complete();
}

void ModelFoot_Event::SetSubscribed(bool subscribed) {
  // Update asks for this every frame; only a real change of state gets past this line, so no
  // listener is added twice.
  if (std::exchange(_isSubscribed, subscribed) == subscribed) return;
  const auto change = subscribed ? VeskPrefs::AddListenerLong : VeskPrefs::RemoveListenerLong;
  // The delegate is bound to the element's address, so the vector must not grow while the event is
  // subscribed.
  for (TargetLong& target : _targetsForCompleted) change(target.data, {&target, &TargetLong::Compare});
}

bool ModelFoot_Event::AreTargetsMet() const {
  // With no targets, all_of is true and the event completes on its first running Update, while
  // any_of is false and it never does. A value of _all other than 0 or 1 is never met.
  if (_all == 1) return std::ranges::all_of(_targetsForCompleted, &TargetLong::done);
  return _all == 0 && std::ranges::any_of(_targetsForCompleted, &TargetLong::done);
}

void ModelFoot_Event::Complete() {
  // Stored before the changes are made, so the event no longer counts as running while they take
  // effect.
  state.SetValue(static_cast<int>(EventState::Completed));
  const auto execute = [](const auto& change) {
    Log::Error("EXE {} {} {}", change.data, change.func, change.value);
    change.Execute();
  };
  // Number changes come before text changes, each kind in the order of the data.
  std::ranges::for_each(_changesLongForCompleted, execute);
  std::ranges::for_each(_changesStringForCompleted, execute);
  SetSubscribed(false);
}

}  // namespace Kelvane::Vesk
