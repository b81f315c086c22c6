// An authored graph of scenario events. The game keeps such a graph as data and never runs it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Kelvane::Vesk {

struct ModelHead_LevelObject_ScenarioAction {
  enum class Type { Task_Add, Task_Complete, Task_Close, Location_Load, Dialogue_Start };

  explicit ModelHead_LevelObject_ScenarioAction(std::string actionData) : data(std::move(actionData)) {}

  Type type = Type::Task_Add;
  std::string data;
};

struct ModelHead_LevelObject_ScenarioCondition {
  enum class Type { Task_Added, Task_Completed, Task_Closed, Location_Loaded, Dialogue_Started, Dialogue_Ended };

  Type type = Type::Task_Added;
  std::string data;
};

struct ModelHead_LevelObject_ScenarioEvent {
  enum class Type { Once, Loop };

  static constexpr Rect Size{0.0f, 0.0f, 200.0f, 50.0f};

  // Where the node's links attach in an editor.
  [[nodiscard]] Vec2 Enable() const { return rect.Center() + Vec2(kInputSpread, -Reach()); }
  [[nodiscard]] Vec2 Disable() const { return rect.Center() + Vec2(-kInputSpread, -Reach()); }
  [[nodiscard]] Vec2 Exit() const { return rect.Center() + Vec2(0.0f, Reach()); }

  /// The scenario owns its events; these links may form cycles.
  std::vector<std::weak_ptr<ModelHead_LevelObject_ScenarioEvent>> enables, disables;
  std::vector<ModelHead_LevelObject_ScenarioCondition> conditions;
  std::vector<ModelHead_LevelObject_ScenarioAction> actions;
  int ID = -1;
  Type type = Type::Once;
  std::string name = "New Event";
  std::string desc = "Example Description";
  Rect rect = Size;

 private:
  static constexpr float kInputSpread = 50.0f;
  static constexpr float kLinkGap = 8.0f;

  [[nodiscard]] float Reach() const { return rect.height / 2 + kLinkGap; }
};

struct ModelHead_LevelObject_Scenario {
  void Clear() { events.clear(); }

  std::vector<std::shared_ptr<ModelHead_LevelObject_ScenarioEvent>> events;
};

}  // namespace Kelvane::Vesk
