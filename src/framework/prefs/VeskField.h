// The typed persistent fields of model objects.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "framework/prefs/VeskPrefs.h"

namespace Kelvane {

namespace Vesk {
class IModel;
}

enum class StoreAct;

/// What an integer field reads a stored value as: one below `least` as `least`, one above `most` as `most`.
struct FieldRange {
  std::int32_t least = std::numeric_limits<std::int32_t>::min();
  std::int32_t most = std::numeric_limits<std::int32_t>::max();

  /// A count of things earned or spent, which a save or the cloud may have put below zero: that counts as zero, and
  /// the store is raised to zero so that what is added later counts from there.
  static constexpr FieldRange Count() { return {.least = 0}; }
  /// A progress state, which may lie beyond the highest one known: that shows as the highest, and stays in the store.
  static constexpr FieldRange UpTo(std::int32_t highest) { return {.most = highest}; }

  [[nodiscard]] constexpr bool HasFloor() const { return least > std::numeric_limits<std::int32_t>::min(); }
};

/// A member of its owner, tied to the store from the owner's load to its unload. Outside that time it can still be
/// read and unsubscribed from.
class VeskField : public Trackable {
 public:
  VeskField() = default;
  VeskField(const VeskField&) = delete;
  VeskField& operator=(const VeskField&) = delete;
  virtual ~VeskField() = default;

  [[nodiscard]] Vesk::IModel* Owner() const { return _owner; }
  [[nodiscard]] const std::string& Key() const { return _key; }

  /// Stops following the store. Writes already queued still apply.
  virtual void Free() = 0;

 protected:
  Vesk::IModel* _owner = nullptr;
  std::string _key;
};

/// A local copy of a stored value. A write changes the copy at once and is queued in the store; at the end of the
/// frame the field takes whatever the store made of it and, if that is a change, raises ChangeEvent.
template <class T>
class VeskFieldOf final : public VeskField {
  static constexpr bool kIsNumber = std::is_arithmetic_v<T>;
  using Stored = std::conditional_t<std::is_integral_v<T>, std::int64_t, std::conditional_t<kIsNumber, double, T>>;

 public:
  using Argument = std::conditional_t<kIsNumber, T, const T&>;
  using Handler = Delegate<Vesk::IModel&, Argument>;

  ///     skill->level.ChangeEvent += {this, &Card::OnChangeLevel};  // void OnChangeLevel(IModel& owner, int level)
  class Event {
   public:
    /// Also calls the handler at once with the current value.
    void operator+=(const Handler& handler);
    void operator-=(const Handler& handler) { _handlers -= handler; }

   private:
    friend class VeskFieldOf;
    explicit Event(const VeskFieldOf& field) : _field(field) {}

    const VeskFieldOf& _field;
    Multicast<Vesk::IModel&, Argument> _handlers;
  };

  VeskFieldOf() = default;
  VeskFieldOf(Vesk::IModel& owner, std::string key, Argument defaultValue) {
    Open(owner, std::move(key), defaultValue);
  }

  /// Starts afresh under `key`, without handlers. A stored value replaces the default at once. An integer reads what
  /// is stored within `range`; other fields have none.
  void Open(Vesk::IModel& owner, std::string key, Argument defaultValue, FieldRange range = {});
  void Free() override;

  [[nodiscard]] Argument Value() const { return _value; }
  /// An integer as the store counts it, in 64 bits, where Value() stops at the field's own limits (a count from zero
  /// on, as Value() does). Sums and differences of stored counters are taken from this one, and only their result is
  /// held to 32 bits.
  [[nodiscard]] std::int64_t WideValue() const requires std::is_integral_v<T> { return _wide; }

  void SetValue(Argument value);
  /// An integer field shows a negative amount only at the end of the frame.
  void IncValue(T amount) requires kIsNumber;
  void DecValue(T amount) requires kIsNumber;
  void MaxValue(T value) requires kIsNumber;
  void MinValue(T value) requires kIsNumber;

  Event ChangeEvent{*this};

 private:
  void OnChange(const Stored& value);
  void Step(StoreAct act, T amount) requires kIsNumber;
  /// The one way into the field of a value that the store holds.
  [[nodiscard]] T Read(const Stored& value) const;

  T _value{};
  struct NoWide {};
  /// Follows _value, for integers only.
  [[no_unique_address]] std::conditional_t<std::is_integral_v<T>, std::int64_t, NoWide> _wide{};
  [[no_unique_address]] std::conditional_t<std::is_integral_v<T>, FieldRange, NoWide> _range{};
};

using VeskFieldInt = VeskFieldOf<std::int32_t>;
using VeskFieldFloat = VeskFieldOf<float>;
using VeskFieldString = VeskFieldOf<std::string>;

extern template class VeskFieldOf<std::int32_t>;
extern template class VeskFieldOf<float>;
extern template class VeskFieldOf<std::string>;

}  // namespace Kelvane
