/*
 * Builds materials from JSON or code and answers for their properties by name. FromFile starts
 * from a copy of a Plain material and fills it through the same setters that callers use. Values
 * and textures live in two maps, while keywords gather as lines of define text in _defines.
 */
#include "platform/graphics/Material.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Names.h"
#include "platform/core/Resources.h"
#include "platform/graphics/Gpu.h"

namespace Kelvane {
namespace {

// The lookup by string_view builds no string, as the maps compare with std::less<>; only a new
// name pays for a key.
template <class Table, class Value>
void Assign(Table& table, std::string_view name, Value value) {
  if (const auto found = table.find(name); found != table.end()) {
    found->second = std::move(value);
  } else {
    table.emplace(name, std::move(value));
  }
}

// A lone number fills x, where GetFloat reads it; anything else is read as four elements.
Vec4 ReadValue(const Json& value) {
  if (value.IsNumber()) return {value.AsFloat(), 0.0f, 0.0f, 0.0f};
  Vec4 vector{};
  for (int axis = 0; axis < 4; ++axis) vector[axis] = value[static_cast<std::size_t>(axis)].AsFloat();
  return vector;
}

// The leading directive and the closing newline make a search for the line exact: FOG isn't found
// in the line of FOG_FAR.
std::string DefineOf(std::string_view keyword) { return fmt::format("#define {}\n", keyword); }

}  // namespace

std::shared_ptr<Material> Material::FromFile(const std::filesystem::path& file, std::string_view /*path*/) {
  // Worded in advance for a bad "Blend", which is found only after Parse has had its chance to
  // report.
  std::string error = "\"Blend\" names no way of blending";
  const auto json = Json::Parse(Files::Read(file, Files::kDataFile).value_or(""), &error);
  const auto blending = json && json->Find("Blend") ? ParseEnum<Blend>((*json)["Blend"].AsString()) : Blend::Alpha;
  if (!json || !blending) {
    Log::Error("{}: {}", file.string(), error);
    return nullptr;
  }

  // A copy, so that the settings of the file never reach the shared plain material.
  auto material = std::make_shared<Material>(Plain(*blending));
  json->Read("Shader", material->shader);
  for (const Json& value : (*json)["Values"].Items()) material->SetVector(value.Key(), ReadValue(value));
  for (const Json& texture : (*json)["Textures"].Items()) {
    material->SetTexture(texture.Key(), Resources::Load<Texture>(texture.AsString()));
  }
  // This must follow the textures, since GetTexture finds only what is already set. The wrap
  // belongs to the texture, so all who share it see the change.
  for (const Json& property : (*json)["Repeat"].Items()) {
    if (const auto texture = material->GetTexture(property.AsString())) texture->wrap = Texture::Wrap::Repeat;
  }
  return material;
}

const Material& Material::Plain(Blend blending) {
  // The order must match the enumerators of Blend, which serve as the index: Additive is 3 and
  // takes the fourth entry.
  static const Material kPlain[] = {Material("Sprite", Blend::Opaque), Material("Sprite", Blend::Alpha),
                                    Material("Premultiplied", Blend::Premultiplied),
                                    Material("Sprite", Blend::Additive), Material("Sprite", Blend::Multiply)};
  return kPlain[static_cast<int>(blending)];
}

Material::Material(std::string shaderName, Blend blending) : shader(std::move(shaderName)), blend(blending) {}

void Material::SetVector(std::string_view name, Vec4 value) { Assign(_values, name, value); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Assign(_textures, name, std::move(texture));
}

Color Material::GetColor(std::string_view name) const {
  const Vec4 value = GetVector(name);
  return {value.r, value.g, value.b, value.a};
}

Vec4 Material::GetVector(std::string_view name) const {
  const auto found = _values.find(name);
  if (found != _values.end()) return found->second;
  return {name == "_ScaleX" ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const auto found = _textures.find(name);
  return found == _textures.end() ? nullptr : found->second;
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!HasKeyword(keyword)) _defines += DefineOf(keyword);
}

bool Material::HasKeyword(std::string_view keyword) const {
  return _defines.find(DefineOf(keyword)) != std::string::npos;
}

bool Material::IsSupported() const {
  Gpu* gpu = Gpu::Current();
  // Without a device nothing can be compiled, so a shader source that can be found is enough.
  return gpu ? gpu->CanShade(*this) : Gpu::ShaderSource(shader).has_value();
}

}  // namespace Kelvane
