// Vectors, colours, rectangles and the few number helpers that every room needs.
#pragma once

#include <cstdint>
#include <limits>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Kelvane {

// These start uninitialised unless written with braces: `Vec2 position{};`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
using Quat = glm::quat;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegreesToRadians = kPi / 180.0f;
inline constexpr float kRadiansToDegrees = 180.0f / kPi;

/// Toward zero, saturating; NaN gives 0.
template <class Integer = std::int32_t, class Real>
constexpr Integer ToInt(Real value) {
  using Limits = std::numeric_limits<Integer>;
  if (value >= static_cast<Real>(Limits::max())) return Limits::max();
  if (value <= static_cast<Real>(Limits::min())) return Limits::min();
  return value == value ? static_cast<Integer>(value) : 0;  // NOLINT: only NaN differs from itself
}

/// To the nearest whole number, a half going to the even one.
inline std::int32_t RoundToInt(float value) { return ToInt(std::nearbyint(value)); }

template <class Integer>
constexpr Integer SaturatingAdd(Integer a, Integer b) {
  Integer sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<Integer>::max() : std::numeric_limits<Integer>::min();
}

template <class Integer>
constexpr Integer SaturatingSub(Integer a, Integer b) {
  Integer difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<Integer>::max() : std::numeric_limits<Integer>::min();
}

template <class Integer>
constexpr Integer SaturatingMul(Integer a, Integer b) {
  Integer product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<Integer>::max() : std::numeric_limits<Integer>::min();
}

constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

/// From a to b, with t held to 0..1.
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * Clamp01(t);
}

/// Whether two numbers differ by no more than rounding.
inline bool Approximately(float a, float b) {
  return std::abs(a - b) <= 1e-6f * std::fmax(std::abs(a), std::abs(b)) + std::numeric_limits<float>::min();
}

/// The vector at length 1, or zero when it is too short to have a direction.
template <class Vector>
Vector Normalized(const Vector& vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vector(0.0f);
}

/// A colour with channels from 0 to 1 and straight alpha.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  /// From 0xRRGGBB.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {float(rgb >> 16 & 0xFF) / 255.0f, float(rgb >> 8 & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
  }

  [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  bool operator==(const Color&) const = default;
};

/// A colour with a byte a channel.
struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  static constexpr Color32 From(const Color& color) {
    const auto byte = [](float channel) { return ToInt<std::uint8_t>(channel * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  }

  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;
};

/// A rectangle from its least corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  [[nodiscard]] Vec2 Min() const { return {x, y}; }
  [[nodiscard]] Vec2 Max() const { return {x + width, y + height}; }
  [[nodiscard]] Vec2 Size() const { return {width, height}; }
  [[nodiscard]] Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  [[nodiscard]] bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
  [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  [[nodiscard]] Rect Intersection(const Rect& other) const {
    return FromCorners(glm::max(Min(), other.Min()), glm::min(Max(), other.Max()));
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace Kelvane
