/*
 * Turns a tree of statements into a Figure of pieces and lamps. RunBlock wraps each statement in a
 * Line, which evaluates its expressions; Placed derives the statement's Context from the one
 * around it, and Run picks the method for the verb. Blocks and model calls lead back to RunBlock,
 * while shapes end in AddPiece, or as lumps in `context.clay` inside a sculpt. A Context is handed
 * down and never back, so a transform or material ends with its statement.
 */
#include "bake/figures/Assembler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bake/figures/Expression.h"
#include "bake/figures/Shapes.h"

namespace Kelvane::Bake::Figures {
namespace {

using glm::mat4;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr int kDeepestNesting = 64;
// Holds for one statement; nested repeats multiply.
constexpr int kMostCopies = 5000;
constexpr float kDefaultFineness = 48;
constexpr mat4 kIdentity(1);

/// Rolls about z, then pitches about x, then turns about y.
mat4 Turned(vec3 degrees) {
  const vec3 angle = glm::radians(degrees);
  // glm::rotate multiplies on the right, and the rightmost turn reaches a point first, so the
  // calls stand in reverse order.
  return glm::rotate(glm::rotate(glm::rotate(kIdentity, angle.y, {0, 1, 0}), angle.x, {1, 0, 0}), angle.z, {0, 0, 1});
}

/// The shortest turn that points +y along a direction.
mat4 Pointing(vec3 direction) { return glm::mat4_cast(glm::quat(vec3(0, 1, 0), glm::normalize(direction))); }

/// A list of numbers from a statement, with the name to blame when there are too few.
struct Numbers {
  std::string_view name;
  std::vector<float> values;

  // The strict way to read a value; Or is the lenient one, for values that may be left out.
  float operator[](size_t index) const {
    if (index >= values.size()) throw std::runtime_error(fmt::format("'{}' needs more values", name));
    return values[index];
  }
  float Or(size_t index, float fallback) const { return index < values.size() ? values[index] : fallback; }
  vec3 Point(size_t first = 0) const { return {(*this)[first], (*this)[first + 1], (*this)[first + 2]}; }
  /// One number stands for all three.
  vec3 Size() const { return values.size() == 1 ? vec3(values[0]) : Point(); }

  // Reads points until the values run out and there are at least `least`. Too few values, or an
  // incomplete last point, end in the throw of operator[]: five values read as pairs fail on the
  // missing sixth.
  template <int kLength>
  std::vector<glm::vec<kLength, float>> Points(size_t first, size_t least) const {
    std::vector<glm::vec<kLength, float>> points;
    for (size_t index = first; index < values.size() || points.size() < least;) {
      points.emplace_back();
      for (int axis = 0; axis < kLength; ++axis) points.back()[axis] = (*this)[index++];
    }
    return points;
  }

  // A fraction is cut off, so 2.7 gives 2. Testing through operator[] first makes the plain reads
  // of values[0] valid.
  int Count() const {
    if ((*this)[0] < 0 || values[0] > kMostCopies) throw std::runtime_error("the count is out of range");
    return static_cast<int>(values[0]);
  }
};

}  // namespace

/// The names that a block can see.
struct Assembler::Scope {
  const Scope* outer = nullptr;
  Parameters names;
  /// The call of the model that this block belongs to.
  const Line* call = nullptr;

  // The innermost name wins. The search ends at a scope without an outer one, such as that of a
  // model.
  std::optional<float> Find(std::string_view name) const {
    if (const auto found = names.find(name); found != names.end()) return found->second;
    return outer ? outer->Find(name) : std::nullopt;
  }
};

/// A statement together with the names that its expressions may use.
class Assembler::Line {
 public:
  // Keeps references only, so a Line must not outlive its statement, scope or materials.
  Line(const Statement& source, const Scope& where, const Parameters& materials)
      : statement(source), scope(where), _materials(materials) {}

  // Names in scope come before materials, so a `let` can hide a material. A material evaluates to
  // its number, which `in` uses as an index.
  float Evaluate(std::string_view text) const {
    return EvaluateExpression(text, [this](std::string_view name) -> std::optional<float> {
      if (const std::optional<float> value = scope.Find(name)) return value;
      const auto material = _materials.find(name);
      return material == _materials.end() ? std::nullopt : std::optional(material->second);
    });
  }

