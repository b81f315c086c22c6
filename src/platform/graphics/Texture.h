// A picture that can be drawn with, or drawn into. It needs no graphics device until it is first used in a drawing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"

namespace Kelvane {

/// Texture coordinates run from (0, 0) at the picture's bottom left to (1, 1) at its top right.
class Texture : public std::enable_shared_from_this<Texture> {
  struct Passkey {};

 public:
  enum class Wrap { Clamp, Repeat };

  static constexpr const char* kExtensions[] = {".png", ".jpg"};

  /// The last step of the resource path.
  std::string name;
  Wrap wrap = Wrap::Clamp;
  /// For a large file that is always drawn at one scale: its whole width in world units. The device then keeps only
  /// the mip level that the display needs, and reads the file again when that changes.
  float widthInUnits = 0.0f;

  /// For Resources::Load. The file is decoded in the background when there is a device to draw on, else on demand.
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file, std::string_view path);
  static std::shared_ptr<Texture> FromImage(Image image);
  /// A target for cameras and blits, transparent at first.
  static std::shared_ptr<Texture> CreateTarget(int width, int height);
  /// One white pixel.
  static const Texture& White();

  explicit Texture(Passkey /*key*/);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  /// In pixels. For a file this waits for the decoding; an unusable one is logged and counts as one clear pixel.
  [[nodiscard]] int Width() const { return Size().x; }
  [[nodiscard]] int Height() const { return Size().y; }
  [[nodiscard]] glm::ivec2 Size() const;
  [[nodiscard]] bool IsTarget() const { return _isTarget; }

  /// Whether drawing with it would not have to wait for the file.
  [[nodiscard]] bool IsReady() const;

 private:
  friend class Gpu;
  struct Source;

  /// The pixels, bottom row first.
  [[nodiscard]] const Image& Pixels() const;
  /// Frees the pixels if they can be had again from a file.
  void ReleasePixels() const;
  [[nodiscard]] bool HasFile() const;

  std::uint64_t _id;
  std::unique_ptr<Source> _source;
  mutable glm::ivec2 _size{0};
  bool _isTarget = false;
};

}  // namespace Kelvane
