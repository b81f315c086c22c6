// Drawing a frame, and the operations on whole pictures.
#pragma once

#include <memory>
#include <span>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

namespace Kelvane {

class Camera;

/// Without a device (Gpu), whatever would draw does nothing.
namespace Graphics {

/// Lets every camera draw.
void DrawFrame();

/// Puts what the camera sees on the canvas.
void Record(const Camera& camera, Canvas& canvas);

/// Draws all of `source` over all of `destination`, which is null for the display, through a pass of the material.
void Blit(const Texture& source, Texture* destination, const Material& material = Material::Plain(Blend::Opaque),
          int pass = 0);

/// A target of that size that nobody else holds, with any content. Let go of it soon and it is used again.
std::shared_ptr<Texture> TemporaryTarget(int width, int height);

/// What has been drawn into a target, or on the display.
Image ReadPixels(const Texture* target = nullptr);

/// For debugging: shows a triangle strip, given in world units, over this frame's picture.
void DebugStrip(std::span<const Vec2> points, Color color);
/// The same for a convex polygon.
void DebugPolygon(std::span<const Vec2> corners, Color color);

}  // namespace Graphics

}  // namespace Kelvane
