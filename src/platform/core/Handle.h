// References that read as empty once their target is gone.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace Kelvane {

/// The base of anything that a Handle or a Delegate may point at. A copy is a different target.
class Trackable {
 public:
  /// Reads true for as long as the target lives.
  using Life = std::shared_ptr<const bool>;

  [[nodiscard]] Life GetLife() const {
    if (!_life) _life = std::make_shared<bool>(true);
    return _life;
  }

 protected:
  Trackable() = default;
  Trackable(const Trackable& /*other*/) noexcept {}
  Trackable& operator=(const Trackable& /*other*/) noexcept { return *this; }  // NOLINT: nothing is assigned
  ~Trackable() {
    if (_life) *_life = false;
  }

  /// Empties every handle ahead of the destructor.
  void Expire() {
    if (_life)
      *_life = false;
    else
      _life = std::make_shared<bool>(false);
  }

 private:
  mutable std::shared_ptr<bool> _life;
};

/// A non-owning pointer to a Trackable. It converts to and from T*, and is null after the target's destruction.
/// It may travel through other threads but is read only on the main one.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  template <std::derived_from<T> U>
  Handle(U* target) : _target(target), _life(target ? target->GetLife() : nullptr) {}
  template <class U>
  requires std::derived_from<U, Trackable> && std::derived_from<U, T> Handle(U& target) : Handle(&target) {}
  template <class U>
  requires(!std::same_as<U, T> && std::derived_from<U, T>) Handle(const Handle<U>& other) : Handle(other.Get()) {}

  [[nodiscard]] T* Get() const { return _life && *_life ? _target : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

 private:
  T* _target = nullptr;
  Trackable::Life _life;
};

}  // namespace Kelvane
