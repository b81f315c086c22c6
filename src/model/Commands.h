// The game's process-wide actions.
#pragma once

#include <memory>
#include <string>

#include "framework/messaging/Command.h"

namespace Kelvane::Vesk {
class ModelFoot_Message;
}

namespace Kelvane::Fenwar2 {

/// The one way in which coins and stars are earned.
class Command_AddCash final : public Vesk::Command<Command_AddCash> {
 public:
  static constexpr int kCoins = 1;
  static constexpr int kStars = 2;

  /// Credits the current game and counts the amount for the currency's achievement. Other currencies are ignored.
  void Execute(int currencyID, int cash);
};

/// Reserved for the achievements that a games service reports back.
class Command_LoadedAchievements final : public Vesk::Command<Command_LoadedAchievements> {
 public:
  struct Achievement {
    std::string id;
    double percentCompleted = 0.0;
  };

  void Execute(const Achievement& /*achievement*/) {}
};

/// Once created, queues the messages that arrive from the cloud for the message box.
class Command_ReceivedMessage final : public Vesk::Command<Command_ReceivedMessage> {
 public:
  void Execute(const std::shared_ptr<Vesk::ModelFoot_Message>& message);

 protected:
  void OnInstantiate() override;
};

}  // namespace Kelvane::Fenwar2
