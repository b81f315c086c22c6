/*
 * Plays clips, each a list of sampling functions plus cues sorted by time. Play selects a state
 * and poses it at once; each animation step then has Advance work out the new time and MoveTo pose
 * the layer and raise the cues it passed. Event handlers may call back into the animator, so each
 * layer counts its plays, and a step stops as soon as that count changes.
 */
#include "platform/graphics/Animator.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Object.h"

namespace Kelvane {
namespace {

template <class T, class Setter>
AnimationClip& ObjectTrack(AnimationClip& clip, Object& object, Curve<T> curve, Setter set) {
  // The track holds a handle, so a clip that outlives its object simply stops moving it.
  return clip.Track(std::move(curve), [target = Handle<Object>(object), set](const T& value) {
    if (target) set(*target, value);
  });
}

}  // namespace

AnimationClip& AnimationClip::Track(std::function<void(float)> sample) {
  _tracks.push_back(std::move(sample));
  return *this;
}

AnimationClip& AnimationClip::Position(Object& object, Curve<Vec2> curve) {
  return ObjectTrack(*this, object, std::move(curve), [](Object& target, Vec2 at) { target.SetLocalPosition(at); });
}

AnimationClip& AnimationClip::Scale(Object& object, Curve<float> curve) {
  return ObjectTrack(*this, object, std::move(curve), [](Object& target, float by) { target.SetLocalScale(by); });
}

AnimationClip& AnimationClip::Angle(Object& object, Curve<float> degrees) {
  return ObjectTrack(*this, object, std::move(degrees), [](Object& target, float by) { target.SetLocalAngle(by); });
}

AnimationClip& AnimationClip::Event(float seconds, std::string name, std::string argument) {
  const float time = std::clamp(seconds, 0.0f, _length);
  // Cues of equal time keep the order of their adding. A time beyond the clip is clamped, so 0.5
  // in a clip of 0.3 seconds is raised at its end.
  _cues.insert(std::ranges::upper_bound(_cues, time, {}, &Cue::time), {time, std::move(name), std::move(argument)});
  return *this;
}

AnimationClip& AnimationClip::Loop() {
  _loops = true;
  return *this;
}

void Animator::AddState(std::string_view layer, std::string state, AnimationClip clip) {
  Layer* owner = FindLayer(layer);
  if (!owner) {
    owner = &_layers.emplace_back(Layer{.name = std::string(layer)});
    // emplace leaves an existing value alone, so a speed set before the layer was added holds.
    _parameters.emplace(layer, 1.0f);
  }
  // Replacing a state keeps its map node, so a layer playing it keeps a valid `clip` pointer and
  // goes on with the new clip.
  owner->states.insert_or_assign(std::move(state), std::move(clip));
}

std::vector<std::string> Animator::LayerNames() const {
  std::vector<std::string> names;
  names.reserve(_layers.size());
  for (const Layer& layer : _layers) names.push_back(layer.name);
  return names;
}

Animator::StateInfo Animator::CurrentState(std::string_view layer) const {
  const auto found = std::ranges::find(_layers, layer, &Layer::name);
  if (found == _layers.end() || !found->clip) return {};
  return {found->state, found->normalizedTime, found->clip->_length};
}

void Animator::Play(std::string_view state, std::string_view layer, float normalizedTime) {
  Layer* player = FindLayer(layer);
  if (!player) return;
  const auto found = player->states.find(state);
  // An unknown state leaves the layer playing what it played before.
  if (found == player->states.end()) return;

  player->state = found->first;
  player->clip = &found->second;
  player->normalizedTime = Clamp01(normalizedTime);
  player->justPlayed = true;
  // Counts even a replay of the same state, so that an event restarting its own clip is noticed.
  ++player->plays;
  Pose(*player);
}

void Animator::SkipToEnd(std::string_view state, std::string_view layer) {
  Play(state, layer, 1.0f);
  // With the flag cleared, MoveTo has nothing to raise when a clip that doesn't loop is already at
  // its end.
  if (Layer* player = FindLayer(layer)) player->justPlayed = false;
}

void Animator::Play(std::string_view state) {
  const auto found = std::ranges::find_if(_layers, [state](const Layer& each) { return each.states.contains(state); });
  if (found != _layers.end()) Play(state, found->name);
}

float Animator::GetFloat(std::string_view parameter) const {
  const auto found = _parameters.find(parameter);
  return found == _parameters.end() ? 0.0f : found->second;
}

void Animator::SetFloat(std::string_view parameter, float value) { _parameters[std::string(parameter)] = value; }

void Animator::OnAnimate() {
  const float seconds = ignoreTimeScale ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
  // By index, because an event may add layers.
  for (std::size_t index = 0; index < _layers.size(); ++index) {
    if (_layers[index].clip) Advance(_layers[index], seconds);
  }
}

Animator::Layer* Animator::FindLayer(std::string_view name) {
  const auto found = std::ranges::find(_layers, name, &Layer::name);
  return found == _layers.end() ? nullptr : &*found;
}

void Animator::Advance(Layer& layer, float seconds) {
  const float speed = GetFloat(layer.name);
  const bool forward = speed >= 0.0f;
  const float end = forward ? 1.0f : 0.0f;
  const float length = layer.clip->_length;
  // A clip without length goes straight to its end, which also avoids dividing by zero below. Its
  // cues are raised once after each Play.
  if (length <= 0.0f) {
    MoveTo(layer, end, forward);
    return;
  }

  // Time is a share of the clip: at 0.9 of a looping 0.5-second clip, 0.1 seconds at speed 1 give
  // a goal of 1.1. The loop plays up to 1, restarts at 0 and leaves 0.1 to go.
  float goal = layer.normalizedTime + seconds * speed / length;
  while (layer.clip->_loops && goal != Clamp01(goal)) {
    // An event has started another state, and the time left over belongs to the old one.
    if (!MoveTo(layer, end, forward)) return;
    goal += forward ? -1.0f : 1.0f;
    layer.normalizedTime = 1.0f - end;
    // Lets cues at the very start of the new round be raised, which MoveTo would otherwise take as
    // already passed.
    layer.justPlayed = true;
  }
  MoveTo(layer, Clamp01(goal), forward);
}

/// Poses the layer and raises the events on the way. False when one of them has started another state.
bool Animator::MoveTo(Layer& layer, float normalizedTime, bool forward) {
  const bool includesStart = std::exchange(layer.justPlayed, false);
  if (normalizedTime == layer.normalizedTime && !includesStart) return true;

  const AnimationClip& clip = *layer.clip;
  const float from = std::exchange(layer.normalizedTime, normalizedTime) * clip._length;
  const float to = normalizedTime * clip._length;
  // Time and pose are updated before any event, so a handler sees the layer where it has arrived.
  Pose(layer);

  const unsigned plays = layer.plays;
  for (std::size_t step = 0; step < clip._cues.size() && layer.plays == plays; ++step) {
    const auto& cue = clip._cues[forward ? step : clip._cues.size() - 1 - step];
    const bool isOnTheWay = cue.time >= std::min(from, to) && cue.time <= std::max(from, to);
    // The starting point is left out unless it is still pending. Moving from 0.1 to 0.2 raises a
    // cue at 0.2, and the next step, starting there, doesn't repeat it.
    if (isOnTheWay && (cue.time != from || includesStart)) onEvent(cue.name, cue.argument);
  }
  return layer.plays == plays;
}

void Animator::Pose(const Layer& layer) {
  // Tracks run in the order of their adding, so the last one to set a property wins.
  for (const auto& sample : layer.clip->_tracks) sample(layer.normalizedTime * layer.clip->_length);
}

}  // namespace Kelvane