  bool Has(std::string_view option) const { return statement.Find(option) != nullptr; }
  Numbers Values() const { return Evaluated(statement.verb, statement.values); }
  /// Empty when the option is absent.
  Numbers Option(std::string_view name) const {
    return Has(name) ? Evaluated(name, statement.Find(name)->values) : Numbers{name};
  }
  // The fallback is for an absent option; one that is present without a value throws.
  float Option(std::string_view name, float fallback) const { return Has(name) ? Option(name)[0] : fallback; }

  // The value of `as` is taken as a name, not evaluated.
  std::string_view Counter() const {
    const Statement::Option* as = statement.Find("as");
    return as && !as->values.empty() ? std::string_view(as->values.front()) : "i";
  }

  Shapes::Turning Turning(float defaultBevel) const {
    return {Option("bevel", defaultBevel), static_cast<int>(Option("sides", 0)), Has("smooth")};
  }

  Shapes::Hang Hang(float length) const {
    const Numbers folds = Option("folds");
    const Numbers wave = Option("wave");
    return {length,        folds.Or(0, 0),      folds.Or(1, 0),   wave.Or(0, 0),
            wave.Or(1, 0), Option("ragged", 0), Option("tail", 0)};
  }

  const Statement& statement;
  const Scope& scope;

 private:
  Numbers Evaluated(std::string_view name, const std::vector<std::string>& texts) const {
    Numbers numbers{name};
    for (const std::string& text : texts) numbers.values.push_back(Evaluate(text));
    return numbers;
  }

