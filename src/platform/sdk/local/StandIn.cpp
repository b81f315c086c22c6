/*
 * Turns each request into one outcome delivered through the scheduler, taken either from the
 * steered `answer` or from how the player closes a sheet.
 */
#include "platform/sdk/local/StandIn.h"

#include <utility>

namespace Kelvane::sdk {

void StandIn::Reply(Completion done) {
  Outcome outcome;
  if (answer == Answer::Cancel) outcome = Outcome::Canceled();
  if (answer == Answer::Fail) outcome = Outcome::Faulted(AuthError::None, "the stand-in was told to fail");
  _scheduler.After(delaySeconds, [done = std::move(done), outcome] { done(outcome); });
}

void StandIn::Ask(StandInSheet sheet, Completion done) {
  if (answer != Answer::AskPlayer) return Reply(std::move(done));
  // Copies of the sheet share this one completion, and the first close takes it out, so later
  // closes find it empty and do nothing.
  sheet.close = [this, unanswered = std::make_shared<Completion>(std::move(done))](bool accepted) {
    if (!*unanswered) return;
    _scheduler.After(delaySeconds, [done = std::exchange(*unanswered, nullptr), accepted] {
      done(accepted ? Outcome() : Outcome::Canceled());
    });
  };
  presenter ? presenter(sheet) : sheet.close(false);
}

}  // namespace Kelvane::sdk
