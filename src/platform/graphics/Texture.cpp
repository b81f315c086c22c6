/*
 * Makes textures from files, from images and as drawing targets, and supplies their pixels with
 * the bottom row first. A file is decoded on another thread or at the first call of Pixels, an
 * image is there from the start, and a target has just a size. Size and Pixels are const but fill
 * caches, so a call may wait or decode.
 */
#include "platform/graphics/Texture.h"

#include <atomic>
#include <future>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/graphics/Gpu.h"

namespace Kelvane {
namespace {

std::atomic<std::uint64_t> lastId = 0;

Image DecodeFile(const std::filesystem::path& file) {
  auto image = Image::Decode(Files::Read(file, Files::kPictureFile).value_or(""));
  // A failure yields one clear pixel and not an empty image, because Pixels takes an empty one to
  // mean "not loaded yet".
  if (!image) {
    Log::Error("{} is no usable PNG or JPEG picture", file.string());
    return Image::Filled(1, 1, {0, 0, 0, 0});
  }
  image->FlipRows();
  return std::move(*image);
}

}  // namespace

struct Texture::Source {
  std::filesystem::path file;
  std::future<Image> decoding;
  Image image;
};

Texture::Texture(Passkey /*key*/) : _id(++lastId), _source(std::make_unique<Source>()) {}

Texture::~Texture() { Gpu::Forget(_id); }

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file, std::string_view /*path*/) {
  auto texture = std::make_shared<Texture>(Passkey{});
  texture->name = file.stem().string();
  texture->_source->file = file;
  // A future from std::async waits in its destructor, so destroying the texture early blocks until
  // the decoding is done.
  if (Gpu::Current()) texture->_source->decoding = std::async(std::launch::async, DecodeFile, file);
  return texture;
}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
  auto texture = std::make_shared<Texture>(Passkey{});
  if (image.pixels.empty()) image = Image::Filled(1, 1, {0, 0, 0, 0});
  image.FlipRows();
  texture->_source->image = std::move(image);
  return texture;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height) {
  auto texture = std::make_shared<Texture>(Passkey{});
  texture->_size = {std::max(width, 1), std::max(height, 1)};
  texture->_isTarget = true;
  return texture;
}

const Texture& Texture::White() {
  // The shared pointer is never deleted, so this texture's destructor doesn't call Gpu during the
  // exit.
  static const auto& white = *new auto(FromImage(Image::Filled(1, 1, {})));
  return *white;
}

glm::ivec2 Texture::Size() const {
  if (_size.x == 0) _size = {Pixels().width, Pixels().height};
  return _size;
}

bool Texture::IsReady() const {
  return !_source->decoding.valid() || _source->decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const Image& Texture::Pixels() const {
  if (_source->image.pixels.empty()) {
    // get() leaves the future invalid, so after ReleasePixels the next call decodes the file on
    // the calling thread.
    _source->image = _source->decoding.valid() ? _source->decoding.get() : DecodeFile(_source->file);
  }
  return _source->image;
}

void Texture::ReleasePixels() const {
  if (!HasFile()) return;
  // Must come before the image is dropped, or the next Size() would decode the file again.
  _size = Size();
  _source->image = Image();
}

bool Texture::HasFile() const { return !_source->file.empty(); }

}  // namespace Kelvane
