// Typed signals with persistent, one-shot and untyped listeners.
#pragma once

#include <any>
#include <span>

#include "platform/core/Delegate.h"

namespace Kelvane {

/// What all signals share: the listeners that take the signal and its arguments as plain values.
class SignalBase : public Trackable {
 public:
  /// An argument passed by reference arrives as a pointer.
  using Arguments = std::span<const std::any>;
  using UntypedListener = Delegate<SignalBase&, Arguments>;

  void AddUntypedListener(UntypedListener listener) { _untyped.Add(std::move(listener)); }
  void AddUntypedOnce(UntypedListener listener) { _untypedOnce.Add(std::move(listener)); }
  void RemoveUntypedListener(const UntypedListener& listener) { _untyped.Remove(listener); }

 protected:
  [[nodiscard]] bool HasUntypedListeners() const { return !_untyped.IsEmpty() || !_untypedOnce.IsEmpty(); }

  void DispatchUntyped(Arguments arguments) {
    _untyped(*this, arguments);
    _untypedOnce(*this, arguments);
    _untypedOnce.Clear();
  }

 private:
  Multicast<SignalBase&, Arguments> _untyped;
  Multicast<SignalBase&, Arguments> _untypedOnce;
};

template <class... Args>
class Signal : public SignalBase {
 public:
  using Listener = Delegate<Args...>;

  void AddListener(Listener listener) { _persistent.Add(std::move(listener)); }
  void AddOnce(Listener listener) { _once.Add(std::move(listener)); }
  void RemoveListener(const Listener& listener) { _persistent.Remove(listener); }

  /// Calls the persistent listeners, the one-shot ones, then the untyped ones. Each list is read when its turn comes.
  void Dispatch(Args... args) {
    _persistent(args...);
    _once(args...);
    _once.Clear();
    if (HasUntypedListeners()) {
      const std::array<std::any, sizeof...(Args)> arguments{Box<Args>(args)...};
      DispatchUntyped(arguments);
    }
  }

 private:
  template <class Argument>
  static std::any Box(Argument& argument) {
    if constexpr (std::is_reference_v<Argument>) {
      return &argument;
    } else {
      return argument;
    }
  }

  Multicast<Args...> _persistent;
  Multicast<Args...> _once;
};

}  // namespace Kelvane
