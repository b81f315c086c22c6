// The names of classes and of enumeration members, as the compiler spells them.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Kelvane {

namespace detail {

/// Enumerations may use the values from kFirstEnumValue up to 63.
inline constexpr int kFirstEnumValue = -4;
inline constexpr int kEnumValueCount = 68;

/// What follows " = " in the signature of a function template with one parameter.
constexpr std::string_view ArgumentOf(std::string_view signature) {
  const auto first = signature.find(" = ") + 3;
  return signature.substr(first, signature.rfind(']') - first);
}

constexpr std::string_view Unqualified(std::string_view name) {
  const auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

template <class T>
constexpr const char* TypeSignature() {
  return __PRETTY_FUNCTION__;
}

template <auto kValue>
constexpr const char* ValueSignature() {
  return __PRETTY_FUNCTION__;
}

/// A value that is no member is spelled as a cast, which ends in ")" and its number.
constexpr std::string_view MemberName(std::string_view signature) {
  const std::string_view spelled = ArgumentOf(signature);
  const std::string_view name = Unqualified(spelled);
  const bool isNumber = name.front() == '-' || (name.front() >= '0' && name.front() <= '9');
  return isNumber || name.find(')') != std::string_view::npos ? std::string_view() : name;
}

template <class Enum, int... kIndex>
constexpr auto MemberNames(std::integer_sequence<int, kIndex...> /*indices*/) {
  return std::array{MemberName(ValueSignature<static_cast<Enum>(kIndex + kFirstEnumValue)>())...};
}

template <class Enum>
inline constexpr auto kMemberNames = MemberNames<Enum>(std::make_integer_sequence<int, kEnumValueCount>());

}  // namespace detail

/// "Kelvane::Vesk::Manager_Scenes"
template <class T>
constexpr std::string_view QualifiedTypeName() {
  return detail::ArgumentOf(detail::TypeSignature<T>());
}

/// "Manager_Scenes"
template <class T>
constexpr std::string_view TypeName() {
  return detail::Unqualified(QualifiedTypeName<T>());
}

/// The name of a member of an `enum class` with values from -4 to 63; empty for any other value.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
  const auto index = static_cast<long long>(value) - detail::kFirstEnumValue;
  return index >= 0 && index < detail::kEnumValueCount ? detail::kMemberNames<Enum>[index] : std::string_view();
}

/// The member with exactly that name.
template <class Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
  for (int index = 0; !name.empty() && index < detail::kEnumValueCount; ++index) {
    if (detail::kMemberNames<Enum>[index] == name) return static_cast<Enum>(index + detail::kFirstEnumValue);
  }
  return std::nullopt;
}

}  // namespace Kelvane
