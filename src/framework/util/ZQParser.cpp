/*
 * Turns XML text into a tree of objects and text values, sorted by marks in the element names, and
 * then passes the top level to callbacks. Values stay text until one of the typed getters converts
 * them, and a failed conversion gives nothing. Syntax and depth are checked before the stored tree
 * is touched, so a refused text leaves the previous tree in place.
 */
#include "framework/util/ZQParser.h"

#include <algorithm>

#include <pugixml.hpp>

#include "platform/core/Log.h"
#include "platform/core/Text.h"

using namespace Kelvane;

namespace {

constexpr std::size_t kPrefixLength = 4;

template <class Vector>
std::optional<Vector> ToVector(std::string_view text) {
  const auto pieces = Text::Split(text, ' ');
  // Too few numbers give nothing, while extra ones are ignored: "1 2 3" read as a Vec2 is (1, 2).
  if (std::ssize(pieces) < Vector::length()) return std::nullopt;
  Vector vector{};
  for (int axis = 0; axis < Vector::length(); ++axis) {
    const auto number = Text::ToNumber<float>(Text::Trim(pieces[axis]));
    if (!number) return std::nullopt;
    vector[axis] = *number;
  }
  return vector;
}

// Bounds the nesting because WalkXML calls itself once per level. Returning false stops the
// traversal, which leaves offset at the node that went too deep.
struct DepthCheck : pugi::xml_tree_walker {
  bool for_each(pugi::xml_node& node) override {
    offset = node.offset_debug();
    return depth() <= ZQParser::kMaxDepth;
  }

  std::ptrdiff_t offset = 0;
};

bool Refuse(std::string_view text, std::ptrdiff_t offset, std::string_view reason) {
  const std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
  const std::size_t lineStart = before.rfind('\n') + 1;
  Log::Error("ZQParser::LoadXML line {}, column {}: {}", std::ranges::count(before, '\n') + 1,
             before.size() - lineStart + 1, reason);
  return false;
}

}  // namespace

std::optional<float> ZQParser::ZQValue::ValueSingle() const { return Text::ToNumber<float>(Text::Trim(Value)); }

std::optional<std::int32_t> ZQParser::ZQValue::ValueInt32() const {
  return Text::ToNumber<std::int32_t>(Text::Trim(Value));
}

std::optional<bool> ZQParser::ZQValue::ValueBoolean() const {
  if (Text::EqualsIgnoringCase(Text::Trim(Value), "True")) return true;
  if (Text::EqualsIgnoringCase(Text::Trim(Value), "False")) return false;
  return std::nullopt;
}

std::optional<Vec2> ZQParser::ZQValue::ValueVector2() const { return ToVector<Vec2>(Value); }

std::optional<Vec3> ZQParser::ZQValue::ValueVector3() const { return ToVector<Vec3>(Value); }

void ZQParser::ZQObject::Clear() {
  ObjectList.clear();
  ValueList.clear();
}

void ZQParser::ZQObject::WalkXML(const pugi::xml_node& node) {
  for (const pugi::xml_node& element : node.children()) {
    const std::string name = element.name();
    const auto has = [&name](std::string_view mark) { return name.find(mark) != std::string::npos; };
    // Skipping an element here drops its whole subtree.
    if (element.type() != pugi::node_element || has("imp-")) continue;

    if (has("ref-") || has("obj-")) {
      // The flag tells "ref-" from "obj-". The new object's reference stays valid during the
      // recursion, which fills only that object's own lists.
      ObjectList.emplace_back(name.substr(kPrefixLength), has("ref-")).WalkXML(element);
    } else if (const pugi::xml_node content = element.first_child()) {
      ValueList.emplace_back(name, content.value());
    }
  }
}

void ZQParser::ZQObject::Parse(const ParseDelegate& parseNodes, const ParseDelegate& parseBuildings,
                               const ZQValue::ParseDelegate& parseValues) const {
  // The values are finished before any object is passed on. Each object goes to both callbacks,
  // with the whole parseNodes pass before parseBuildings; an empty callback is skipped.
  if (parseValues) std::ranges::for_each(ValueList, parseValues);
  if (parseNodes) std::ranges::for_each(ObjectList, parseNodes);
  if (parseBuildings) std::ranges::for_each(ObjectList, parseBuildings);
}

bool ZQParser::LoadXML(std::string_view text, const ZQObject::ParseDelegate& parseNodes,
                       const ZQObject::ParseDelegate& parseBuildings, const ZQValue::ParseDelegate& parseValues) {
  if (text.empty()) return false;
  pugi::xml_document document;
  const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) return Refuse(text, result.offset, result.description());
  if (DepthCheck check; !document.traverse(check)) return Refuse(text, check.offset, "nested too deeply");

  // Without this a second load would add to the first tree.
  m_Root.Clear();
  m_Root.WalkXML(document.document_element());
  m_Root.Parse(parseNodes, parseBuildings, parseValues);
  return true;
}
