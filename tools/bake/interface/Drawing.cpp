/*
 * Turns SVG sheets into layered drawings in four steps. Sheets loads every file and indexes the
 * elements by id, and VariantsOf multiplies a sprite by the options of its switches. For each
 * variant, Expander writes a plain copy into a temporary document, and Slicer cuts that copy into
 * standalone SVG layers. The nodes passed between these steps are only handles into the loaded
 * documents, so Sheets must outlive them all.
 */
#include "bake/interface/Drawing.h"

#include <algorithm>
#include <list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "bake/core/TextFile.h"

namespace Kelvane::Bake {
namespace {

using pugi::xml_node;

constexpr float kDefaultPixelsPerUnit = 3;
// Child levels count as well as references. A shape that uses itself never stops descending, so it
// is sure to pass this limit.
constexpr int kDeepestNesting = 32;
/// The mirrored half overlaps a little, so that no hairline shows between the two.
constexpr const char* kMirror = "matrix(-1 0 0 1 0.3 0)";

bool Is(xml_node node, std::string_view tag) { return node.name() == tag; }

std::string Markup(xml_node node) {
  std::ostringstream stream;
  node.print(stream, "", pugi::format_raw);
  return stream.str();
}

/// An attribute of the node or else of its nearest ancestor that has it.
pugi::xml_attribute Inherited(xml_node node, const char* name) {
  while (node && !node.attribute(name)) node = node.parent();
  // If no ancestor has it, `node` is null by now and the result is a null attribute, which reads
  // as empty text or as the caller's default.
  return node.attribute(name);
}

/// "3 4", or "3" for both.
glm::vec2 ReadPair(pugi::xml_attribute attribute) {
  std::istringstream stream(attribute.value());
  // An absent attribute leaves both numbers at 0, which MakeDrawing relies on to notice a missing
  // size.
  glm::vec2 pair(0);
  stream >> pair.x;
  if (!(stream >> pair.y)) pair.y = pair.x;
  return pair;
}

class Sheets {
 public:
  explicit Sheets(const std::filesystem::path& folder) {
    for (const auto& file : FilesBelow(folder, ".svg")) Read(file);
  }

  struct Sprite {
    std::string sheet;
    xml_node node;
  };
  const std::vector<Sprite>& Sprites() const { return _sprites; }

  /// What a <use> element refers to.
  xml_node Target(xml_node use) const { return Find(std::string(use.attribute("href").value()).erase(0, 1)); }

  // Ids are looked up across all sheets, so a drawing can use shapes from another file.
  xml_node Find(const std::string& id) const {
    const auto found = _byId.find(id);
    if (found == _byId.end()) throw std::runtime_error(fmt::format("nothing has the id \"{}\"", id));
    return found->second;
  }

  /// The gradients, clips and filters that the markup refers to.
  std::string DefinitionsFor(const std::string& markup) const {
    constexpr std::string_view kOpening = "url(#";
    std::string definitions;
    for (size_t at = markup.find(kOpening); at != std::string::npos; at = markup.find(kOpening, at)) {
      // Stepping past the opening gives the start of the id and also lets the next search move on.
      at += kOpening.size();
      definitions += Markup(Find(markup.substr(at, markup.find(')', at) - at)));
    }
    return definitions;
  }

 private:
  void Read(const std::filesystem::path& file) {
    // The document goes into the list before it is parsed, because the nodes stored below point
    // into it.
    pugi::xml_document& document = _documents.emplace_back();
    if (const auto result = document.load_file(file.c_str()); !result) {
      throw std::runtime_error(fmt::format("{}: {} at byte {}", file.string(), result.description(), result.offset));
    }
    for (const pugi::xpath_node& match : document.select_nodes("//*[@id]")) {
      const xml_node node = match.node();
      const std::string id = node.attribute("id").value();
      // One map serves the whole folder, so an id must be unique across files and not just within
      // one.
      if (!_byId.emplace(id, node).second) {
        throw std::runtime_error(fmt::format("{}: the id \"{}\" is taken", file.string(), id));
      }
      // An element with an id is a sprite unless it lies inside <defs>; there it can only be
      // referred to.
      if (!node.select_node("ancestor::defs")) _sprites.push_back({file.filename(), node});
    }
  }

