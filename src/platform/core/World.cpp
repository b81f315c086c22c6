/*
 * Runs the frame's phases over one sorted list of components and takes objects out of the world in
 * two stages. New components wait in a list of their own until AdmitNewComponents merges them,
 * which keeps the main list steady while a phase walks it. Destruction first retires components,
 * which may run callbacks, and only then unlinks and frees. The completion queue alone is guarded
 * by a mutex; the rest of the state is used without a lock and belongs to the main thread.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/core/Scenes.h"
#include "platform/core/WorldState.h"

namespace Kelvane {
namespace {

// Searches depth first, a parent before its children. An inactive object hides its whole subtree,
// even a child that bears the name.
Object* FindActiveAmong(const std::vector<Object*>& objects, std::string_view name) {
  for (Object* object : objects) {
    if (!object->IsActiveInTree()) continue;
    if (object->name == name) return object;
    if (Object* match = FindActiveAmong(object->Children(), name)) return match;
  }
  return nullptr;
}

}  // namespace

void World::Step(float elapsed, const std::function<void()>& draw) {
  Clock::BeginFrame(elapsed);
  Scenes::BeginFrame();
  Input::BeginFrame();
  RunCompletions();
  RunPhase(&Component::OnFrame);
  RunRoutines();
  RunPhase(&Component::OnAnimate);
  RunPhase(&Component::OnAfterFrame);
  if (draw) draw();
  // Comes last, so that what a callback marks during the frame is still allocated for the later
  // phases and for `draw`.
  DestroyMarked();
}

void World::Post(std::function<void()> completion) {
  auto& world = State::Get();
  const std::scoped_lock lock(world.completionsMutex);
  world.completions.push_back(std::move(completion));
}

const std::vector<Object*>& World::Roots() { return State::Get().roots; }

Object* World::FindActive(std::string_view name) { return FindActiveAmong(Roots(), name); }

void World::AdmitNewComponents() {
  auto& world = State::Get();
  const auto order = [](const Component* component) { return component->Order().order; };
  for (Component* component : world.newComponents) {
    // upper_bound places a newcomer behind those of equal order, so equals run in the order of
    // their creation: a new 0 among 0, 0, 5 lands at index 2.
    world.components.insert(std::ranges::upper_bound(world.components, order(component), {}, order), component);
  }
  world.newComponents.clear();
}

void World::RunCompletions() {
  auto& world = State::Get();
  std::vector<std::function<void()>> due;
  {
    const std::scoped_lock lock(world.completionsMutex);
    // Taking the queue out under the lock and calling it afterwards lets a completion call Post
    // without deadlock. What it posts waits for the next frame.
    due.swap(world.completions);
  }
  for (const auto& completion : due) completion();
}

// A first-frame callback may create or enable further components, which then get theirs before the phase too.
void World::RunFirstFrames() {
  auto& world = State::Get();
  // The flag is cleared before the pass, so one raised by a callback during the pass leads to
  // another.
  while (std::exchange(world.hasUnstarted, false)) {
    AdmitNewComponents();
    for (Component* component : world.components) {
      // `_started` is set before the call, so a component gets its first frame once. One that
      // isn't running stays unstarted and is tried again in a later pass.
      if (component->_running && !std::exchange(component->_started, true)) component->OnFirstFrame();
    }
  }
}

void World::RunPhase(void (Component::*callback)()) {
  RunFirstFrames();
  for (Component* component : State::Get().components) {
    // Both flags are read just before each call, so a component disabled by an earlier callback in
    // this phase is skipped.
    if (component->_running && component->_started) (component->*callback)();
  }
}

void World::RunRoutines() {
  auto& routines = State::Get().routines;
  // By index and by copy, because a step may start further routines.
  for (std::size_t index = 0, count = routines.size(); index < count; ++index) {
    const auto state = routines[index];
    state->routine.Advance(state->stopped);
  }
  std::erase_if(routines, [](const auto& state) { return state->stopped || state->routine.IsDone(); });
}

template <class Callback>
void World::ForEachCreated(const Callback& callback) {
  AdmitNewComponents();
  for (Component* component : State::Get().components) {
    // Only the owner's activity counts, so unlike in RunPhase a component that isn't running is
    // told too.
    if (component->_owner->IsActiveInTree()) callback(*component);
  }
}

void World::NotifyFocus(bool focused) {
  ForEachCreated([focused](Component& component) { component.OnFocus(focused); });
}

void World::NotifyPause(bool paused) {
  ForEachCreated([paused](Component& component) { component.OnPause(paused); });
}

void World::NotifyQuit() {
  ForEachCreated([](Component& component) { component.OnQuit(); });
}

// A destruction callback may mark more, which goes in the same frame.
void World::DestroyMarked() {
  auto& world = State::Get();
  for (;;) {
    std::vector<Object*> objects;
    std::erase_if(world.doomedObjects, [&objects](const State::Doom& doom) {
      const bool isDue = doom.object && doom.time <= Clock::PreciseTime();
      if (isDue) objects.push_back(doom.object);
      // Entries whose object is already gone are dropped along with the due ones; those with a
      // later time stay.
      return isDue || !doom.object;
    });
    std::vector<Component*> components;
    // The list is emptied before any callback runs, so new marks gather in a fresh one for the
    // next round.
    for (Component* component : std::exchange(world.doomedComponents, {})) {
      if (component) components.push_back(component);
    }
    if (objects.empty() && components.empty()) return;
    DestroyNow(objects, components);
  }
}

void World::DestroyScene() {
  // A copy, because DestroyNow takes objects out of their sibling lists as it goes.
  std::vector<Object*> scene = Roots();
  std::erase_if(scene, [](const Object* root) { return root->_keptAcrossScenes; });
  DestroyNow(scene, {});
  DestroyMarked();
}

void World::DestroyAll() {
  DestroyScene();
  DestroyNow({Roots().rbegin(), Roots().rend()}, {});
}

// Every callback runs before anything is freed, so that they can still reach each other.
void World::DestroyNow(const std::vector<Object*>& objects, const std::vector<Component*>& components) {
  for (Component* component : components) component->Retire();
  // Repeats until a pass meets no unretired component, since a callback may add some. Two
  // components take two passes: the first retires both, the second finds nothing new.
  for (bool retiredAny = true; std::exchange(retiredAny, false);) {
    for (const Object* object : objects) {
      for (Component* component : object->GetAllInChildren<Component>()) {
        retiredAny |= !component->_retired;
        component->Retire();
      }
    }
  }
  for (Object* object : objects) {
    std::erase(object->Siblings(), object);
    MarkDead(*object);
  }
  FreeRetired(components);
}

// Flags the whole subtree without freeing any of it; FreeRetired later picks objects by this flag.
void World::MarkDead(Object& object) {
  object._dead = true;
  object.Expire();
  for (const auto& component : object._components) component->Expire();
  for (Object* child : object._children) MarkDead(*child);
}

void World::FreeRetired(const std::vector<Component*>& looseComponents) {
  auto& world = State::Get();
  const auto isRetired = [](const auto& component) { return component->_retired; };
  // A stopped routine's locals may refer to its component, so they go first.
  std::erase_if(world.routines, [](const auto& state) { return state->stopped; });
  // The world's lists hold plain pointers, so retired components must leave them before their
  // owners let go of them.
  std::erase_if(world.components, isRetired);
  std::erase_if(world.newComponents, isRetired);

  std::vector<Object*> owners;
  // All owners are collected before the first erase below. Two loose components of one object
  // leave in the same erase, after which it would be too late to read the second one's `_owner`.
  for (Component* component : looseComponents) {
    component->Expire();
    owners.push_back(component->_owner);
  }
  for (Object* owner : owners) std::erase_if(owner->_components, isRetired);
  std::erase_if(world.objects, [](const auto& object) { return object->_dead; });
}

}  // namespace Kelvane
