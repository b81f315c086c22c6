/*
 * Keeps the object tree consistent while it is built, moved and switched on or off. The world's
 * state owns the objects; parents and the list of roots hold plain pointers to them. Whether an
 * object is active in the tree is cached in each node, and a change is spread downward before
 * components hear of it through Refresh. World matrices are cached as well: a change marks
 * everything below as stale, and the next read recomputes.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/WorldState.h"

namespace Kelvane {

Object::Object(std::string objectName, bool active)
    : name(std::move(objectName)), _active(active), _activeInTree(active) {}

Object::~Object() = default;

Object& Object::Create(std::string name, bool active) {
  auto& world = World::State::Get();
  Object& object = *world.objects.emplace_back(new Object(std::move(name), active));
  world.roots.push_back(&object);
  return object;
}

Object& Object::CreateChild(std::string childName, bool active) {
  Object& child = *World::State::Get().objects.emplace_back(new Object(std::move(childName), active));
  child.layer = layer;
  child._parent = this;
  // No refresh is needed, since a new object has neither components nor children.
  child._activeInTree = active && _activeInTree;
  _children.push_back(&child);
  return child;
}

void Object::Destroy(float delay) { World::State::Get().doomedObjects.push_back({this, Clock::PreciseTime() + delay}); }

void Object::SetParent(Object* parent) {
  if (parent == _parent) return;
  // A cycle would make the walks up and down the tree endless. The object itself counts as within,
  // so it is refused as its own parent too.
  if (parent && parent->IsWithin(*this)) return Log::Error("The object \"{}\" can't be moved below itself", name);

  // Siblings follows _parent, so this call must come before the assignment to reach the old list,
  // and the later one after it to reach the new.
  std::erase(Siblings(), this);
  _parent = parent;
  Siblings().push_back(this);
  InvalidateMatrix();
  RefreshActivation();
  // The list is gathered before the first callback, so one that changes the tree doesn't disturb
  // the walk.
  for (Component* component : GetAllInChildren<Component>()) {
    if (component->_created && !component->_retired) component->OnParentChanged();
  }
}

void Object::SetSiblingIndex(std::size_t index) {
  auto& siblings = Siblings();
  std::erase(siblings, this);
  // The index counts without the object itself: moving A to 1 in A, B, C gives B, A, C. One past
  // the end means last.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

std::vector<Object*>& Object::Siblings() const { return _parent ? _parent->_children : World::State::Get().roots; }

void Object::SetActive(bool active) {
  if (std::exchange(_active, active) != active) RefreshActivation();
}

// All flags are settled before the first callback, so that each callback sees a consistent tree.
void Object::RefreshActivation() {
  std::vector<Component*> affected;
  SpreadActivation(affected);
  // Stable, so that components of equal order stay parent before child, as they were gathered.
  std::ranges::stable_sort(affected, {}, [](const Component* component) { return component->Order().order; });
  for (Component* component : affected) component->Refresh();
}

void Object::SpreadActivation(std::vector<Component*>& affected) {
  const bool activeInTree = _active && (!_parent || _parent->_activeInTree);
  // An unchanged flag ends the descent, since those below depend on the parent's flag and their
  // own. A child switched off by itself thus shields its whole subtree.
  if (std::exchange(_activeInTree, activeInTree) == activeInTree) return;
  for (const auto& component : _components) affected.push_back(component.get());
  for (Object* child : _children) child->SpreadActivation(affected);
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  Component& attached = *_components.emplace_back(std::move(component));
  // Set ahead of Refresh, which may run callbacks that need the owner.
  attached._owner = this;
  attached.Refresh();
  return attached;
}

void Object::SetLocalPosition(Vec3 position) {
  if (std::exchange(_position, position) != position) InvalidateMatrix();
}

void Object::SetLocalRotation(Quat rotation) {
  if (std::exchange(_rotation, rotation) != rotation) InvalidateMatrix();
}

// The angle comes back within half a turn either way: 270 set reads as about -90.
float Object::LocalAngle() const { return glm::roll(_rotation) * kRadiansToDegrees; }

void Object::SetLocalAngle(float degrees) {
  SetLocalRotation(glm::angleAxis(degrees * kDegreesToRadians, Vec3(0.0f, 0.0f, 1.0f)));
}

void Object::SetLocalScale(Vec3 scale) {
  if (std::exchange(_scale, scale) != scale) InvalidateMatrix();
}

Vec3 Object::ToLocal(Vec3 world) const {
  const Mat4& matrix = LocalToWorld();
  // With a scale of 0 on some axis the matrix has no inverse.
  return glm::determinant(matrix) == 0.0f ? Vec3(0.0f) : Vec3(glm::inverse(matrix) * Vec4(world, 1.0f));
}

// A matrix is computed from its parent's, so everything below a stale object is stale already.
void Object::InvalidateMatrix() {
  if (std::exchange(_matrixStale, true)) return;
  for (Object* child : _children) child->InvalidateMatrix();
}

void Object::ComputeMatrix() const {
  Mat4 local = glm::mat4_cast(_rotation);
  // Scaling the rotation's columns makes a point be scaled first, then turned, then moved by the
  // position.
  for (int axis = 0; axis < 3; ++axis) local[axis] *= _scale[axis];
  local[3] = Vec4(_position, 1.0f);
  // The parent's LocalToWorld refreshes stale ancestors first, so a fresh matrix never stands
  // below a stale one.
  _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
  _matrixStale = false;
}

Object& Template::Instantiate(Object* parent) const {
  // Made inactive, so that callbacks wait until the builder has finished the whole tree. Under an
  // inactive parent they wait further, until that one is activated.
  Object& root = parent ? parent->CreateChild(_name, false) : Object::Create(_name, false);
  if (_build) _build(root);
  root.SetActive(true);
  return root;
}

}  // namespace Kelvane
