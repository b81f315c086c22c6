// Clips built in code, and the component that plays them on independent layers.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/graphics/Curve.h"

namespace Kelvane {

class Object;

/// Times are in seconds.
///
///     AnimationClip(0.3f).Position(panel, {{0.0f, hidden}, {0.3f, shown, Ease::Out}}).Event(0.3f, "AfterShow", name)
class AnimationClip {
 public:
  explicit AnimationClip(float length = 0.0f) : _length(length) {}

  /// `sample` puts things as they are at a time of the clip.
  AnimationClip& Track(std::function<void(float seconds)> sample);
  template <class T, class Setter>
  AnimationClip& Track(Curve<T> curve, Setter set) {
    return Track([curve = std::move(curve), set](float seconds) { set(curve.At(seconds)); });
  }
  AnimationClip& Position(Object& object, Curve<Vec2> curve);
  AnimationClip& Scale(Object& object, Curve<float> curve);
  AnimationClip& Angle(Object& object, Curve<float> degrees);

  /// Raises the animator's `onEvent` whenever playing reaches that time, forward or backward.
  AnimationClip& Event(float seconds, std::string name, std::string argument = {});
  AnimationClip& Loop();

 private:
  friend class Animator;

  struct Cue {
    float time;
    std::string name;
    std::string argument;
  };

  float _length;
  bool _loops = false;
  std::vector<std::function<void(float)>> _tracks;
  /// In the order of their times.
  std::vector<Cue> _cues;
};

/// Each layer plays one of its named states. The float parameter that bears a layer's name multiplies its speed, so
/// -1 runs it backward. Where a layer is given by name, an unknown one does nothing and has no state.
class Animator : public Component {
 public:
  struct StateInfo {
    /// Empty until the layer has played something.
    std::string name;
    /// 0 at the clip's start and 1 at its end, where a clip that doesn't loop comes to rest.
    float normalizedTime = 0.0f;
    float length = 0.0f;
  };

  /// Runs on unscaled time instead of game time.
  bool ignoreTimeScale = false;
  /// An event's name and argument.
  Multicast<const std::string&, const std::string&> onEvent;

  /// Adds the layer too, if it is new.
  void AddState(std::string_view layer, std::string state, AnimationClip clip);

  /// In the order of their adding.
  [[nodiscard]] std::vector<std::string> LayerNames() const;
  [[nodiscard]] StateInfo CurrentState(std::string_view layer) const;

  /// Poses the state at once. Its events at exactly that time come with the next animation step.
  void Play(std::string_view state, std::string_view layer, float normalizedTime = 0.0f);
  /// Poses the end of the state and rests there, without any event.
  void SkipToEnd(std::string_view state, std::string_view layer);
  /// Plays the state from its start on the first layer that has it.
  void Play(std::string_view state);

  /// A layer's parameter starts at 1, any other at 0.
  [[nodiscard]] float GetFloat(std::string_view parameter) const;
  void SetFloat(std::string_view parameter, float value);

 protected:
  void OnAnimate() override;

 private:
  struct Layer {
    std::string name;
    std::map<std::string, AnimationClip, std::less<>> states;
    const AnimationClip* clip = nullptr;
    std::string state;
    float normalizedTime = 0.0f;
    /// Whether the events at the present time are still to come.
    bool justPlayed = false;
    /// Counts the calls of Play, so that a step notices an event that starts something else.
    unsigned plays = 0;
  };

  Layer* FindLayer(std::string_view name);
  void Advance(Layer& layer, float seconds);
  bool MoveTo(Layer& layer, float normalizedTime, bool forward);
  static void Pose(const Layer& layer);

  std::deque<Layer> _layers;
  std::map<std::string, float, std::less<>> _parameters;
};

}  // namespace Kelvane
