/*
 * Drives the credits by a timer, which OnFrame advances while the screen is open and turns into an
 * opacity and a scroll position for Pose. OnBeforeShow starts the cycle from its beginning, and
 * OnAfterHide stops it.
 */
#include "screens/PanelController_Credits.h"

#include "platform/core/Clock.h"

namespace Kelvane::Fenwar2 {

void PanelController_Credits::OnFrame() {
  if (!_running) return;
  _timer += Clock::DeltaTime();
  const float rollEnd = _authorsShowTime + _authorsPlayTime;
  const float cycleEnd = rollEnd + _authorsHideTime;
  // With the default times, 1 s gives alpha 0.5, 12 s half the roll, and 23 s alpha 0.5 again. A
  // phase of zero length fails its strict comparison, so its division by zero is never reached.
  if (_timer < _authorsShowTime) {
    Pose(_timer / _authorsShowTime, 0);
  } else if (_timer < rollEnd) {
    Pose(1, (_timer - _authorsShowTime) / _authorsPlayTime);
  } else if (_timer < cycleEnd) {
    Pose((cycleEnd - _timer) / _authorsHideTime, 1);
  } else {
    Rewind();
  }
}

void PanelController_Credits::OnBeforeShow(const std::string& panelName) {
  _running = true;
  Rewind();
  MenuScreen::OnBeforeShow(panelName);
}

void PanelController_Credits::OnAfterHide(const std::string& panelName) {
  MenuScreen::OnAfterHide(panelName);
  _running = false;
  Rewind();
}

void PanelController_Credits::Rewind() {
  _timer = 0;
  Pose(0, 0);
}

void PanelController_Credits::Pose(float alpha, float rolled) {
  if (!panelScrollView) return;
  panelScrollView->Owner().Get<ui::Widget>()->color.a = Clamp01(alpha);
  panelScrollView->SetDragAmount({0, Clamp01(rolled)});
}

}  // namespace Kelvane::Fenwar2
