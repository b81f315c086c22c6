// The bars that show how the battle stands: the sides' strength and the time left.
#pragma once

#include <array>

#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pictures.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

inline constexpr size_t kFactionSides = 4;

/// One value for each of the players 1 to 4.
template <class T>
using BySide = std::array<T, kFactionSides>;

/// Lays anchored segments side by side, each as wide as its share, and hides those without one. The last takes the
/// rest.
void LayOutShares(const BySide<Handle<ui::SpriteWidget>>& segments, const BySide<float>& shares);

class Widget_RateBar final : public Component {
 public:
  BySide<Handle<ui::SpriteWidget>> spritePlayers;

  void SetPlayerColor(int playerID, Color color);
  void SetPlayerRates(const BySide<float>& shares) { LayOutShares(spritePlayers, shares); }
};

class Widget_TimeBar final : public Component {
 public:
  /// The length that the progress effect takes the bar to have.
  static constexpr float kEffectLength = 510;

  Handle<ui::Label> labelTime;
  Handle<ui::SpriteWidget> spriteTime;
  Handle<ParticleSystem> vfxTimeProgress;

  void SetTimeText(std::string_view text);
  void SetTimeColor(Color color);
  /// The share of the time-out that has passed; the bar shrinks from the left.
  void SetTimeValue(float passed);

 protected:
  void OnFrame() override;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
