// The game's messages to the player, and the queue in which they wait for the message box.
#pragma once

#include <deque>

#include "model/Common.h"

namespace Kelvane::Vesk {

class ModelFoot_Message final : public ModelFoot<ModelFoot_Message> {
 public:
  /// Running is a request: the faction handler answers it by queueing the message, which is then Shown.
  enum class StateType { Waiting = -1, Running, Shown, Seen };

  [[nodiscard]] StateType State() const { return static_cast<StateType>(state.Value()); }
  void SetState(StateType newState) { state.SetValue(static_cast<int>(newState)); }

  /// Fills `message` from Text, in the colour of the loaded faction. A name without a known form is left as it is.
  void Compose();

  VeskFieldInt state;
  /// How the message box shows it: "Big", "BigAutoHide", "Small" or "SmallAutoHide".
  std::string Kind;
  /// For most messages a format whose placeholders open and close the faction's colour.
  std::string Text;
  std::string message;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;
};

/// Not a host, despite its name. It keeps its messages alive even when their game has been unloaded.
class ModelBody_Messages {
 public:
  static constexpr std::size_t MaxQueue = 5;

  ModelBody_Messages();

  static ModelBody_Messages& Instance();
  static ModelBody_Messages& Instantiate() { return Instance(); }

  /// Beyond MaxQueue the oldest is dropped.
  void EnqueueMessage(std::shared_ptr<ModelFoot_Message> message);
  /// The oldest message; empty when none waits.
  std::shared_ptr<ModelFoot_Message> DequeueMessage();

  std::deque<std::shared_ptr<ModelFoot_Message>> Queue;
};

}  // namespace Kelvane::Vesk
