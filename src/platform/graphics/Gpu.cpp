/*
 * Turns recorded canvases into OpenGL ES draws and looks after the device's copies of textures and
 * shader programs. Draw binds a target, sends the canvas's vertices and indices in one go, and
 * then sets program, uniforms, blending and scissor anew for each batch. Programs and textures are
 * made when first needed and kept in maps, and Store is the way to a texture's storage for both
 * sampling and drawing into it. The GL bindings are shared state between the methods, so the order
 * of binds matters throughout. Ids of dropped textures wait in a locked list until FreeForgotten
 * deletes their storage.
 */
#include "platform/graphics/Gpu.h"

#include <atomic>
#include <bit>
#include <mutex>
#include <utility>

#include <GLES3/gl3.h>
#include <malloc.h>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Immortal.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Kelvane {
namespace {

/// Coarser levels would mix an atlas's sprites with their neighbours.
constexpr int kCoarsestMipLevel = 2;
/// Storing a texture binds it here, where it displaces none that a draw has bound.
constexpr int kUploadUnit = 7;
/// Four megabytes and more on the device.
constexpr int kLargeTexels = 1 << 20;

// Atomic because Forget reads it from other threads. It is set last in the constructor and cleared
// in the destructor.
std::atomic<Gpu*> current = nullptr;

// Filled by Forget and emptied by FreeForgotten, both under the mutex, so that GL calls stay with
// the thread that draws.
struct ForgottenTextures {
  std::mutex mutex;
  std::vector<std::uint64_t> ids;
};

// Each attribute remembers the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the
// vertex array and the vertex buffer must be bound first. The locations must agree with the inputs
// of the vertex shader.
void DescribeVertex() {
  const auto attribute = [](GLuint location, GLint size, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // Whatever isn't a float is normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
  attribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
  attribute(2, 2, GL_FLOAT, offsetof(Vertex, uv2));
  attribute(3, 2, GL_FLOAT, offsetof(Vertex, uv3));
  attribute(4, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

template <class T>
void Fill(GLenum buffer, const std::vector<T>& items) {
  // Replaces the buffer's whole store, so a draw still under way keeps the old data. It fills
  // whichever buffer is bound, which is the one bound in the constructor.
  glBufferData(buffer, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

void SetBlend(Blend blend) {
  if (blend == Blend::Opaque) return glDisable(GL_BLEND);
  glEnable(GL_BLEND);
  switch (blend) {
    case Blend::Premultiplied:
      return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blend::Additive:
      // The alpha factors, zero and one, leave the target's alpha as it was. Multiply does the
      // same.
      return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case Blend::Multiply:
      return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    default:
      // Alpha has a source factor of one so that coverage adds up in a transparent target: 0.5
      // drawn over 0 gives 0.5, where GL_SRC_ALPHA would give 0.25.
      return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// Takes the clip from world units to pixels of the target. With a view from 0 to 10 on a target
// 100 pixels wide, a clip from 2 to 5 starts at pixel 20 and is 30 wide. Both edges are rounded,
// not the size, so clips that share an edge in the world share it in pixels.
void SetScissor(const std::optional<Rect>& clip, const Rect& view, glm::ivec2 targetSize) {
  if (!clip) return glDisable(GL_SCISSOR_TEST);
  const auto toPixel = [&](Vec2 point) {
    const Vec2 pixel = glm::clamp((point - view.Min()) / view.Size(), 0.0f, 1.0f) * Vec2(targetSize);
    return glm::ivec2(RoundToInt(pixel.x), RoundToInt(pixel.y));
  };
  const glm::ivec2 min = toPixel(clip->Min());
  // A clip outside the view is clamped to no size and hides everything. glScissor rejects negative
  // sizes, hence the lower bound.
  const glm::ivec2 size = glm::max(toPixel(clip->Max()) - min, 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(min.x, min.y, size.x, size.y);
}

void SetWrap(Texture::Wrap wrap) {
  const GLint mode = wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

// Writes to the program in use, taking as many components as the uniform has. A uniform of another
// type, such as an integer or a matrix, is left alone.
void SetValue(GLint location, GLenum type, Vec4 value) {
  if (type == GL_FLOAT) glUniform1f(location, value.x);
  if (type == GL_FLOAT_VEC2) glUniform2f(location, value.x, value.y);
  if (type == GL_FLOAT_VEC3) glUniform3f(location, value.x, value.y, value.z);
  if (type == GL_FLOAT_VEC4) glUniform4f(location, value.x, value.y, value.z, value.w);
}

/// Returns the compiler's complaint, which is empty when all is well.
std::string AttachStage(GLuint program, GLenum stage, const std::string& body) {
  // The version must be the first line of the source, so the body can't bring its own. Fragment
  // shaders have no default precision for floats, so one is stated here.
  const std::string source = "#version 300 es\nprecision highp float;\n" + body;
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  char complaint[1024] = "";
  if (!compiled) glGetShaderInfoLog(shader, sizeof complaint, nullptr, complaint);
  glAttachShader(program, shader);
  // An attached shader is only marked for deletion and goes together with its program.
  glDeleteShader(shader);
  return complaint;
}

}  // namespace

Gpu* Gpu::Current() { return current; }

std::optional<std::string> Gpu::ShaderSource(std::string_view name) {
  constexpr const char* kExtensions[] = {".glsl"};
  const auto file = Resources::Locate(fmt::format("Shaders/{}", name), kExtensions);
  return file ? Files::Read(*file, Files::kDataFile) : std::nullopt;
}

void Gpu::Forget(std::uint64_t textureId) {
  // Without a device there is no storage to free. An id that was never stored may be passed too,
  // since FreeForgotten skips it.
  if (!current) return;
  auto& forgotten = Immortal<ForgottenTextures>();
  const std::scoped_lock lock(forgotten.mutex);
  forgotten.ids.push_back(textureId);
}

Gpu::Gpu() {
  const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  _isSoftware = renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");

  // Left to itself, the allocator learns to keep freed blocks of a picture's size instead of giving them back.
  constexpr int kLeastReturnedBlock = 4 << 20;
  // Blocks from 4 MB up, such as a picture of 1024 by 1024 pixels at four bytes each, get their
  // own mapping and return to the system when freed. Setting the threshold also stops the
  // allocator from raising it by itself.
  mallopt(M_MMAP_THRESHOLD, kLeastReturnedBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kLeastReturnedBlock);

  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  // The vertex array comes first because it records the index buffer's binding and the attributes.
  // All three stay bound, and Fill and Draw rely on that.
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  DescribeVertex();
  glDisable(GL_DITHER);
  current = this;
}

// Everything that the device has made goes with its context.
Gpu::~Gpu() { current = nullptr; }

void Gpu::Clear(const Texture* target, Color color) {
  BindTarget(target);
  // glClear respects the scissor, and the last batch drawn may have left one on.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Gpu::Draw(const Canvas& canvas, const Texture* target, const Rect& view, int pass) {
  if (canvas.Batches().empty()) return;
  const glm::ivec2 targetSize = BindTarget(target);
  // Must be set before the batches' textures are bound, because OnlyLevelNeeded reads it. A target
  // 1080 pixels high that shows 10 units gives 108.
  _pixelsPerUnit = static_cast<float>(targetSize.y) / view.height;
  Fill(GL_ARRAY_BUFFER, canvas.Vertices());
  Fill(GL_ELEMENT_ARRAY_BUFFER, canvas.Indices());

  for (const Canvas::Batch& batch : canvas.Batches()) {
    const Program& program = ProgramFor(*batch.material, pass);
    // A batch whose shader failed is left out, and the others are still drawn.
    if (program.name == 0) continue;
    // Uniforms go to the program in use, so this comes before SetUniforms.
    glUseProgram(program.name);
    SetUniforms(program, batch, view);
    SetBlend(batch.material->blend);
    SetScissor(batch.clip, view, targetSize);
    // The offset is in bytes: a batch that starts at index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
  }
}

// Both textures must be targets, since Store gives a framebuffer to no others. BindTarget binds
// its framebuffer for reading as well as drawing, so the source can only be bound for reading
// after it. A blit is cut by the scissor too, which is why that is turned off.
void Gpu::Copy(const Texture* source, const Texture& destination) {
  const GLuint from = source ? Store(*source).framebuffer : 0;
  const glm::ivec2 size = BindTarget(&destination);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Image Gpu::Read(const Texture* target) {
  const glm::ivec2 size = BindTarget(target);
  Image image = Image::Filled(size.x, size.y, {});
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // glReadPixels delivers the bottom row first.
  image.FlipRows();
  if (!target) {
    for (Color32& pixel : image.pixels) pixel.a = 255;
  }
  return image;
}

void Gpu::Finish() { glFinish(); }

void Gpu::FreeForgotten() {
  auto& forgotten = Immortal<ForgottenTextures>();
  const std::scoped_lock lock(forgotten.mutex);
  bool freedLarge = false;
  for (const std::uint64_t id : forgotten.ids) {
    // Takes the entry out of the map, so the id can't be freed twice. Textures that were never
    // drawn have no entry.
    const auto stored = _textures.extract(id);
    if (!stored) continue;
    freedLarge |= stored.mapped().isLarge;
    // A texture that is no target has framebuffer 0 here, which GL ignores.
    glDeleteFramebuffers(1, &stored.mapped().framebuffer);
    glDeleteTextures(1, &stored.mapped().name);
  }
  forgotten.ids.clear();
  if (freedLarge && _isSoftware) RecycleSoftwareScenes();
}

void Gpu::RecycleSoftwareScenes() {
  // The software renderer keeps whatever a finished scene drew with until it takes that scene's slot again, and it
  // takes a further slot only while the ones before it are still busy. A large picture last drawn while it was
  // busiest would stay in memory long after it was deleted, as the menus' pictures did through the first battle.
  // A quick run of short scenes, each sent off before the next, has it take those slots again. The display is drawn
  // anew after this.
  constexpr int kScenes = 16;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  for (int scene = 0; scene < kScenes; ++scene) {
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
  }
  glFinish();
}

// The key joins shader, pass and defines, since each combination is compiled separately. A failed
// build is kept as well, with the name 0, so its error is logged once and not in every frame.
// References into the map stay valid as more programs are added.
const Gpu::Program& Gpu::ProgramFor(const Material& material, int pass) {
  const auto [entry, isNew] = _programs.try_emplace(fmt::format("{} {}{}", material.shader, pass, material._defines));
  if (isNew) entry->second = Build(material.shader, fmt::format("#define PASS {}\n{}", pass, material._defines));
  return entry->second;
}

Gpu::Program Gpu::Build(const std::string& shader, const std::string& defines) {
  const auto vertex = ShaderSource("Vertex");
  const auto common = ShaderSource("Common");
  const auto fragment = ShaderSource(shader);
  if (!vertex || !common || !fragment) {
    Log::Error("The shader \"{}\" is missing", shader);
    return {};
  }

  Program program{glCreateProgram()};
  // The defines stand before the common part so that it can test them too. The #line directive
  // restarts the count, so the compiler's complaints carry the line numbers of the shader's own
  // file.
  const std::string complaint =
      AttachStage(program.name, GL_VERTEX_SHADER, *vertex) +
      AttachStage(program.name, GL_FRAGMENT_SHADER, defines + *common + "\n#line 1\n" + *fragment);
  glLinkProgram(program.name);
  GLint linked = 0;
  glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
  // A stage that didn't compile makes linking fail as well, so this one check covers both.
  if (!linked) {
    Log::Error("The shader \"{}\" doesn't compile: {}", shader, complaint);
    glDeleteProgram(program.name);
    return {};
  }

  GLint count = 0;
  glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
  for (GLint index = 0; index < count; ++index) {
    char name[64] = "";
    GLint size = 0;
    GLenum type = 0;
    // Lists just the uniforms that the linked program uses. The type is kept because it tells
    // samplers from values and chooses the call in SetValue.
    glGetActiveUniform(program.name, static_cast<GLuint>(index), sizeof name, nullptr, &size, &type, name);
    program.uniforms.push_back({name, glGetUniformLocation(program.name, name), type});
  }
  return program;
}

// Materials share programs, so every uniform is set for every draw.
void Gpu::SetUniforms(const Program& program, const Canvas::Batch& batch, const Rect& view) {
  // Samplers take texture units from 0 upwards in the order of the list.
  int unit = 0;
  for (const auto& [name, location, type] : program.uniforms) {
    if (type == GL_SAMPLER_2D) {
      // The batch's texture replaces the main texture alone. If it is null the material's own is
      // used, and white if that is missing too.
      const bool isGiven = batch.texture && name == Material::kMainTexture;
      const Texture* texture = isGiven ? batch.texture.get() : batch.material->GetTexture(name).get();
      BindTexture(texture ? *texture : Texture::White(), unit);
      glUniform1i(location, unit++);
    } else if (name == "_View") {
      // Scale and offset that take the view to GL's range of -1 to 1. For a view from 0 to 10 they
      // are 0.2 and -1, so 0 becomes -1 and 10 becomes 1.
      SetValue(location, type, {2.0f / view.Size(), -2.0f * view.Center() / view.Size()});
    } else {
      SetValue(location, type, name == "_Time" ? Vec4(Clock::Time()) : batch.material->GetVector(name));
    }
  }
}

// Gives the texture's storage, made on first use and made again whenever another single level is
// needed. A texture drawn in turn at sizes that need different levels is therefore uploaded at
// each change. Targets have no single level, so they are stored once and keep their content and
// framebuffer.
Gpu::StoredTexture& Gpu::Store(const Texture& texture) {
  StoredTexture& stored = _textures[texture._id];
  const auto onlyLevel = OnlyLevelNeeded(texture);
  if (stored.name != 0 && stored.onlyLevel == onlyLevel) return stored;

  // Storage from glTexStorage2D can't change its size, so another level needs a new texture. On
  // first use the name is 0, which GL ignores.
  glDeleteTextures(1, &stored.name);
  stored.onlyLevel = onlyLevel;
  stored.isLarge = texture.Width() * texture.Height() >= kLargeTexels;
  glGenTextures(1, &stored.name);
  glActiveTexture(GL_TEXTURE0 + kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, stored.name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // A new texture object starts with GL's own wrapping, so the remembered mode is applied.
  // BindTexture then acts only on a difference.
  SetWrap(stored.wrap);
  Upload(texture, onlyLevel);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (texture.IsTarget()) {
    GLint bound = 0;
    // Store can run in the middle of a draw, when a target is first sampled, so the framebuffer
    // being drawn into is bound again afterwards.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &stored.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, stored.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stored.name, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  }
  return stored;
}

std::optional<int> Gpu::OnlyLevelNeeded(const Texture& texture) const {
  // From this many texels a pixel on, the shaders would read the next level.
  constexpr float kSurplus = 1.87f;
  if (texture.widthInUnits <= 0.0f || texture.IsTarget()) return std::nullopt;
  // Texels for each pixel. A texture 2048 wide that covers 4 units at 108 pixels each has a
  // density of 4.74. Halving gives 2.37 and then 1.19, so level 2 is kept, 512 texels wide.
  float density = static_cast<float>(texture.Width()) / (texture.widthInUnits * _pixelsPerUnit);
  int level = 0;
  for (; density >= kSurplus && level < kCoarsestMipLevel; density /= 2.0f) ++level;
  return level;
}

void Gpu::Upload(const Texture& texture, std::optional<int> onlyLevel) const {
  Image made;
  // New storage has undefined content, so a target starts out transparent.
  if (texture.IsTarget()) made = Image::Filled(texture.Width(), texture.Height(), {0, 0, 0, 0});
  const auto latest = [&]() -> const Image& { return made.pixels.empty() ? texture.Pixels() : made; };
  // An empty optional compares less than every number, so without a single level this loop doesn't
  // run.
  for (int level = 0; level < onlyLevel; ++level) made = latest().Halved();

  const Image& image = latest();
  // GL refuses more levels than the longer side allows: 256 allows nine, 2 allows two.
  const int levelsThatFit = std::bit_width(static_cast<unsigned>(std::max(image.width, image.height)));
  const int levels = texture.HasFile() && !onlyLevel ? std::min(kCoarsestMipLevel + 1, levelsThatFit) : 1;
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, image.width, image.height);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // `image` may refer to the texture's own pixels, so it must not be read after this.
  texture.ReleasePixels();
  if (levels == 1) return;
  glGenerateMipmap(GL_TEXTURE_2D);
  // Blending two levels doubles what a software renderer spends on each texel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  _isSoftware ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
}

void Gpu::BindTexture(const Texture& texture, int unit) {
  // Comes before the unit is chosen, because Store may switch the active unit.
  StoredTexture& stored = Store(texture);
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, stored.name);
  // Wrapping belongs to the texture object, so it is set only when it differs from the last one
  // used, and only once the texture is bound.
  if (std::exchange(stored.wrap, texture.wrap) != texture.wrap) SetWrap(texture.wrap);
}

glm::ivec2 Gpu::BindTarget(const Texture* target) {
  const glm::ivec2 size = target ? target->Size() : glm::ivec2(Display::width, Display::height);
  glBindFramebuffer(GL_FRAMEBUFFER, target ? Store(*target).framebuffer : 0);
  glViewport(0, 0, size.x, size.y);
  return size;
}

}  // namespace Kelvane