  const Parameters& _materials;
};

// Runs the call as a block of one statement, so it passes through the same steps as any nested
// call. The figure is moved out at the end, so it must not be read from this assembler afterwards.
Figure Assembler::Assemble(const Statement& call) {
  RunBlock({call}, {}, {});
  return std::move(_figure);
}

void Assembler::RunBlock(const std::vector<Statement>& block, const Scope& outer, const Context& context) {
  Scope scope{.outer = &outer, .call = outer.call};
  bool branchTaken = true;
  for (const Statement& statement : block) {
    AtPlaceOf(statement, [&] {
      const Line line(statement, scope, _library._materials);
      if (statement.verb == "let") {
        // The value is evaluated before the name is stored, so a `let` can redefine a name from
        // its old value. Later assignments see earlier ones, and all of them end with the block.
        for (const auto& [name, value] : statement.assignments) scope.names[name] = line.Evaluate(value);
      } else if (statement.verb == "if" || statement.verb == "else") {
        // An `else` inverts the last result in this block: after `if` with 0 the flag is false,
        // and `else` makes it true and runs. The flag starts as true so that an `else` without an
        // `if` does nothing. Group gives the branch a scope of its own, so its `let` names do not
        // leak out.
        branchTaken = statement.verb == "if" ? line.Values()[0] != 0 : !branchTaken;
        if (branchTaken) Group(line, Placed(line, context));
      } else {
        Run(line, Placed(line, context));
      }
    });
  }
}

void Assembler::Run(const Line& line, const Context& context) {
  struct Verb {
    std::string_view name;
    void (Assembler::*run)(const Line&, const Context&);
  };
  static constexpr Verb kVerbs[] = {
      {"group", &Assembler::Group},        {"mirror", &Assembler::Mirror}, {"repeat", &Assembler::Repeat},
      {"ring", &Assembler::Ring},          {"cover", &Assembler::Cover},   {"slot", &Assembler::Slot},
      {"sculpt", &Assembler::SculptBlock}, {"lamp", &Assembler::Lamp},     {"box", &Assembler::Box},
      {"ball", &Assembler::Ball},          {"rock", &Assembler::Rock},     {"cylinder", &Assembler::Cylinder},
      {"lathe", &Assembler::Lathe},        {"tube", &Assembler::Tube},     {"hoop", &Assembler::Hoop},
      {"plate", &Assembler::Plate},        {"flag", &Assembler::Flag},     {"drape", &Assembler::Drape},
  };
  // Built-in verbs are looked up first, so a model with the same name would never be reached. Any
  // other verb is taken for a model.
  const auto verb = std::ranges::find(kVerbs, line.statement.verb, &Verb::name);
  (this->*(verb == std::end(kVerbs) ? &Assembler::Call : verb->run))(line, context);
}

// Each transform is multiplied on the right, so a shape is scaled first, then turned, pointed and
// finally moved.
Assembler::Context Assembler::Placed(const Line& line, Context context) const {
  if (++context.depth > kDeepestNesting) throw std::runtime_error("nested too deeply; does a model use itself?");
  const vec3 at = line.Has("at") ? line.Option("at").Point() : vec3(0);
  context.transform = glm::translate(context.transform, at);
  // `toward` is a point in the same space as `at`, hence the subtraction: from 0 2 0 toward 0 5 0
  // the direction is 0 3 0, straight up.
  if (line.Has("toward")) context.transform *= Pointing(line.Option("toward").Point() - at);
  if (line.Has("turn")) context.transform *= Turned(line.Option("turn").Point());
  if (line.Has("scale")) context.transform = glm::scale(context.transform, line.Option("scale").Size());
  if (line.Has("in")) {
    const float finish = line.Option("in")[0];
    // The range is tested as a float, because converting a negative one to size_t would be
    // undefined.
    if (finish < 0 || finish >= static_cast<float>(_library._finishes.size()))
      throw std::runtime_error("no such material");
    context.finish = static_cast<size_t>(finish);
  }
  context.blend = line.Option("blend", context.blend);
  // Once set, `cut` holds for everything nested inside; `blend` can be replaced at any level.
  context.cut |= line.Has("cut");
  return context;
}

void Assembler::Group(const Line& line, const Context& context) { RunBlock(line.statement.body, line.scope, context); }

void Assembler::RunCopy(const Line& line, Context context, const mat4& placement, std::string_view counter,
                        float value) {
  context.transform *= placement;
  // The counter gets a scope between the caller's and the block's, so each copy starts with fresh
  // names. Passing on `call` keeps `slot` working inside copies.
  RunBlock(line.statement.body, {&line.scope, {{std::string(counter), value}}, line.scope.call}, context);
}

void Assembler::Mirror(const Line& line, const Context& context) {
  // In the second copy x is negated, so what stands at x = 3 lands at -3. The block can read
  // `side` to make the two differ.
  for (const float side : {1.0f, -1.0f}) RunCopy(line, context, glm::scale(kIdentity, {side, 1, 1}), "side", side);
}

void Assembler::Repeat(const Line& line, const Context& context) {
  const vec3 step = line.Has("step") ? line.Option("step").Point() : vec3(0);
  // The first copy stays in place: three copies with step 0 0 4 stand at z = 0, 4 and 8.
  for (int i = 0, count = line.Values().Count(); i < count; ++i) {
    const auto index = static_cast<float>(i);
    RunCopy(line, context, glm::translate(kIdentity, step * index), line.Counter(), index);
  }
}

void Assembler::Ring(const Line& line, const Context& context) {
  const Numbers values = line.Values();
  const int count = values.Count();
  const float arc = line.Option("arc", 0);
  // An arc has a copy at both ends, so five copies over 90 degrees stand 22.5 apart, from -45 to
  // 45. A full circle divides by the count instead, or the last copy would fall on the first.
  const float spacing = arc > 0 ? arc / static_cast<float>(std::max(count - 1, 1)) : 360.0f / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<float>(i);
    const mat4 turn = Turned({0, index * spacing - arc / 2, 0});
    // The shift follows the turn, so each copy moves out along its own z axis and faces away from
    // the centre.
    RunCopy(line, context, glm::translate(turn, {0, 0, values.Or(1, 0)}), line.Counter(), index);
  }
}

// Spreads copies over an ellipsoid along a spiral from the top. Equal steps in height cover equal
// areas of a sphere, and the golden angle keeps neighbours from lining up in columns.
void Assembler::Cover(const Line& line, const Context& context) {
  constexpr float kGoldenAngle = 2.39996f;
  const Numbers values = line.Values();
  const int count = values.Count();
  const vec3 radii = values.Point(1);
  const float lowest = std::cos(glm::radians(line.Option("arc", 180)));
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<float>(i);
    // The half step keeps copies off the poles: four over the full 180 degrees get y = 0.75, 0.25,
    // -0.25 and -0.75.
    const float y = glm::mix(1.0f, lowest, (index + 0.5f) / static_cast<float>(count));
    const float flat = std::sqrt(1 - y * y);
    const vec3 unit(flat * std::sin(index * kGoldenAngle), y, flat * std::cos(index * kGoldenAngle));
    // Dividing by the radii gives the direction of the ellipsoid's surface normal, which differs
    // from `unit` unless the radii are equal. The angle from +y is what the copy must tilt to
    // stand on the surface.
    const float tilt = glm::degrees(std::acos(glm::normalize(unit / radii).y)) + line.Option("droop", 0);
    const mat4 turn = Turned({std::min(tilt, 175.0f), glm::degrees(index * kGoldenAngle), 0});
    RunCopy(line, context, glm::translate(kIdentity, unit * radii) * turn, line.Counter(), index);
  }
}

