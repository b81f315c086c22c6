/*
 * Places the strips of two bars through their relative anchors, and keeps a particle effect on
 * what remains of the time bar. SetTimeValue moves only the anchor, and OnFrame reads the passed
 * share back from it, so the anchor is the one place that holds it.
 */
#include "scene/hud/Widget_Bars.h"

#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

constexpr float kEffectHeight = 12;
constexpr float kFullEffectRate = 60;

void Span(ui::Widget& widget, float from, float to) {
  if (!widget.anchors) return;
  widget.anchors->left.relative = Clamp01(from);
  widget.anchors->right.relative = Clamp01(to);
}

}  // namespace

void LayOutShares(const BySide<Handle<ui::SpriteWidget>>& segments, const BySide<float>& shares) {
  float start = 0;
  for (size_t side = 0; side < kFactionSides; ++side) {
    // Ending the last segment at 1 closes the gap when rounding makes the shares add up to
    // slightly less. Shares of 0.5, 0.25, 0.25 and 0 end at 0.5, 0.75, 1 and 1.
    const float end = side + 1 == kFactionSides ? 1 : start + shares[side];
    if (segments[side]) {
      segments[side]->SetEnabled(shares[side] > 0);
      Span(*segments[side], start, end);
    }
    start = end;
  }
}

void Widget_RateBar::SetPlayerColor(int playerID, Color color) {
  // Player numbers start at 1, the array at 0.
  SetColor(spritePlayers[static_cast<size_t>(playerID) - 1], color.WithAlpha(1));
}

void Widget_TimeBar::SetTimeText(std::string_view text) { SetText(labelTime, text); }

void Widget_TimeBar::SetTimeColor(Color color) { SetColor(labelTime, color); }

void Widget_TimeBar::SetTimeValue(float passed) {
  if (spriteTime) Span(*spriteTime, passed, 1);
}

void Widget_TimeBar::OnFrame() {
  if (!spriteTime || !spriteTime->anchors || !vfxTimeProgress) return;
  const float passed = spriteTime->anchors->left.relative;
  // Centres the effect on the part that is left: with 0.5 passed it is 255 long and its middle is
  // at 127.5.
  vfxTimeProgress->shape.position = {passed * kEffectLength / 2, 0};
  vfxTimeProgress->shape.scale = {(1 - passed) * kEffectLength, kEffectHeight};
  vfxTimeProgress->rate = (1 - passed) * kFullEffectRate;
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
