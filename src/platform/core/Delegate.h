// Callbacks that can be compared and removed again, and lists of them.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"

namespace Kelvane {

/// A callback that never reaches a destroyed object.
///
///     {this, &Screen::OnShow}      equals every delegate of the same object and method
///     {this, [this] { ... }}       lives as long as the owner; equals only its copies
///     [] { ... } or a function     has no owner; a lambda equals only its copies, a function itself
template <class... Args>
class Delegate {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method> Delegate(Owner* owner, Method method)
      : _life(LifeOf(owner)), _identity(IdentityOf(method)) {
    Store([owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
  }

  template <class Owner, std::invocable<Args...> Function>
  requires(!std::is_member_function_pointer_v<Function>) Delegate(Owner* owner, Function function)
      : Delegate(std::move(function)) {
    _life = LifeOf(owner);
  }

  template <class Function>
  requires(!std::same_as<Function, Delegate> && std::invocable<Function&, Args...>) Delegate(Function function) {
    if constexpr (std::is_pointer_v<Function>) {
      _identity = IdentityOf(function);
      Store(function);
    } else {
      Store(std::move(function));
      _identity = IdentityOf(_call.get());
    }
  }

  /// Whether a call would reach anything.
  explicit operator bool() const { return _call && (!_life || *_life); }

  void operator()(Args... args) const {
    if (!*this) return;
    const auto call = _call;  // The callee may overwrite this delegate.
    (*call)(std::forward<Args>(args)...);
  }

  bool operator==(const Delegate& other) const { return _life == other._life && _identity == other._identity; }

 private:
  using Identity = std::array<unsigned char, 2 * sizeof(void*)>;

  template <class Pointer>
  static Identity IdentityOf(Pointer pointer) {
    static_assert(sizeof(Pointer) <= sizeof(Identity));  // NOLINT: the pointer's own size is meant
    Identity identity{};
    std::memcpy(identity.data(), &pointer, sizeof(Pointer));  // NOLINT
    return identity;
  }

  template <class Owner>
  static Trackable::Life LifeOf(Owner* owner) {
    static_assert(std::derived_from<Owner, Trackable>, "A delegate's object must derive from Trackable.");
    return owner->GetLife();
  }

  template <class Function>
  void Store(Function function) {
    _call = std::make_shared<const std::function<void(Args...)>>(std::move(function));
  }

  std::shared_ptr<const std::function<void(Args...)>> _call;
  Trackable::Life _life;
  Identity _identity{};
};

/// Delegates called in the order added. A call reaches the listeners that the list had when it began, except
/// those destroyed since, and allocates nothing.
///
///     onShow += {this, &Screen::OnShow};
///     onShow -= {this, &Screen::OnShow};
template <class... Args>
class Multicast {
 public:
  using Listener = Delegate<Args...>;

  void Add(Listener listener) {
    auto& listeners = Editable();
    std::erase_if(listeners, [](const Listener& each) { return !each; });
    listeners.push_back(std::move(listener));
  }

  /// Takes out the last equal listener, if there is one.
  void Remove(const Listener& listener) {
    if (!_listeners) return;
    auto& listeners = Editable();
    const auto found = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (found != listeners.rend()) listeners.erase(std::next(found).base());
  }

  void operator+=(Listener listener) { Add(std::move(listener)); }
  void operator-=(const Listener& listener) { Remove(listener); }
  void Clear() { _listeners.reset(); }

  [[nodiscard]] bool IsEmpty() const {
    return !_listeners ||
           std::none_of(_listeners->begin(), _listeners->end(), [](const Listener& each) { return bool(each); });
  }

  void operator()(Args... args) const {
    const auto listeners = _listeners;
    if (!listeners) return;
    for (const Listener& listener : *listeners) listener(args...);
  }

 private:
  // A running call shares the list, so it is copied before a change.
  std::vector<Listener>& Editable() {
    if (!_listeners) {
      _listeners = std::make_shared<std::vector<Listener>>();
    } else if (_listeners.use_count() > 1) {
      _listeners = std::make_shared<std::vector<Listener>>(*_listeners);
    }
    return *_listeners;
  }

  std::shared_ptr<std::vector<Listener>> _listeners;
};

}  // namespace Kelvane
