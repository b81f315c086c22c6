#include "framework/prefs/VeskField.h"

#include <algorithm>
#include <limits>

#include "framework/prefs/StoreTable.h"

namespace Kelvane {

namespace {

/// The store's subscriptions for one type of value.
template <class Stored>
struct Listening {
  using Operation = void (*)(std::string_view, const VeskPrefs::Listener<Stored>&);
  Operation add;
  Operation remove;
};

constexpr std::tuple kListening{
    Listening<std::int64_t>{VeskPrefs::AddListenerLong, VeskPrefs::RemoveListenerLong},
    Listening<double>{VeskPrefs::AddListenerDouble, VeskPrefs::RemoveListenerDouble},
    Listening<std::string>{VeskPrefs::AddListenerString, VeskPrefs::RemoveListenerString},
};

template <class T>
bool ShowsAtOnce(T amount) {
  return std::is_integral_v<T> ? amount > 0 : Differs(T{}, amount);
}

}  // namespace

template <class T>
void VeskFieldOf<T>::Event::operator+=(const Handler& handler) {
  _handlers += handler;
  if (_field._owner) handler(*_field._owner, T(_field._value));
}

template <class T>
// The key is moved into the field, which the check overlooks in a template.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void VeskFieldOf<T>::Open(Vesk::IModel& owner, std::string key, Argument defaultValue, FieldRange range) {
  Free();
  ChangeEvent._handlers.Clear();
  _owner = &owner;
  _key = std::move(key);
  if constexpr (std::is_integral_v<T>) {
    _range = range;
    _wide = range.HasFloor() ? std::max<Stored>(defaultValue, range.least) : defaultValue;
  }
  _value = Read(Stored(defaultValue));
  VeskPrefs::DefValue(_key, Stored(defaultValue));
  std::get<Listening<Stored>>(kListening).add(_key, {this, &VeskFieldOf::OnChange});
}

template <class T>
void VeskFieldOf<T>::Free() {
  if (_owner) std::get<Listening<Stored>>(kListening).remove(_key, {this, &VeskFieldOf::OnChange});
}

template <class T>
void VeskFieldOf<T>::SetValue(Argument value) {
  if (Differs(_value, value)) _value = Read(value);
  if constexpr (std::is_integral_v<T>) _wide = value;
  VeskPrefs::SetValue(_key, Stored(value));
}

template <class T>
void VeskFieldOf<T>::IncValue(T amount) requires kIsNumber {
  if (ShowsAtOnce(amount)) Step(StoreAct::Inc, amount);
  VeskPrefs::IncValue(_key, Stored(amount));
}

template <class T>
void VeskFieldOf<T>::DecValue(T amount) requires kIsNumber {
  if (ShowsAtOnce(amount)) Step(StoreAct::Dec, amount);
  VeskPrefs::DecValue(_key, Stored(amount));
}

template <class T>
void VeskFieldOf<T>::MaxValue(T value) requires kIsNumber {
  if (value > _value) _value = Read(value);
  if constexpr (std::is_integral_v<T>) _wide = std::max<Stored>(_wide, value);
  VeskPrefs::MaxValue(_key, Stored(value));
}

template <class T>
void VeskFieldOf<T>::MinValue(T value) requires kIsNumber {
  if (value < _value) _value = Read(value);
  if constexpr (std::is_integral_v<T>) _wide = std::min<Stored>(_wide, value);
  VeskPrefs::MinValue(_key, Stored(value));
}

template <class T>
void VeskFieldOf<T>::OnChange(const Stored& value) {
  // The handlers get a copy of their own, since one of them may write the field.
  const T read = Read(value);
  _value = read;
  if constexpr (std::is_integral_v<T>) {
    // A count below zero counts from zero, and the store does so too from the next frame on.
    const bool isBelowFloor = _range.HasFloor() && value < _range.least;
    _wide = isBelowFloor ? Stored{_range.least} : value;
    if (isBelowFloor) VeskPrefs::MaxValue(_key, Stored{_range.least});
  }
  ChangeEvent._handlers(*_owner, read);
}

template <class T>
void VeskFieldOf<T>::Step(StoreAct act, T amount) requires kIsNumber {
  if constexpr (std::is_integral_v<T>) {
    // From the wide count, as the store steps it: a counter beyond 32 bits comes back within them by a step down.
    _wide = Stepped(_wide, act, std::int64_t{amount});
    _value = Read(_wide);
  } else {
    _value = Stepped(_value, act, amount);
  }
}

template <class T>
T VeskFieldOf<T>::Read(const Stored& value) const {
  if constexpr (std::is_integral_v<T>) {
    // Beyond 32 bits, or beyond what the field means, a value reads as the nearest one that the field can mean.
    return static_cast<T>(std::clamp<Stored>(value, _range.least, _range.most));
  } else {
    return static_cast<T>(value);
  }
}

template class VeskFieldOf<std::int32_t>;
template class VeskFieldOf<float>;
template class VeskFieldOf<std::string>;

}  // namespace Kelvane