  // A list never moves its elements, so the node handles in the two members below stay valid as
  // files are added.
  std::list<pugi::xml_document> _documents;
  std::map<std::string, xml_node> _byId;
  std::vector<Sprite> _sprites;
};

/// One member of a family: its name, and the child that each <switch> of the sprite stands for.
struct Variant {
  std::string name;
  std::map<xml_node, xml_node> choices;
};

/// The <switch> elements in a drawing and in the shapes that it uses.
void CollectSwitches(const Sheets& sheets, xml_node node, std::vector<xml_node>& switches, int depth = 0) {
  if (depth > kDeepestNesting) throw std::runtime_error("a shape uses itself");
  if (Is(node, "switch")) switches.push_back(node);
  if (Is(node, "use")) CollectSwitches(sheets, sheets.Target(node), switches, depth + 1);
  for (const xml_node child : node.children()) CollectSwitches(sheets, child, switches, depth + 1);
}

// Each switch multiplies the variants so far by its options: an id like "gem_{cut}_{hue}" with two
// cuts and three hues gives six names. A switch without children leaves no variants.
std::vector<Variant> VariantsOf(const Sheets& sheets, xml_node sprite) {
  std::vector<xml_node> switches;
  CollectSwitches(sheets, sprite, switches);
  std::vector<Variant> variants{{sprite.attribute("id").value()}};
  for (const xml_node family : switches) {
    // The doubled braces stand for literal ones, so the key "hue" gives "{hue}".
    const std::string placeholder = fmt::format("{{{}}}", family.attribute("data-key").value());
    std::vector<Variant> multiplied;
    for (const Variant& variant : variants) {
      const size_t at = variant.name.find(placeholder);
      if (at == std::string::npos) throw std::runtime_error("the id lacks " + placeholder);
      for (const xml_node option : family.children()) {
        // The copy brings along the choices already made for earlier switches.
        Variant& member = multiplied.emplace_back(variant);
        member.name.replace(at, placeholder.size(), option.attribute("data-name").value());
        member.choices[family] = option;
      }
    }
    variants = std::move(multiplied);
  }
  return variants;
}

/// Copies a sprite into plain SVG, with its choices made and its references and repeats written out.
class Expander {
 public:
  Expander(const Sheets& sheets, const Variant& variant) : _sheets(sheets), _variant(variant) {}

  // Order matters here: a switch with a choice is replaced first, then repeats are written out,
  // and only then is a single element copied. Text and other nodes that are not elements go over
  // unchanged.
  void Copy(xml_node source, xml_node parent) const {
    if (source.type() != pugi::node_element) {
      parent.append_copy(source);
    } else if (const auto choice = _variant.choices.find(source); choice != _variant.choices.end()) {
      // The switch becomes a group with its attributes and the chosen child alone. That child goes
      // through Copy again, as it may be a reference or a repeat itself.
      Copy(choice->second, AppendElement(source, "g", parent));
    } else if (const std::vector<std::string> repeats = RepeatsOf(source); repeats.empty()) {
      CopyOnce(source, parent);
    } else {
      CopyRepeated(source, parent, repeats);
    }
  }

 private:
  static std::vector<std::string> RepeatsOf(xml_node node) {
    // The empty transform is the original half. Mirroring comes first, so an element that also has
    // a spin is only mirrored.
    if (node.attribute("data-mirror").as_bool()) return {"", kMirror};
    std::vector<std::string> turns;
    const int count = node.attribute("data-spin").as_int();
    // A negative count would turn into a huge size, so it is raised to 0; the loop then adds
    // nothing and the element is copied once.
    turns.reserve(static_cast<size_t>(std::max(count, 0)));
    // A count of 4 gives turns of 0, 90, 180 and 270 degrees.
    for (int i = 0; i < count; ++i) turns.push_back(fmt::format("rotate({})", 360.0 * i / count));
    return turns;
  }

  static xml_node AppendElement(xml_node source, const char* tag, xml_node parent) {
    xml_node copy = parent.append_child(tag);
    for (const pugi::xml_attribute attribute : source.attributes()) {
      const std::string_view name = attribute.name();
      // An id would occur twice once a shape is used twice, and the reference has no purpose after
      // its target is written out.
      if (name != "id" && name != "href") copy.append_copy(attribute);
    }
    return copy;
  }

  void CopyOnce(xml_node source, xml_node parent) const {
    if (Is(source, "use")) {
      // The group keeps the attributes of the <use>, such as its transform, and the target is
      // copied inside it.
      Copy(_sheets.Target(source), AppendElement(source, "g", parent));
      return;
    }
    const xml_node copy = AppendElement(source, source.name(), parent);
    for (const xml_node child : source.children()) Copy(child, copy);
  }

  // The material moves to the group around the copies, so that they fuse into one piece.
  void CopyRepeated(xml_node source, xml_node parent, const std::vector<std::string>& transforms) const {
    xml_node group = parent.append_child("g");
    // The copies keep their class too, but Slicer stops at the outermost one and so takes the
    // group as a single piece. Copying an absent attribute adds nothing.
    for (const char* name : {"class", "data-bevel"}) group.append_copy(source.attribute(name));
    for (const std::string& transform : transforms) {
      xml_node placed = group.append_child("g");
      if (!transform.empty()) placed.append_attribute("transform") = transform.c_str();
      // Copy would find the same repeats on `source` again and never end.
      CopyOnce(source, placed);
    }
  }