// Runs the block that the caller attached to its call, with the caller's names but at the place of
// the slot. RunBlock takes `call` from that scope, so a slot inside the attached block refers to
// the caller's own call.
void Assembler::Slot(const Line& line, const Context& context) { Group(*line.scope.call, context); }

void Assembler::Call(const Line& line, const Context& context) {
  const std::string& name = line.statement.verb;
  const auto model = _library._models.find(name);
  if (model == _library._models.end()) throw std::runtime_error(fmt::format("unknown shape or model '{}'", name));
  const auto& declared = model->second.assignments;
  // There is no outer scope, so a model sees its parameters and the materials but none of the
  // caller's names.
  Scope scope{.call = &line};
  for (const auto& [parameter, value] : line.statement.assignments) {
    if (std::ranges::find(declared, parameter, &Statement::Assignment::name) == declared.end()) {
      throw std::runtime_error(fmt::format("{} has no parameter '{}'", name, parameter));
    }
    // Arguments are evaluated with the caller's names, unlike the defaults below.
    scope.names[parameter] = line.Evaluate(value);
  }
  const Line header(model->second, scope, _library._materials);
  // Defaults are evaluated in the model's scope in the order of declaration, so one may use the
  // arguments and the defaults before it: if `width` is given as 4, a default that doubles it
  // becomes 8.
  for (const auto& [parameter, value] : declared) {
    if (!scope.names.contains(parameter)) scope.names.emplace(parameter, header.Evaluate(value));
  }
  // The options in the model's header apply inside those of the call. Each call thus takes two
  // levels of nesting, one for the statement and one for the header.
  Group(header, Placed(header, context));
}

void Assembler::SculptBlock(const Line& line, const Context& context) {
  // A sculpt within a sculpt adds its lumps to the outer one.
  if (context.clay) return Group(line, context);
  std::vector<Lump> lumps;
  // Lumps are gathered without the transform and material of the sculpt, which go to the finished
  // piece once.
  Group(line, {.clay = &lumps, .blend = context.blend, .depth = context.depth});
  const int fineness = static_cast<int>(std::clamp(line.Option("fine", kDefaultFineness), 8.0f, 256.0f));
  const std::shared_ptr<const Shape> shape = _library.Sculpture(std::move(lumps), fineness);
  // The shape is shared and const, so roughening works on the copy that AddPiece takes by value.
  if (line.Has("lumpy")) return AddPiece(line, context, *shape);
  _figure.pieces.push_back({shape, context.transform, _library._finishes[context.finish]});
}

void Assembler::Lamp(const Line& line, const Context& context) {
  const Numbers values = line.Values();
  // The length of the transformed x axis is its scale, so a reach of 10 under a scale of 2 becomes
  // 20.
  const float reach = values[0] * glm::length(vec3(context.transform[0]));
  _figure.lamps.push_back({context.transform[3], _library._finishes[context.finish].color * values.Or(1, 1), reach});
}

void Assembler::Box(const Line& line, const Context& context) {
  const vec3 size = line.Values().Size();
  // A fifth of the shortest side, at most 0.6: a side of 2 gives 0.4, while a side of 5 would give
  // 1 and is held at 0.6.
  const float bevel = line.Option("bevel", std::min(0.6f, std::min({size.x, size.y, size.z}) * 0.2f));
  if (context.clay) {
    context.clay->push_back(
        {Lump::Form::Box, vec4(size, bevel), vec4(0), context.transform, context.blend, context.cut});
    return;
  }
  const Numbers top = line.Option("top");
  // A single `top` value serves for both entries, and without one both are 1.
  AddPiece(line, context, Shapes::Box(size, bevel, {top.Or(0, 1), top.Or(1, top.Or(0, 1))}));
}

