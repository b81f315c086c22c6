/*
 * Reads model text by taking characters off the front of one view, without a separate list of
 * tokens. File calls Statements, Statements calls Line, and Line calls Statements again for a body
 * in braces, so nesting follows the call stack. AddWord sorts a line's words into values,
 * assignments and options. Checks go no further than the braces, and unknown words become plain
 * values.
 */
#include "bake/figures/ModelScript.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace Kelvane::Bake::Figures {
namespace {

// clang-format off
constexpr std::string_view kOptionNames[] = {
    "at", "turn", "toward", "scale", "in", "as",                                // placing
    "bevel", "top", "sides", "smooth", "arc", "lumpy", "blend", "cut", "fine",  // solids
    "folds", "wave", "ragged", "tail", "droop", "step",                         // cloth and repetition
    "like", "color", "pattern", "relief", "gloss", "metal", "glow", "owner", "wear", "veins", "dust",   // materials
    "hem"};
// clang-format on

bool IsNameCharacter(unsigned char c) { return std::isalnum(c) || c == '_'; }

// In `box 2 at 1 0 size=4`, 2 is a value of the statement, 1 and 0 belong to `at`, and size=4 goes
// to the statement even though it follows an option. `a==b` counts as a plain word.
void AddWord(Statement& statement, std::string_view word) {
  const size_t nameLength = std::ranges::find_if_not(word, IsNameCharacter) - word.begin();
  const std::string_view afterName = word.substr(nameLength);
  if (afterName.starts_with('=') && !afterName.starts_with("==")) {
    statement.assignments.push_back({std::string(word.substr(0, nameLength)), std::string(afterName.substr(1))});
  } else if (std::ranges::find(kOptionNames, word) != std::end(kOptionNames)) {
    statement.options.push_back({std::string(word)});
  } else {
    (statement.options.empty() ? statement.values : statement.options.back().values).emplace_back(word);
  }
}

class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName) : _rest(text), _fileName(fileName) {}

  std::vector<Statement> File() {
    std::vector<Statement> statements = Statements();
    // Statements stops at the end of the text or at a '}', so whatever is left here begins with a
    // stray brace.
    if (!_rest.empty()) throw ModelError(Place(), "this '}' closes nothing");
    return statements;
  }

 private:
  std::vector<Statement> Statements() {
    std::vector<Statement> statements;
    for (SkipBlanks(); !_rest.empty() && !_rest.starts_with('}'); SkipBlanks()) {
      if (!TakeNewLine() && !Take(';')) statements.push_back(Line());
    }
    return statements;
  }

  Statement Line() {
    // The place is read before the words, because a comma at a line's end moves `_line` on.
    Statement statement{Place(), std::string(Word())};
    for (std::string_view word = Word(); !word.empty(); word = Word()) AddWord(statement, word);
    if (Take('{')) {
      statement.body = Statements();
      if (!Take('}')) throw ModelError(statement.place, "this '{' is never closed");
    }
    return statement;
  }

  std::string_view Word() {
    constexpr std::string_view kSeparators = " \t\r,;{}";
    SkipBlanks();
    size_t length = 0;
    for (int depth = 0; length < _rest.size() && _rest[length] != '\n'; ++length) {
      const char c = _rest[length];
      // Inside parentheses separators belong to the word, so `max(1, 2)` stays whole. A newline
      // ends the word even there.
      if (depth <= 0 && kSeparators.find(c) != std::string_view::npos) break;
      depth += (c == '(') - (c == ')');
    }
    const std::string_view word = _rest.substr(0, length);
    _rest.remove_prefix(length);
    return word;
  }

  // A comma is a blank, and one that ends a line joins the next line to it.
  void SkipBlanks() {
    while (true) {
      if (Take(',')) {
        TakeNewLine();
      } else if (_rest.starts_with("//")) {
        _rest.remove_prefix(std::min(_rest.find('\n'), _rest.size()));
      } else if (!Take(' ') && !Take('\t') && !Take('\r')) {
        return;
      }
    }
  }

  // Newlines have to be taken through this method, or the line numbers in messages fall behind.
  bool TakeNewLine() {
    if (!Take('\n')) return false;
    ++_line;
    return true;
  }

  bool Take(char c) {
    if (!_rest.starts_with(c)) return false;
    _rest.remove_prefix(1);
    return true;
  }

  std::string Place() const { return fmt::format("{}:{}", _fileName, _line); }

  std::string_view _rest;
  std::string_view _fileName;
  int _line = 1;
};

}  // namespace

// The first match counts when an option is repeated. The pointer lasts while `options` is
// unchanged.
const Statement::Option* Statement::Find(std::string_view option) const {
  const auto found = std::ranges::find(options, option, &Option::name);
  return found == options.end() ? nullptr : &*found;
}

std::vector<Statement> ParseModelScript(std::string_view text, std::string_view fileName) {
  return Parser(text, fileName).File();
}

}  // namespace Kelvane::Bake::Figures
