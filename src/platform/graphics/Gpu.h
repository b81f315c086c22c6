// The graphics device: the only class that speaks OpenGL ES.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

namespace Kelvane {

/// Made by whoever has made an OpenGL ES 3 context current, and destroyed before that context. There is at most one.
/// Wherever a target is null, the display is meant.
class Gpu {
 public:
  static Gpu* Current();
  /// The text of a shader in data/Shaders.
  static std::optional<std::string> ShaderSource(std::string_view name);
  /// Has a texture's storage freed before the next frame. Safe on any thread, and without a device.
  static void Forget(std::uint64_t textureId);

  Gpu();
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;
  ~Gpu();

  void Clear(const Texture* target, Color color);
  /// Draws the canvas so that `view` fills the target.
  void Draw(const Canvas& canvas, const Texture* target, const Rect& view, int pass = 0);
  /// Between two pictures of one size.
  void Copy(const Texture* source, const Texture& destination);
  Image Read(const Texture* target);
  /// Returns once everything asked for has been drawn.
  void Finish();

  bool CanShade(const Material& material) { return ProgramFor(material, 0).name != 0; }
  void FreeForgotten();

 private:
  struct Uniform {
    std::string name;
    int location;
    unsigned type;
  };

  struct Program {
    /// 0 when the shader is missing or doesn't compile.
    unsigned name = 0;
    std::vector<Uniform> uniforms;
  };

  struct StoredTexture {
    unsigned name = 0;
    unsigned framebuffer = 0;
    Texture::Wrap wrap = Texture::Wrap::Clamp;
    /// The one mip level that is kept, when not all are.
    std::optional<int> onlyLevel;
    bool isLarge = false;
  };

  const Program& ProgramFor(const Material& material, int pass);
  static Program Build(const std::string& shader, const std::string& defines);
  void SetUniforms(const Program& program, const Canvas::Batch& batch, const Rect& view);

  StoredTexture& Store(const Texture& texture);
  [[nodiscard]] std::optional<int> OnlyLevelNeeded(const Texture& texture) const;
  void Upload(const Texture& texture, std::optional<int> onlyLevel) const;
  void BindTexture(const Texture& texture, int unit);
  glm::ivec2 BindTarget(const Texture* target);
  static void RecycleSoftwareScenes();

  unsigned _vertexArray = 0;
  unsigned _vertexBuffer = 0;
  unsigned _indexBuffer = 0;
  bool _isSoftware = false;
  /// Of the present draw.
  float _pixelsPerUnit = 1.0f;
  std::map<std::string, Program> _programs;
  std::unordered_map<std::uint64_t, StoredTexture> _textures;
};

}  // namespace Kelvane
