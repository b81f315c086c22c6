#include "framework/model/RecordCatalogue.h"

#include <cmath>
#include <string>
#include <unordered_set>

#include <fmt/format.h>

#include "framework/prefs/VeskPrefs.h"
#include "platform/core/Immortal.h"
#include "platform/core/Json.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Resources.h"

namespace Kelvane::Vesk {
namespace {

/// The prefixes of the classes whose members a host's resource lists as records.
constexpr std::string_view kRecordPrefixes[] = {"ModelHead_", "ModelFoot_"};

using Segments = std::unordered_set<std::string, TextHash, std::equal_to<>>;

struct Catalogue {
  std::string rootType;
  std::string rootName;
  std::string rootPath;
  /// "Type/Name" of a host, to the "Type<Name>" of each of its records.
  TextMap<Segments> records;
};

Catalogue& TheCatalogue() { return Immortal<Catalogue>(); }

void AddRecords(const Json& node, Segments& segments) {
  for (const Json& member : node.Items()) {
    for (const std::string_view prefix : kRecordPrefixes) {
      std::string name;
      if (!member.Key().starts_with(prefix) || !member.Read("Name", name)) continue;
      segments.insert(fmt::format("{}<{}>", std::string_view(member.Key()).substr(prefix.size()), name));
    }
  }
}

/// What a host of that type and name would load, read as a load would read it.
const Segments& RecordsOf(std::string_view type, std::string_view name) {
  const std::string host = fmt::format("{}/{}", type, name);
  auto& records = TheCatalogue().records;
  if (const auto known = records.find(host); known != records.end()) return known->second;
  Segments& segments = records[host];
  for (const std::string& path : {fmt::format("Hosts/{}", type), "Hosts/" + host}) {
    const auto resource = Resources::Load<TextResource>(path);
    if (!resource) continue;
    if (const std::optional<Json> node = Json::Parse(resource->text)) AddRecords(*node, segments);
    Resources::Unload<TextResource>(path);
  }
  return segments;
}

/// Every "Type<Name>" of the key is a record of the host above it.
bool HoldsKey(std::string_view key) {
  const Catalogue& catalogue = TheCatalogue();
  if (catalogue.rootPath.empty() || !key.starts_with(catalogue.rootPath)) return false;
  std::string_view type = catalogue.rootType;
  std::string_view name = catalogue.rootName;
  for (std::string_view rest = key.substr(catalogue.rootPath.size());;) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return true;
    const std::string_view segment = rest.substr(0, colon);
    const std::size_t open = segment.find('<');
    if (open == std::string_view::npos || !segment.ends_with('>') || !RecordsOf(type, name).contains(segment)) {
      return false;
    }
    type = segment.substr(0, open);
    name = segment.substr(open + 1, segment.size() - open - 2);
    rest.remove_prefix(colon + 1);
  }
}

/// The value in the field's own kind, if it has that kind or stands for a value of it without loss.
std::optional<sdk::WireJson> Fitted(VeskValueKind kind, const sdk::WireJson& value) {
  // 2^63, which a double holds exactly; every whole double below it and from -2^63 up is a 64-bit integer.
  constexpr double kWholeLimit = 9223372036854775808.0;
  const auto* whole = value.As<std::int64_t>();
  const auto* real = value.As<double>();
  const auto* text = value.As<std::string>();
  switch (kind) {
    case VeskValueKind::Whole:
      if (whole) return value;
      if (real && std::isfinite(*real) && std::trunc(*real) == *real && *real >= -kWholeLimit && *real < kWholeLimit) {
        return sdk::WireJson(static_cast<std::int64_t>(*real));
      }
      return std::nullopt;
    case VeskValueKind::Real:
      if (whole) return sdk::WireJson(static_cast<double>(*whole));
      if (real && std::isfinite(*real)) return value;
      return std::nullopt;
    case VeskValueKind::Text:
      if (text && text->size() <= RecordCatalogue::kLongestText) return value;
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void RecordCatalogue::SetRoot(std::string_view type, std::string_view name, std::string_view path) {
  Catalogue& catalogue = TheCatalogue();
  catalogue = {std::string(type), std::string(name), std::string(path), {}};
}

std::optional<sdk::WireJson> RecordCatalogue::Admit(std::string_view key, const sdk::WireJson& value) {
  const VeskPrefs::Declaration* declaration = VeskPrefs::DeclarationOf(key);
  if (!declaration || declaration->attribute.Sync != "+" || !HoldsKey(key)) return std::nullopt;
  return Fitted(declaration->kind, value);
}

}  // namespace Kelvane::Vesk
