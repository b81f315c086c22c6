// Reads XML into a small tree of named objects and named text values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace pugi {
class xml_node;
}

class ZQParser {
 public:
  class ZQValue {
   public:
    using ParseDelegate = std::function<void(const ZQValue& root)>;

    ZQValue(std::string name, std::string val) : Name(std::move(name)), Value(std::move(val)) {}

    // Each reading gives nothing for a text that isn't of its kind.
    [[nodiscard]] std::optional<float> ValueSingle() const;
    [[nodiscard]] std::optional<std::int32_t> ValueInt32() const;
    [[nodiscard]] std::optional<bool> ValueBoolean() const;
    [[nodiscard]] std::optional<Kelvane::Vec2> ValueVector2() const;
    [[nodiscard]] std::optional<Kelvane::Vec3> ValueVector3() const;

    std::string Name;
    std::string Value;
  };

  class ZQObject {
   public:
    using ParseDelegate = std::function<void(const ZQObject& root)>;

    ZQObject(std::string name, bool reference) : Name(std::move(name)), TrackedReference(reference) {}

    void Clear();
    /// Adds the node's elements: "obj-" and "ref-" ones as objects, "imp-" ones not at all, the rest as values.
    void WalkXML(const pugi::xml_node& node);
    /// Hands the direct values to the last callback, then the direct objects to each of the others. Any may be empty.
    void Parse(const ParseDelegate& parseNodes, const ParseDelegate& parseBuildings,
               const ZQValue::ParseDelegate& parseValues) const;

    std::string Name;
    bool TrackedReference;
    std::vector<ZQObject> ObjectList;
    std::vector<ZQValue> ValueList;
  };

  /// Deeper documents are refused.
  static constexpr int kMaxDepth = 200;

  /// Reads the text and parses its top level. An empty text does nothing; a malformed one is logged with its place
  /// and leaves the tree as it was. Returns whether the text was read.
  bool LoadXML(std::string_view text, const ZQObject::ParseDelegate& parseNodes,
               const ZQObject::ParseDelegate& parseBuildings, const ZQValue::ParseDelegate& parseValues);

  ZQObject m_Root{"Root", false};
};
