// How geometry is shaded: a shader of data/Shaders, a way of blending, and named properties.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/graphics/Texture.h"

namespace Kelvane {

enum class Blend { Opaque, Alpha, Premultiplied, Additive, Multiply };

/// A copy is an instance of its own. A property is the shader's uniform of that name; one that the material doesn't
/// set is zero, a white texture, or 1 for "_ScaleX".
class Material {
 public:
  static constexpr const char* kExtensions[] = {".json"};
  static constexpr std::string_view kMainTexture = "_MainTex";

  /// The name of a file in data/Shaders, without ".glsl".
  std::string shader;
  Blend blend;
  /// For those who tile the main texture, such as lines.
  Vec2 mainTextureScale{1.0f};
  Vec2 mainTextureOffset{0.0f};

  /// For Resources::Load: {"Shader": "Sprite", "Blend": "Alpha", "Textures": {"_MainTex": "Textures/X"},
  /// "Repeat": ["_MainTex"], "Values": {"_Speed": 2, "_Tint": [1, 1, 1, 1]}}, every key optional.
  static std::shared_ptr<Material> FromFile(const std::filesystem::path& file, std::string_view path);
  /// The texture times the vertex colour.
  static const Material& Plain(Blend blending = Blend::Alpha);

  explicit Material(std::string shaderName = "Sprite", Blend blending = Blend::Alpha);

  void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0.0f, 0.0f, 0.0f}); }
  void SetColor(std::string_view name, Color color) { SetVector(name, {color.r, color.g, color.b, color.a}); }
  void SetVector(std::string_view name, Vec4 value);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

  [[nodiscard]] float GetFloat(std::string_view name) const { return GetVector(name).x; }
  [[nodiscard]] Color GetColor(std::string_view name) const;
  [[nodiscard]] Vec4 GetVector(std::string_view name) const;
  [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  [[nodiscard]] std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }

  /// Defines a macro of that name in the shader.
  void EnableKeyword(std::string_view keyword);
  [[nodiscard]] bool HasKeyword(std::string_view keyword) const;

  /// Whether the shader exists and, when there is a device, compiles.
  [[nodiscard]] bool IsSupported() const;

 private:
  friend class Gpu;

  std::map<std::string, Vec4, std::less<>> _values;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
  std::string _defines;
};

}  // namespace Kelvane
