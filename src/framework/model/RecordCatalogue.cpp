#include "framework/model/RecordCatalogue.h"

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

}  // namespace

void RecordCatalogue::SetRoot(std::string_view type, std::string_view name, std::string_view path) {
  Catalogue& catalogue = TheCatalogue();
  catalogue = {std::string(type), std::string(name), std::string(path), {}};
}

bool RecordCatalogue::HoldsKey(std::string_view key) {
  const Catalogue& catalogue = TheCatalogue();
  if (catalogue.rootPath.empty() || !key.starts_with(catalogue.rootPath) || !VeskPrefs::IsDeclared(key)) return false;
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

}  // namespace Kelvane::Vesk
