// The object tree: named nodes with a transform that carry components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Kelvane {

/// The world owns every object. Keep a Handle<Object> to anything that may be destroyed before you are.
class Object final : public Trackable {
 public:
  std::string name;
  /// Which cameras see the object (0 to 31). A new child takes its parent's.
  int layer = 0;

  /// A new root of the current scene. An inactive one can be built up before any creation callback runs.
  static Object& Create(std::string name, bool active = true);
  Object& CreateChild(std::string childName, bool active = true);

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  /// Destroys the object and all below it at the end of the frame, or of the first frame `delay` seconds from now.
  void Destroy(float delay = 0.0f);
  /// Lets a root outlive scene changes.
  void KeepAcrossScenes() { _keptAcrossScenes = true; }

  // The tree.

  [[nodiscard]] Object* Parent() const { return _parent; }
  [[nodiscard]] const std::vector<Object*>& Children() const { return _children; }
  /// Makes this the last child of `parent`, or a root. The local transform stays as it is.
  void SetParent(Object* parent);
  void SetSiblingIndex(std::size_t index);
  /// Whether this is `ancestor` or lies below it.
  [[nodiscard]] bool IsWithin(const Object& ancestor) const;

  // Activation.

  [[nodiscard]] bool IsActive() const { return _active; }
  /// Active, and so is everything above it.
  [[nodiscard]] bool IsActiveInTree() const { return _activeInTree; }
  /// Callbacks run inside this call, by script order and then parent before child.
  void SetActive(bool active);

  // Components.

  /// On an active object, the component's OnCreate and OnEnable run inside this call.
  template <std::derived_from<Component> T, class... Args>
  T& Add(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  template <class T>
  [[nodiscard]] T* Get() const {
    for (const auto& component : _components) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  template <class T>
  T& GetOrAdd() {
    T* existing = Get<T>();
    return existing ? *existing : Add<T>();
  }

  /// The nearest T on this object or above it.
  template <class T>
  [[nodiscard]] T* GetInParents() const {
    T* match = Get<T>();
    return match || !_parent ? match : _parent->GetInParents<T>();
  }

  /// The first T that `accept` takes on this object or below it, inactive ones included, parent before child.
  template <class T, class Accept>
  [[nodiscard]] T* FindInChildren(const Accept& accept) const {
    for (const auto& component : _components) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && accept(*match)) return match;
    }
    for (const Object* child : _children) {
      if (T* match = child->FindInChildren<T>(accept)) return match;
    }
    return nullptr;
  }

  template <class T>
  [[nodiscard]] T* GetInChildren() const {
    return FindInChildren<T>([](const T& /*any*/) { return true; });
  }

  /// Every T on this object and below it, inactive ones included, parent before child.
  template <class T>
  [[nodiscard]] std::vector<T*> GetAllInChildren() const {
    std::vector<T*> all;
    static_cast<void>(FindInChildren<T>([&all](T& each) {
      all.push_back(&each);
      return false;
    }));
    return all;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // The transform: x to the right, y up.

  [[nodiscard]] const Vec3& LocalPosition() const { return _position; }
  void SetLocalPosition(Vec3 position);
  /// Keeps z.
  void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, _position.z)); }
  [[nodiscard]] const Quat& LocalRotation() const { return _rotation; }
  void SetLocalRotation(Quat rotation);
  /// The turn about z in degrees, counter-clockwise.
  [[nodiscard]] float LocalAngle() const;
  void SetLocalAngle(float degrees);
  [[nodiscard]] const Vec3& LocalScale() const { return _scale; }
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale, scale, 1.0f)); }

  [[nodiscard]] const Mat4& LocalToWorld() const {
    if (_matrixStale) ComputeMatrix();
    return _localToWorld;
  }
  [[nodiscard]] Vec3 WorldPosition() const { return LocalToWorld()[3]; }
  void SetWorldPosition(Vec3 position) { SetLocalPosition(_parent ? _parent->ToLocal(position) : position); }
  [[nodiscard]] Vec3 ToWorld(Vec3 local) const { return LocalToWorld() * Vec4(local, 1.0f); }
  /// The origin when the object is scaled to nothing.
  [[nodiscard]] Vec3 ToLocal(Vec3 world) const;

 private:
  friend class World;

  Object(std::string objectName, bool active);

  Component& Attach(std::unique_ptr<Component> component);
  std::vector<Object*>& Siblings() const;
  void RefreshActivation();
  void SpreadActivation(std::vector<Component*>& affected);
  void InvalidateMatrix();
  void ComputeMatrix() const;

  Object* _parent = nullptr;
  std::vector<Object*> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Vec3 _position{0.0f};
  Quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 _scale{1.0f};
  mutable Mat4 _localToWorld{1.0f};
  mutable bool _matrixStale = true;
  bool _active;
  bool _activeInTree;
  bool _keptAcrossScenes = false;
  bool _dead = false;
};

/// A recipe for an object tree that is made many times, such as a list's row.
class Template {
 public:
  using Builder = std::function<void(Object& root)>;

  Template() = default;
  Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

  explicit operator bool() const { return bool(_build); }

  /// Builds the tree inactive under `parent` (or as a root), then activates it.
  Object& Instantiate(Object* parent) const;

 private:
  std::string _name;
  Builder _build;
};

}  // namespace Kelvane
