// A rule in a host's data: when its targets over stored values are met, its changes are made, once.
#pragma once

#include <functional>

#include "framework/model/ModelItem.h"

namespace Kelvane::Vesk {

///     "ModelFoot_Event": {
///       "Name": "FireBall",
///       "TargetLong": ["Completed", "Level", ">=", 2],
///       "ChangeLong": ["Completed", "MagicSkill<FireBall>:Level", "Max", 0]
///     }
///
/// A key is relative to the event's host; each leading "^" climbs one host.
class ModelFoot_Event final : public ModelFoot<ModelFoot_Event> {
 public:
  enum class EventState { Waiting = -1, Running, Completed, Failed, Expired };
  enum class EventType { Tutorial, Daily, Seasonal, Tournament };

  template <class T>
  struct Clause {
    std::string type;
    /// The absolute key.
    std::string data;
    std::string func;
    T value{};

    /// What the key belongs to, such as "Spell: Fireball".
    [[nodiscard]] std::string GetChangeText() const { return Describe(data, {}); }
  };

  struct TargetLong : Clause<std::int64_t>, Trackable {
    void Compare(const std::int64_t& dataValue);
    /// Such as "Faction: Druids Level >= 1", in green when met and in yellow when not.
    [[nodiscard]] std::string GetTargetText() const;

    /// Reserved: nothing raises it.
    Delegate<> onDone;
    bool done = false;
  };

  struct ChangeLong : Clause<std::int64_t> {
    void Execute() const;
  };

  struct ChangeString : Clause<std::string> {
    void Execute() const;
  };

  /// How the readable texts get their words. Until one is set they show the text keys.
  static void SetLocalizer(std::function<std::string(const std::string&)> localize);

  /// Once a frame.
  void Update();

  [[nodiscard]] bool IsSound() const override { return _isSound; }
  [[nodiscard]] bool IsRunning() const { return state.Value() == static_cast<int>(EventState::Running); }
  [[nodiscard]] bool IsFailed(int /*difValue*/, int /*newValue*/) const { return false; }
  [[nodiscard]] bool IsExpired(int /*difValue*/, int /*newValue*/) const { return false; }
  [[nodiscard]] std::string HeaderText() const { return "Event_Header_" + Name(); }
  [[nodiscard]] std::string DescriptionText() const { return "Event_Description_" + Name(); }

  [[nodiscard]] const std::vector<TargetLong>& targetsForCompleted() const { return _targetsForCompleted; }
  [[nodiscard]] const std::vector<ChangeLong>& changesLongForCompleted() const { return _changesLongForCompleted; }
  [[nodiscard]] const std::vector<ChangeString>& changesStringForCompleted() const {
    return _changesStringForCompleted;
  }

  /// An EventState.
  VeskFieldInt state;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;
  void OnUnload() override;

 private:
  /// The last two parts of a key in words. `condition` follows the field's name; without one that name is left out.
  static std::string Describe(std::string_view key, std::string_view condition);

  template <class Kind>
  void ParseClause(const Json& member, std::vector<Kind>& clauses);
  void SetSubscribed(bool subscribed);
  [[nodiscard]] bool AreTargetsMet() const;
  void Complete();

  /// 1: every target must be met. 0: any one.
  int _all = 1;
  bool _isSubscribed = false;
  bool _isSound = true;
  std::vector<TargetLong> _targetsForCompleted;
  std::vector<ChangeLong> _changesLongForCompleted;
  std::vector<ChangeString> _changesStringForCompleted;
};

}  // namespace Kelvane::Vesk
