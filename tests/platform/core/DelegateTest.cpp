/*
 * Fixes what happens when a list of listeners changes while it is being called. Multicast calls
 * the listeners it had when the call began, minus those whose object has died. Signal instead
 * reads its typed, one-time and untyped lists one after another, each when its turn comes.
 */
#include <gmock/gmock.h>

#include "platform/core/Signal.h"

namespace Kelvane {
namespace {

struct Counter : Trackable {
  void Add(int amount) { total += amount; }
  void Subtract(int amount) { total -= amount; }
  int total = 0;
};

TEST(Multicast, RemovalTakesOneListenerOfTheSameObjectAndMethod) {
  Counter first;
  Counter second;
  Multicast<int> list;
  list += {&first, &Counter::Add};
  list += {&first, &Counter::Add};
  list += {&second, &Counter::Add};

  list -= {&first, &Counter::Add};
  // Same object but another method, so nothing matches and second keeps its listener.
  list -= {&second, &Counter::Subtract};
  list(5);

  EXPECT_EQ(first.total, 5);
  EXPECT_EQ(second.total, 5);
}

TEST(Multicast, ACallKeepsItsListenersButSkipsTheDestroyed) {
  Counter removed;
  Counter added;
  auto destroyed = std::make_unique<Counter>();
  Multicast<int> list;
  // Runs first and changes the list under the call. "removed" still gets the 1, "added" starts
  // with the 10, and both entries of the dead object are skipped.
  list += [&](int /*amount*/) {
    list -= {&removed, &Counter::Add};
    list += {&added, &Counter::Add};
    destroyed.reset();
  };
  list += {&removed, &Counter::Add};
  list += {destroyed.get(), &Counter::Add};
  list += {destroyed.get(), [](int /*amount*/) { ADD_FAILURE(); }};

  list(1);
  list(10);

  EXPECT_EQ(removed.total, 1);
  EXPECT_EQ(added.total, 10);
}

TEST(Signal, ReadsEachListWhenItsTurnComes) {
  std::string order;
  Signal<int> signal;
  signal.AddUntypedOnce([&](SignalBase& /*source*/, SignalBase::Arguments /*arguments*/) { order += "u"; });
  signal.AddUntypedListener([&](SignalBase& /*source*/, SignalBase::Arguments arguments) {
    order += std::to_string(std::any_cast<int>(arguments[0]));
  });
  signal.AddListener([&](int round) {
    order += "P";
    if (round > 1) return;
    signal.AddOnce([&](int /*round*/) {
      order += "o";
      // Added while the one-time list is already running, so it is heard neither in this round nor
      // in the next.
      signal.AddOnce([&](int /*round*/) { order += "dropped"; });
    });
  });

  signal.Dispatch(1);
  signal.Dispatch(2);

  // Round 1 gives P, o, 1 and u: typed before untyped, and lasting before one-time, whatever the
  // order of adding. Round 2 has just the lasting listeners left, P and 2.
  EXPECT_EQ(order, "Po1uP2");
}

}  // namespace
}  // namespace Kelvane
