// What every host and record of the game's model is built on.
#pragma once

#include <limits>
#include <string>

#include "framework/model/ModelItem.h"
#include "platform/core/Math.h"

namespace Kelvane::Vesk {

/// Tells the store of every persistent field of the game.
bool DeclarePersistentFields();

/// Declared before main, because the cloud and the events name keys whose owners haven't been loaded.
inline const bool kPersistentFieldsDeclared = DeclarePersistentFields();

/// The text of that key in the current language.
std::string Localized(const std::string& key);

/// The point that a JSON array [x, y] gives, or `fallback` for anything shorter.
Vec2 PointOr(const Json& node, Vec2 fallback);

/// The one scale on which levels, campaigns, factions and skills advance. States only grow.
class Progress {
 public:
  static constexpr int kHidden = -3;
  static constexpr int kLocked = -2;
  static constexpr int kOpened = -1;
  static constexpr int kStarted = 0;

  /// A hidden thing counts as locked too.
  [[nodiscard]] bool IsHidden() const { return _state.Value() < kLocked; }
  [[nodiscard]] bool IsLocked() const { return _state.Value() < kOpened; }
  [[nodiscard]] bool IsOpened() const { return _state.Value() >= kOpened; }
  [[nodiscard]] bool IsStarted() const { return _state.Value() >= kStarted; }
  [[nodiscard]] bool IsFinished() const { return _state.Value() >= _finished; }

 protected:
  /// `state` is a member of the derived class, which needn't be constructed yet.
  Progress(const VeskFieldInt& state, int finished) : _state(state), _finished(finished) {}

  /// How the state field reads: a state above the highest known one, which a save or a later version may hold, as
  /// the highest.
  [[nodiscard]] FieldRange StateRange() const { return FieldRange::UpTo(_finished); }

 private:
  const VeskFieldInt& _state;
  int _finished;
};

/// A head record that keeps a best time and a best score.
template <class TMODELHEAD>
class ScoredHead : public ModelHead<TMODELHEAD> {
 public:
  /// In whole seconds; the largest int until there is one.
  VeskFieldInt playTime;
  /// The smallest int until there is one.
  VeskFieldInt highScore;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override {
    ModelHead<TMODELHEAD>::OnLoad(parent, node);
    this->OpenField(playTime, "PlayTime", std::numeric_limits<int>::max(), node);
    this->OpenField(highScore, "HighScore", std::numeric_limits<int>::min(), node);
  }
};

}  // namespace Kelvane::Vesk
