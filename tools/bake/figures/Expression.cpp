/*
 * Computes the value of an expression while reading it, without building a tree. The reader
 * consumes a view of the text from the front: Binary joins operands by precedence, Operand reads a
 * single value, and names lead either to the function table or to the caller's lookup. Brackets
 * and arguments start again at Binary, and each problem found ends in Fail, which throws.
 */
#include "bake/figures/Expression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <span>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "bake/figures/Grain.h"

namespace Kelvane::Bake::Figures {
namespace {

using Arguments = std::span<const float>;

// The first argument chooses among the others, counted from 0, and is clamped and then rounded
// down. In pick(1.7, 10, 20, 30) the last index is 2, so 1.7 becomes 1 and gives 20; pick(9, 10,
// 20, 30) gives 30. At least two arguments are needed, or `size() - 2` would wrap around.
float Pick(Arguments a) {
  const float last = static_cast<float>(a.size() - 2);
  return a[1 + static_cast<size_t>(std::clamp(a[0], 0.0f, last))];
}

struct Function {
  std::string_view name;
  // Only a lower limit: `pick` takes as many as it is given, and the other functions ignore the
  // surplus.
  size_t leastArguments;
  float (*apply)(Arguments);
};

// Each entry reads its arguments by index without checking, so its count here must cover the
// highest index used. `cycle` counts in whole turns: cycle(0.25) is sin(90°) = 1.
constexpr Function kFunctions[] = {
    {"sin", 1, [](Arguments a) { return std::sin(glm::radians(a[0])); }},
    {"cos", 1, [](Arguments a) { return std::cos(glm::radians(a[0])); }},
    {"atan", 2, [](Arguments a) { return glm::degrees(std::atan2(a[0], a[1])); }},
    {"hypot", 2, [](Arguments a) { return std::hypot(a[0], a[1]); }},
    {"abs", 1, [](Arguments a) { return std::abs(a[0]); }},
    {"floor", 1, [](Arguments a) { return std::floor(a[0]); }},
    {"min", 2, [](Arguments a) { return std::min(a[0], a[1]); }},
    {"max", 2, [](Arguments a) { return std::max(a[0], a[1]); }},
    {"mix", 3, [](Arguments a) { return std::lerp(a[0], a[1], a[2]); }},
    {"cycle", 1, [](Arguments a) { return std::sin(glm::radians(360 * a[0])); }},
    {"rand", 1, [](Arguments a) { return Grain::Random(glm::vec3(a[0] * 1000, 7, 3)) * 2 - 1; }},
    {"pick", 2, Pick},
};

// A higher precedence binds tighter. Both sides are always evaluated, so `0 & x` still fails if x
// is unknown. The remainder follows the sign of its right side: -1 % 3 is -1 - 3 * -1 = 2.
struct Operator {
  std::string_view sign;
  int precedence;
  float (*apply)(float, float);
};

// A sign stands before any shorter sign that it begins with.
constexpr Operator kOperators[] = {
    {"|", 1, [](float a, float b) -> float { return a != 0 || b != 0; }},
    {"&", 2, [](float a, float b) -> float { return a != 0 && b != 0; }},
    {"==", 3, [](float a, float b) -> float { return a == b; }},
    {"!=", 3, [](float a, float b) -> float { return a != b; }},
    {"<=", 3, [](float a, float b) -> float { return a <= b; }},
    {">=", 3, [](float a, float b) -> float { return a >= b; }},
    {"<", 3, [](float a, float b) -> float { return a < b; }},
    {">", 3, [](float a, float b) -> float { return a > b; }},
    {"+", 4, [](float a, float b) { return a + b; }},
    {"-", 4, [](float a, float b) { return a - b; }},
    {"*", 5, [](float a, float b) { return a * b; }},
    {"/", 5, [](float a, float b) { return a / b; }},
    {"%", 5, [](float a, float b) { return a - b * std::floor(a / b); }},
};

class Evaluator {
 public:
  // `_text` stays whole for the error messages, while `_rest` shrinks as it is read. Nothing is
  // copied, so text and lookup must outlive the evaluator.
  Evaluator(std::string_view text, const NameLookup& lookup) : _text(text), _rest(text), _lookup(lookup) {}

