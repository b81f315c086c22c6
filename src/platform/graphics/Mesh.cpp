/*
 * Checks a mesh's indices, then weaves its separate channels into one vertex buffer that is kept
 * between frames, and hands both to the canvas.
 */
#include "platform/graphics/Mesh.h"

#include <algorithm>

namespace Kelvane {
namespace {

// Lets Draw accept an empty channel: its vertices get a value-initialized T.
template <class T>
T ChannelAt(const std::vector<T>& channel, std::size_t index) {
  return index < channel.size() ? channel[index] : T{};
}

}  // namespace

void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  uv2.clear();
  uv3.clear();
  colors.clear();
  triangles.clear();
}

void MeshRenderer::Draw(Canvas& canvas) {
  const std::size_t count = mesh.vertices.size();
  // The cast turns a negative index into a huge one, so one comparison refuses both ends.
  const auto isVertex = [count](int index) { return static_cast<std::size_t>(index) < count; };
  if (!std::ranges::all_of(mesh.triangles, isVertex)) return;

  _interleaved.resize(count);
  for (std::size_t index = 0; index < count; ++index) {
    _interleaved[index] = {mesh.vertices[index], ChannelAt(mesh.uv, index), ChannelAt(mesh.colors, index),
                           ChannelAt(mesh.uv2, index), ChannelAt(mesh.uv3, index)};
  }
  canvas.Use(nullptr, material);
  canvas.Triangles(_interleaved, mesh.triangles);
}

}  // namespace Kelvane
