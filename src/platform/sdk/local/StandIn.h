// What the local stand-ins share: the sheets that they ask the application to show, and answers that tests can steer.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/Outcome.h"
#include "platform/sdk/Scheduler.h"

namespace Kelvane::sdk {

/// Something for the player to see. Its look and wording are the application's, which must say that it is a stand-in.
struct StandInSheet {
  enum class Kind { SignIn, Invitation, Achievements, Leaderboards, RewardedClip, Interstitial };

  Kind kind;
  /// The service that is stood in for.
  std::string service;
  /// The profile's name, or the invitation's message.
  std::string detail;
  /// A list's names and values.
  std::vector<std::pair<std::string, std::string>> rows;
  /// A clip's length, in unscaled time.
  float seconds = 0;
  /// To be called when the sheet goes, with whether the player accepted. Only the first call counts.
  std::function<void(bool accepted)> close;
};

class StandIn {
 public:
  enum class Answer { AskPlayer, Accept, Cancel, Fail };

  /// Shows a sheet. While there is none, every question ends as canceled.
  static inline std::function<void(const StandInSheet&)> presenter;

  /// Anything but AskPlayer answers every request that way, with no sheet.
  Answer answer = Answer::AskPlayer;
  float delaySeconds = 0;

 protected:
  /// Answers a request that needs no sheet: it succeeds unless `answer` says otherwise.
  void Reply(Completion done);
  void Ask(StandInSheet sheet, Completion done);

  Scheduler _scheduler;
};

}  // namespace Kelvane::sdk
