// The object to which the web portal's page sends its answers.
#pragma once

#include <atomic>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"

namespace Kelvane::Vesk {

/// Holds each handler at most once. Any thread may subscribe.
template <class... Args>
class PortalEvent {
 public:
  using Handler = Delegate<Args...>;

  // Adding a handler that is already there changes nothing, so a repeated subscription doesn't
  // cause double calls.
  void operator+=(const Handler& handler) {
    Change([&](Handlers& handlers) {
      if (std::ranges::find(handlers, handler) == handlers.end()) handlers.push_back(handler);
    });
  }
  void operator-=(const Handler& handler) {
    Change([&](Handlers& handlers) { std::erase(handlers, handler); });
  }
  // Calls the handlers in the order they were added, from the list as it was at the start. A
  // handler may therefore subscribe or unsubscribe during the call, but one removed meanwhile can
  // still be called this time.
  void operator()(Args... args) const {
    const auto handlers = _handlers.load();
    for (const Handler& handler : *handlers) handler(args...);
  }

 private:
  using Handlers = std::vector<Handler>;

  // Edits a fresh copy and swaps it in, so a list that is being read never changes. If another
  // thread swapped first, `seen` is reloaded and the edit runs again on the newer list; `edit`
  // must therefore bear being repeated.
  void Change(const auto& edit) {
    auto seen = _handlers.load();
    std::shared_ptr<Handlers> changed;
    do {
      changed = std::make_shared<Handlers>(*seen);
      edit(*changed);
    } while (!_handlers.compare_exchange_weak(seen, changed));
  }

  // Starts as an empty list, never null, so readers can dereference it without a check.
  std::atomic<std::shared_ptr<Handlers>> _handlers = std::make_shared<Handlers>();
};

/// The first one becomes the lasting object "KongregateEvents"; any other destroys its own object.
class Util_Kongregate : public Component {
 public:
  static inline Handle<Util_Kongregate> instance;

  // The events are static, so handlers can subscribe before the object exists.
  static inline PortalEvent<const std::string&> onInitializedEvent;
  static inline PortalEvent<const std::string&> onAuthenticatedEvent;
  static inline PortalEvent<> onAvailableAdsEvent;
  static inline PortalEvent<> onUnavailableAdsEvent;
  static inline PortalEvent<> onOpenedAdEvent;
  static inline PortalEvent<> onCompletedAdEvent;
  static inline PortalEvent<> onAbandonedAdEvent;

  // The page's messages.
  void OnInitialized(const std::string& result) { onInitializedEvent(result); }
  void OnAuthenticated(const std::string& result) { onAuthenticatedEvent(result); }
  void OnAvailableAds() { onAvailableAdsEvent(); }
  void OnUnavailableAds() { onUnavailableAdsEvent(); }
  void OnOpenedAd() { onOpenedAdEvent(); }
  void OnCompletedAd() { onCompletedAdEvent(); }
  void OnAbandonedAd() { onAbandonedAdEvent(); }

 protected:
  void OnCreate() override;
};

}  // namespace Kelvane::Vesk
