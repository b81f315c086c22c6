/*
 * Loads a drawing with librsvg, draws it on a cairo surface of the scaled size and copies the
 * pixels into an Image. Library objects are held by Owned, so they are released on a throw as
 * well.
 */
#include "bake/core/Svg.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <librsvg/rsvg.h>

namespace Kelvane::Bake {
namespace {

// The release function is part of the type, so the pointer needs no deleter at run time.
template <class T, auto Release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

[[noreturn]] void Throw(GError* error) {
  // Takes over the error; the exception copies the message before this frees it.
  const Owned<GError, g_error_free> owner(error);
  throw std::runtime_error(error ? error->message : "the drawing cannot be rendered");
}

Image ToImage(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* bytes = cairo_image_surface_get_data(surface);
  const ptrdiff_t stride = cairo_image_surface_get_stride(surface);
  const auto readPixel = [&](int x, int y) {
    uint32_t argb = 0;
    // ARGB32 pixels are 32-bit words in the machine's own byte order, so reading whole words puts
    // alpha in the top byte. Rows are `stride` bytes apart, which may exceed the width.
    std::memcpy(&argb, bytes + y * stride + x * sizeof argb, sizeof argb);
    return Pixel(Rgb(argb), static_cast<float>(argb >> 24) / 255);
  };
  return Image::Generate(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), readPixel);
}

}  // namespace

Image RenderSvg(std::string_view document, float scale) {
  GError* error = nullptr;
  const Owned<RsvgHandle, g_object_unref> svg(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error));
  if (!svg) Throw(error);

  RsvgRectangle viewport{};
  if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &viewport.width, &viewport.height)) {
    throw std::runtime_error("the drawing states no width and height");
  }
  const Owned<cairo_surface_t, cairo_surface_destroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(viewport.width * scale)),
                                 static_cast<int>(std::lround(viewport.height * scale))));
  const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
  // The viewport stays in the drawing's units; only the canvas is scaled.
  cairo_scale(canvas.get(), scale, scale);
  if (!rsvg_handle_render_document(svg.get(), canvas.get(), &viewport, &error)) Throw(error);
  return ToImage(surface.get());
}

}  // namespace Kelvane::Bake