void Assembler::Ball(const Line& line, const Context& context) {
  const vec3 radii = line.Values().Size();
  if (!context.clay) return AddPiece(line, context, Shapes::Ball(radii));
  context.clay->push_back({Lump::Form::Ball, vec4(radii, 0), vec4(0), context.transform, context.blend, context.cut});
}

void Assembler::Rock(const Line& line, const Context& context) {
  const Numbers values = line.Values();
  AddPiece(line, context, Shapes::Rock(values.Point(), values.Or(3, 0)));
}

void Assembler::Cylinder(const Line& line, const Context& context) {
  const Numbers values = line.Values();
  const float radius = values[0];
  const float height = values[1];
  // Points are radius and height. The outline starts and ends on the axis, which closes both ends;
  // a `top` of 0 makes a cone.
  const std::vector<vec2> profile{{0, 0}, {radius, 0}, {line.Option("top", radius), height}, {0, height}};
  AddPiece(line, context, Shapes::Lathe(profile, line.Turning(std::min(0.6f, radius * 0.15f))));
}

void Assembler::Lathe(const Line& line, const Context& context) {
  AddPiece(line, context, Shapes::Lathe(line.Values().Points<2>(0, 2), line.Turning(0.3f)));
}

void Assembler::Tube(const Line& line, const Context& context) {
  AddCurve(line, context, Shapes::Curve(line.Values().Points<4>(0, 2)));
}

void Assembler::Hoop(const Line& line, const Context& context) {
  constexpr int kSteps = 28;
  const Numbers values = line.Values();
  const float arc = glm::radians(line.Option("arc", 360));
  std::vector<vec4> curve;
  // 28 steps need 29 points, so on a full circle the last meets the first. The arc is centred on
  // +z: 180 degrees run from -90 to 90.
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = arc * (static_cast<float>(i) / kSteps - 0.5f);
    curve.emplace_back(std::sin(angle) * values[0], 0, std::cos(angle) * values[0], values[1]);
  }
  AddCurve(line, context, curve);
}

void Assembler::Plate(const Line& line, const Context& context) {
  const Numbers values = line.Values();
  const float bevel = line.Option("bevel", std::min(0.4f, values[0] * 0.25f));
  // The first value is the thickness, so the outline starts at the second and needs three corners.
  AddPiece(line, context, Shapes::Plate(values.Points<2>(1, 3), values[0], bevel, line.Has("smooth")));
}

void Assembler::Flag(const Line& line, const Context& context) {
  const Numbers values = line.Values();
  AddPiece(line, context, Shapes::Flag(values[0], line.Hang(values[1])));
}

void Assembler::Drape(const Line& line, const Context& context) {
  const Numbers values = line.Values();
  AddPiece(line, context, Shapes::Drape(values[0], values[1], line.Option("arc", 360), line.Hang(values[2])));
}

void Assembler::AddCurve(const Line& line, const Context& context, const std::vector<vec4>& curve) {
  if (!context.clay) return AddPiece(line, context, Shapes::Tube(curve));
  for (size_t i = 0; i + 1 < curve.size(); ++i) {
    // Steps that melted into one another would swell at every joint.
    const float blend = context.blend / (curve.size() > 2 ? 4 : 1);
    // Each limb joins two neighbouring points, with the thickness of each in its fourth component,
    // so a curve of five points gives four lumps.
    context.clay->push_back({Lump::Form::Limb, curve[i], curve[i + 1], context.transform, blend, context.cut});
  }
}

void Assembler::AddPiece(const Line& line, const Context& context, Shape shape) {
  // Shapes that have a lump form return before this call while sculpting, so only the others get
  // here with clay.
  if (context.clay) throw std::runtime_error("only box, ball, tube and hoop can be sculpted");
  if (line.Has("lumpy")) {
    const Numbers lumpy = line.Option("lumpy");
    Shapes::Roughen(shape, lumpy[0], lumpy[1], lumpy.Or(2, 0));
  }
  _figure.pieces.push_back(
      {std::make_shared<const Shape>(std::move(shape)), context.transform, _library._finishes[context.finish]});
}

}  // namespace Kelvane::Bake::Figures
