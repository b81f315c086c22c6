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

/// A stored integer beyond the field's range reads as the nearest value that the field can hold.
template <class T, class Stored>
T Narrowed(const Stored& value) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(std::clamp<Stored>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else {
    return static_cast<T>(value);
  }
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
void VeskFieldOf<T>::Open(Vesk::IModel& owner, std::string key, Argument defaultValue) {
  Free();
  ChangeEvent._handlers.Clear();
  _owner = &owner;
  _key = std::move(key);
  _value = defaultValue;
  if constexpr (std::is_integral_v<T>) _wide = defaultValue;
  VeskPrefs::DefValue(_key, Stored(defaultValue));
  std::get<Listening<Stored>>(kListening).add(_key, {this, &VeskFieldOf::OnChange});
}

template <class T>
void VeskFieldOf<T>::Free() {
  if (_owner) std::get<Listening<Stored>>(kListening).remove(_key, {this, &VeskFieldOf::OnChange});
}

template <class T>
void VeskFieldOf<T>::SetValue(Argument value) {
  if (Differs(_value, value)) _value = value;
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
  if (value > _value) _value = value;
  if constexpr (std::is_integral_v<T>) _wide = std::max<Stored>(_wide, value);
  VeskPrefs::MaxValue(_key, Stored(value));
}

template <class T>
void VeskFieldOf<T>::MinValue(T value) requires kIsNumber {
  if (value < _value) _value = value;
  if constexpr (std::is_integral_v<T>) _wide = std::min<Stored>(_wide, value);
  VeskPrefs::MinValue(_key, Stored(value));
}

template <class T>
void VeskFieldOf<T>::OnChange(const Stored& value) {
  // The handlers get a copy of their own, since one of them may write the field.
  const T narrowed = Narrowed<T>(value);
  _value = narrowed;
  if constexpr (std::is_integral_v<T>) _wide = value;
  ChangeEvent._handlers(*_owner, narrowed);
}

template <class T>
void VeskFieldOf<T>::Step(StoreAct act, T amount) requires kIsNumber {
  if constexpr (std::is_integral_v<T>) {
    // From the wide count, as the store steps it: a counter beyond 32 bits comes back within them by a step down.
    _wide = Stepped(_wide, act, std::int64_t{amount});
    _value = Narrowed<T>(_wide);
  } else {
    _value = Stepped(_value, act, amount);
  }
}

template class VeskFieldOf<std::int32_t>;
template class VeskFieldOf<float>;
template class VeskFieldOf<std::string>;

}  // namespace Kelvane
