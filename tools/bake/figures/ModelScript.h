// The syntax of model files: lines of words, grouped by braces. docs/models.md says what the words mean.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::Bake::Figures {

/// One line of a model file: `verb values... name=value... option values... { body }`.
struct Statement {
  struct Option {
    std::string name;
    std::vector<std::string> values;
  };
  struct Assignment {
    std::string name;
    std::string value;
  };

  std::string place;  ///< File and line, for messages.
  std::string verb;
  std::vector<std::string> values;
  std::vector<Assignment> assignments;
  std::vector<Option> options;
  std::vector<Statement> body;

  const Option* Find(std::string_view option) const;
};

/// A fault in a model file. The message begins with the file and line.
class ModelError : public std::runtime_error {
 public:
  ModelError(const std::string& place, const std::string& reason) : std::runtime_error(place + ": " + reason) {}
};

/// Runs `action`, and gives any error without a place that of the statement.
template <typename Action>
void AtPlaceOf(const Statement& statement, const Action& action) {
  try {
    action();
  } catch (const ModelError&) {
    throw;
  } catch (const std::runtime_error& error) {
    throw ModelError(statement.place, error.what());
  }
}

/// Throws ModelError when the braces do not match.
std::vector<Statement> ParseModelScript(std::string_view text, std::string_view fileName);

}  // namespace Kelvane::Bake::Figures
