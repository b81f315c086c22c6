// Carries out the statements of a model, and collects the pieces that they describe into a figure.
#pragma once

#include <optional>
#include <vector>

#include "bake/figures/ModelLibrary.h"

namespace Kelvane::Bake::Figures {

// Splits the state of a build in two: the figure is a member that all the handlers share, while
// what a block hands down travels as a Context argument. Handlers receive that context as a const
// reference, so settings made for one statement don't leak into its siblings.
class Assembler {
 public:
  // Stores only a reference, so the library has to outlive the assembler.
  explicit Assembler(const ModelLibrary& library) : _library(library) {}

  Figure Assemble(const Statement& call);

 private:
  struct Scope;
  class Line;

  /// What a statement inherits from the blocks around it.
  struct Context {
    // The identity matrix: glm puts the single value on the diagonal.
    glm::mat4 transform{1};
    size_t finish = 0;
    // Not owned. A copied Context copies just the pointer, so nested blocks add to the same list,
    // which must outlive them all.
    std::vector<Lump>* clay = nullptr;  ///< Set inside a `sculpt`.
    float blend = 0;
    bool cut = false;
    int depth = 0;
  };

  void RunBlock(const std::vector<Statement>& block, const Scope& outer, const Context& context);
  void Run(const Line& line, const Context& context);
  // Takes its context by value and returns the changed one, leaving the caller's as it was.
  Context Placed(const Line& line, Context context) const;

  void Group(const Line& line, const Context& context);
  void Mirror(const Line& line, const Context& context);
  void Repeat(const Line& line, const Context& context);
  void Ring(const Line& line, const Context& context);
  void Cover(const Line& line, const Context& context);
  void Slot(const Line& line, const Context& context);
  void Call(const Line& line, const Context& context);
  // Also works on its own copy of the context, so one copy's changes can't pile up in the next.
  void RunCopy(const Line& line, Context context, const glm::mat4& placement, std::string_view counter, float value);

  void SculptBlock(const Line& line, const Context& context);
  void Lamp(const Line& line, const Context& context);
  void Box(const Line& line, const Context& context);
  void Ball(const Line& line, const Context& context);
  void Rock(const Line& line, const Context& context);
  void Cylinder(const Line& line, const Context& context);
  void Lathe(const Line& line, const Context& context);
  void Tube(const Line& line, const Context& context);
  void Hoop(const Line& line, const Context& context);
  void Plate(const Line& line, const Context& context);
  void Flag(const Line& line, const Context& context);
  void Drape(const Line& line, const Context& context);
  void AddCurve(const Line& line, const Context& context, const std::vector<glm::vec4>& curve);
  void AddPiece(const Line& line, const Context& context, Shape shape);

  const ModelLibrary& _library;
  Figure _figure;
};

}  // namespace Kelvane::Bake::Figures
