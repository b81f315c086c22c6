/*
 * Runs a sheet's countdown, passes the answer from a button or the clock to the sheet, and then
 * destroys the object.
 */
#include "screens/StandInScreen.h"

#include "platform/core/Clock.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2 {

void StandInScreen::OnCreate() {
  _endTime = Clock::PreciseUnscaledTime() + _sheet.seconds;
  SetDelegate(buttonAccept, {this, [this] { Close(true); }});
  SetDelegate(buttonCancel, {this, [this] { Close(false); }});
}

void StandInScreen::OnFrame() {
  if (_sheet.seconds <= 0) return;
  const auto left = static_cast<float>(_endTime - Clock::PreciseUnscaledTime());
  if (left <= 0) return Close(true);
  // With 30 seconds in all and 7.5 left, the bar stands at 0.75 and the label reads 8.
  SetValue(progressBarClip, 1 - left / _sheet.seconds);
  SetText(labelCountdown, std::to_string(ToInt(std::ceil(left))));
}

void StandInScreen::Close(bool accepted) {
  _sheet.close(accepted);
  Owner().Destroy();
}

}  // namespace Kelvane::Fenwar2