  const Sheets& _sheets;
  const Variant& _variant;
};

/// Cuts plain SVG into layers: one for each element with a material, and one for each run of paint between them.
class Slicer {
 public:
  Slicer(const Sheets& sheets, Drawing& drawing, glm::vec2 view) : _sheets(sheets), _drawing(drawing), _view(view) {}

  // The last flush saves paint that lies above the last piece.
  void Slice(xml_node root) {
    Visit(root, "", "");
    FlushPaint();
  }

 private:
  // `opening` and `closing` hold the tags of all groups around the node, so that each layer keeps
  // the transforms and colours it inherits.
  void Visit(xml_node node, const std::string& opening, const std::string& closing) {
    if (node.attribute("class")) {
      // Paint gathered so far lies below this piece and must become a layer before it, or the
      // stacking order would change.
      FlushPaint();
      AddPiece(node, opening, closing);
    } else if (node.select_node(".//*[@class]")) {
      // Only a group with a piece somewhere inside is opened up; other markup stays whole and
      // joins the current run of paint.
      const std::string tag = OpeningTag(node);
      for (const xml_node child : node.children()) Visit(child, opening + tag, closing + "</g>");
    } else {
      _paint += opening + Markup(node) + closing;
    }
  }

  static std::string OpeningTag(xml_node group) {
    std::string tag = "<g";
    for (const auto attribute : group.attributes())
      tag += fmt::format(R"( {}="{}")", attribute.name(), attribute.value());
    return tag + ">";
  }

  void AddPiece(xml_node node, const std::string& opening, const std::string& closing) {
    Material material = ParseMaterial(node.attribute("class").value());
    // Without the attribute the bevel stays as the class gave it; with it, even that of "dome" is
    // replaced.
    material.bevel = node.attribute("data-bevel").as_float(material.bevel);
    const std::string paint = material.isLine ? R"(fill="none" stroke)" : "fill";
    AddLayer(fmt::format(R"({}<g {}="{}">{}</g>{})", opening, paint, material.color, Markup(node), closing), material);
  }

  void FlushPaint() {
    // The exchange empties `_paint` as it hands the markup over, so the next run starts afresh.
    if (!_paint.empty()) AddLayer(std::exchange(_paint, {}), std::nullopt);
  }

  void AddLayer(const std::string& markup, std::optional<Material> material) {
    // The origin is the middle of the picture: a view of 40 by 20 gives the box "-20 -10 40 20".
    // The definitions are repeated in each layer because each is rendered alone.
    std::string svg =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="{} {} {} {}" )"
                    R"(stroke-linecap="round" stroke-linejoin="round"><defs>{}</defs>{}</svg>)",
                    _drawing.size.x, _drawing.size.y, -_view.x / 2, -_view.y / 2, _view.x, _view.y,
                    _sheets.DefinitionsFor(markup), markup);
    _drawing.layers.push_back({std::move(svg), material});
  }

  const Sheets& _sheets;
  Drawing& _drawing;
  glm::vec2 _view;
  std::string _paint;
};

Drawing MakeDrawing(const Sheets& sheets, xml_node sprite, const Variant& variant) {
  Drawing drawing{.name = variant.name,
                  .size = ReadPair(Inherited(sprite, "data-size")),
                  .pixelsPerUnit = Inherited(sprite, "data-density").as_float(kDefaultPixelsPerUnit),
                  .border = ReadPair(Inherited(sprite, "data-border"))};
  if (drawing.size.x <= 0 || drawing.size.y <= 0) throw std::runtime_error("data-size is missing");

  pugi::xml_document plain;
  xml_node root = plain.append_child("g");
  // The root takes its `color` from an option that has one, and `currentColor` in a material then
  // resolves to it. Absent attributes are ignored, so the loop goes on until one is found.
  for (const auto& [family, option] : variant.choices) {
    if (!root.attribute("color")) root.append_copy(option.attribute("color"));
  }
  Expander(sheets, variant).Copy(sprite, root);

  const pugi::xml_attribute view = Inherited(sprite, "data-view");
  // The view sets how much of the drawing plane fills the sprite: a size of 20 with a view of 40
  // shows everything at half scale.
  Slicer(sheets, drawing, view ? ReadPair(view) : drawing.size).Slice(root);
  return drawing;
}

}  // namespace

std::vector<Drawing> ReadDrawings(const std::filesystem::path& folder) {
  const Sheets sheets(folder);
  std::vector<Drawing> drawings;
  for (const auto& [sheet, sprite] : sheets.Sprites()) {
    // Errors from the steps below name neither the sheet nor the sprite, so both are added here.
    try {
      for (const Variant& variant : VariantsOf(sheets, sprite))
        drawings.push_back(MakeDrawing(sheets, sprite, variant));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(fmt::format("{}, {}: {}", sheet, sprite.attribute("id").value(), error.what()));
    }
  }
  return drawings;
}

}  // namespace Kelvane::Bake