  float Whole() {
    const float value = Binary(0);
    // The last search for an operator has already dropped trailing spaces, so only real leftovers
    // fail, such as the 3 in "2 3".
    if (!_rest.empty()) Fail(fmt::format("unexpected '{}'", _rest));
    // Checked only at the end, so an infinite intermediate value may still vanish: min(1/0, 5)
    // gives 5.
    if (!std::isfinite(value)) Fail("the value is not finite");
    return value;
  }

 private:
  // Takes only operators that bind tighter than `above`. In 2+3*4 the right side of + also takes
  // the *, giving 2+12. In 8-3-2 the right side of the first - stops at the second, so equal
  // operators group from the left: 5-2 = 3.
  float Binary(int above) {
    float value = Operand();
    while (const Operator* next = TakeOperator(above)) value = next->apply(value, Binary(next->precedence));
    return value;
  }

  const Operator* TakeOperator(int above) {
    for (const Operator& candidate : kOperators) {
      // The precedence is tested first because Take consumes the sign; an operator that binds too
      // loosely must stay in the text for an outer Binary.
      if (candidate.precedence > above && Take(candidate.sign)) return &candidate;
    }
    return nullptr;
  }

  float Operand() {
    // The minus covers just the next operand, so -a*b is (-a)*b, and a sign may follow an
    // operator, as in 2*-3.
    if (Take("-")) return -Operand();
    if (Take("(")) {
      const float value = Binary(0);
      Expect(")");
      return value;
    }
    // The cast matters, as isalpha is undefined for negative characters.
    const bool isName = !_rest.empty() && std::isalpha(static_cast<unsigned char>(_rest.front()));
    return isName ? Named() : Number();
  }

  // from_chars neither skips spaces nor accepts a leading plus. Operand's calls to Take have
  // already removed the spaces.
  float Number() {
    float value = 0;
    const auto [end, error] = std::from_chars(_rest.data(), _rest.data() + _rest.size(), value);
    if (error != std::errc{}) Fail("a number is missing");
    _rest.remove_prefix(end - _rest.data());
    return value;
  }

  // A bracket after the name makes it a function, so a variable may share a function's name.
  float Named() {
    const auto end = std::ranges::find_if(_rest, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
    const std::string_view name(_rest.begin(), end);
    _rest.remove_prefix(name.size());
    if (Take("(")) return Call(name);
    const std::optional<float> value = _lookup(name);
    if (!value) Fail(fmt::format("unknown name '{}'", name));
    return *value;
  }

  float Call(std::string_view name) {
    const auto function = std::ranges::find(kFunctions, name, &Function::name);
    if (function == std::end(kFunctions)) Fail(fmt::format("unknown function '{}'", name));
    std::vector<float> arguments;
    // Reads at least one argument, so empty brackets fail. A comma is no operator and therefore
    // ends each argument.
    do arguments.push_back(Binary(0));
    while (Take(","));
    Expect(")");
    if (arguments.size() < function->leastArguments) Fail(fmt::format("too few arguments for '{}'", name));
    return function->apply(arguments);
  }

  // Drops leading spaces even when the sign doesn't match. Tabs are not skipped.
  bool Take(std::string_view sign) {
    while (_rest.starts_with(' ')) _rest.remove_prefix(1);
    if (!_rest.starts_with(sign)) return false;
    _rest.remove_prefix(sign.size());
    return true;
  }

  void Expect(std::string_view sign) {
    if (!Take(sign)) Fail(fmt::format("'{}' is missing", sign));
  }

  [[noreturn]] void Fail(std::string_view reason) const {
    throw std::runtime_error(fmt::format("{} in \"{}\"", reason, _text));
  }

  std::string_view _text;
  std::string_view _rest;
  const NameLookup& _lookup;
};

}  // namespace

float EvaluateExpression(std::string_view text, const NameLookup& lookup) { return Evaluator(text, lookup).Whole(); }

}  // namespace Kelvane::Bake::Figures
