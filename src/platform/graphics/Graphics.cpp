/*
 * Draws a frame by letting the cameras render in turn. For each one the tree of objects is
 * searched for visible drawables, these are sorted by depth and recorded on a canvas, and the
 * device draws that canvas before the camera's image effects rework the result. Canvases, lists
 * and temporary targets live in one shared workspace, so whoever fills a canvas here resets it
 * after drawing. Debug shapes gather during the frame and are drawn last, over the display.
 */
#include "platform/graphics/Graphics.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Immortal.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Drawable.h"
#include "platform/graphics/Gpu.h"

namespace Kelvane::Graphics {
namespace {

constexpr Rect kUnitSquare{0.0f, 0.0f, 1.0f, 1.0f};

/// Kept from frame to frame so that drawing allocates nothing.
struct Workspace {
  Canvas canvas;
  // Separate from the canvas above, so a blit asked for while a scene is being recorded doesn't
  // disturb the recording.
  Canvas blitCanvas;
  std::vector<Drawable*> drawables;
  std::vector<std::shared_ptr<Texture>> temporaries;
  std::vector<Vertex> debugTriangles;
  std::uint64_t debugFrame = 0;
};

Workspace& TheWorkspace() { return Immortal<Workspace>(); }

// Appends in the order of the tree, parents before children. An inactive object hides its whole
// subtree, while a layer outside the mask hides only the object itself.
void Collect(const std::vector<Object*>& objects, std::uint32_t mask, std::vector<Drawable*>& drawables) {
  for (const Object* object : objects) {
    if (!object->IsActiveInTree()) continue;
    bool descends = true;
    for (const auto& component : object->Components()) {
      auto* drawable = dynamic_cast<Drawable*>(component.get());
      if (!drawable) continue;
      // Read before the check for being enabled, so even a disabled drawable of this kind keeps
      // its descendants out.
      descends &= !drawable->drawsDescendants;
      if (drawable->IsActiveAndEnabled() && (mask & Camera::MaskOf(object->layer))) drawables.push_back(drawable);
    }
    if (descends) Collect(object->Children(), mask, drawables);
  }
}

std::vector<Vertex>& DebugTriangles() {
  Workspace& workspace = TheWorkspace();
  // The first call in a new frame drops the shapes of the earlier one.
  if (std::exchange(workspace.debugFrame, Clock::Frame()) != Clock::Frame()) workspace.debugTriangles.clear();
  return workspace.debugTriangles;
}

void AddDebugTriangle(std::initializer_list<Vec2> corners, Color color) {
  for (const Vec2 corner : corners) DebugTriangles().push_back({corner, {}, Color32::From(color)});
}

void DrawDebugTriangles(Gpu& gpu, const Camera& camera) {
  constexpr int kCorners[] = {0, 1, 2};
  const std::span<const Vertex> corners = DebugTriangles();
  Canvas& canvas = TheWorkspace().canvas;
  // The triangles lie in the list as threes, so each is passed as its own span with the same three
  // indices.
  for (std::size_t first = 0; first < corners.size(); first += 3) canvas.Triangles(corners.subspan(first, 3), kCorners);
  gpu.Draw(canvas, nullptr, camera.View());
  canvas.Reset();
}

std::vector<ImageEffect*> EffectsOf(const Camera& camera) {
  std::vector<ImageEffect*> effects;
  for (const auto& component : camera.Owner().Components()) {
    auto* effect = dynamic_cast<ImageEffect*>(component.get());
    if (effect && effect->IsActiveAndEnabled()) effects.push_back(effect);
  }
  return effects;
}

void DrawScene(Gpu& gpu, const Camera& camera) {
  Canvas& canvas = TheWorkspace().canvas;
  Record(camera, canvas);
  // Without this the camera draws over what its target already holds.
  if (camera.clear == Camera::Clear::Color) gpu.Clear(camera.target.get(), camera.background);
  gpu.Draw(canvas, camera.target.get(), camera.View());
  canvas.Reset();
}

void Render(Gpu& gpu, const Camera& camera) {
  camera.onBeforeRender();
  DrawScene(gpu, camera);
  for (ImageEffect* effect : EffectsOf(camera)) {
    const glm::ivec2 size = camera.PixelSize();
    // A target can't be sampled while it is drawn into, so each effect reads a copy and writes
    // back to the target. The next effect thus sees the result of the one before. The copy is let
    // go at the end of each round, so effects of one size can share a texture.
    const auto source = TemporaryTarget(size.x, size.y);
    gpu.Copy(camera.target.get(), *source);
    effect->Apply(*source, camera.target.get());
  }
  camera.onAfterRender();
}

}  // namespace

void DrawFrame() {
  Gpu* gpu = Gpu::Current();
  if (!gpu) return;
  // Must come before any drawing, because freeing large textures on a software renderer clears the
  // display.
  gpu->FreeForgotten();

  const Camera* topmost = nullptr;
  for (const Camera* camera : Camera::All()) {
    // The display doesn't keep its picture from one frame to the next.
    if (!camera->target && !topmost && camera->clear == Camera::Clear::None) gpu->Clear(nullptr, camera->background);
    // Ends up as the last camera on the display, which carries the debug shapes. While it is null,
    // nothing has been drawn there in this frame.
    if (!camera->target) topmost = camera;
    Render(*gpu, *camera);
  }
  if (topmost) {
    DrawDebugTriangles(*gpu, *topmost);
  } else {
    gpu->Clear(nullptr, {0.0f, 0.0f, 0.0f, 1.0f});
  }
}

void Record(const Camera& camera, Canvas& canvas) {
  // The list is shared, so a drawable must not call Record while it is being drawn.
  std::vector<Drawable*>& drawables = TheWorkspace().drawables;
  drawables.clear();
  if (camera.cullingMask != 0) Collect(World::Roots(), camera.cullingMask, drawables);
  // A stable sort keeps the order of the tree within one depth. It may allocate a buffer, which
  // the check spares when the order is already right.
  if (!std::ranges::is_sorted(drawables, {}, &Drawable::depth))
    std::ranges::stable_sort(drawables, {}, &Drawable::depth);

  canvas.pixelsPerUnit = camera.PixelSize().y / camera.View().height;
  for (Drawable* drawable : drawables) canvas.Draw(*drawable);
}

void Blit(const Texture& source, Texture* destination, const Material& material, int pass) {
  Gpu* gpu = Gpu::Current();
  if (!gpu) return;
  Canvas& canvas = TheWorkspace().blitCanvas;
  canvas.Use(&source, material);
  canvas.Quad(kUnitSquare, kUnitSquare, {});
  // The view is the same unit square as the quad, so the picture fills a destination of any size.
  gpu->Draw(canvas, destination, kUnitSquare, pass);
  canvas.Reset();
}

std::shared_ptr<Texture> TemporaryTarget(int width, int height) {
  constexpr std::size_t kMostKept = 4;
  auto& temporaries = TheWorkspace().temporaries;
  for (const auto& texture : temporaries) {
    // A count of one means that only this list holds the texture.
    if (texture.use_count() == 1 && texture->Size() == glm::ivec2(width, height)) return texture;
  }
  // Dropping the oldest doesn't hurt whoever still holds it, as the texture lives on until they
  // let go.
  if (temporaries.size() == kMostKept) temporaries.erase(temporaries.begin());
  return temporaries.emplace_back(Texture::CreateTarget(width, height));
}

Image ReadPixels(const Texture* target) {
  Gpu* gpu = Gpu::Current();
  return gpu ? gpu->Read(target) : Image();
}

void DebugStrip(std::span<const Vec2> points, Color color) {
  // Five points make three triangles, and fewer than three points make none.
  for (std::size_t last = 2; last < points.size(); ++last) {
    AddDebugTriangle({points[last - 2], points[last - 1], points[last]}, color);
  }
}

void DebugPolygon(std::span<const Vec2> corners, Color color) {
  // A fan around the first corner, which covers the shape properly only if it is convex.
  for (std::size_t last = 2; last < corners.size(); ++last) {
    AddDebugTriangle({corners[0], corners[last - 1], corners[last]}, color);
  }
}

}  // namespace Kelvane::Graphics
