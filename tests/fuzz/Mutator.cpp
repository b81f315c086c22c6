/*
 * Turns an input of the corpus into a new one by one to four random edits. Next copies one input
 * and gives Edit another to borrow from; Edit picks a place and a kind of change and leaves
 * numbers to ReplaceNumber. The choices all draw on one random source, so their order decides the
 * result.
 */
#include "Mutator.h"

namespace Kelvane::Fuzz {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t kLongestInput = 16384;
constexpr std::size_t kMostEdits = 4;
constexpr std::size_t kLongestPiece = 24;
constexpr std::size_t kMostRepeats = 300;

// clang-format off
constexpr std::string_view kNumbers[] = {
    "-1", "-0", "0.0001", "1e-30", "1e-45", "99", "401", "412", "1000", "1e6", "1e12", "1e19", "3e38", "-3e38", "1e39",
    "1.7976931348623157e308", "1e999", "nan", "inf", "2147483647", "-2147483648", "4294967296", "9223372036854775807",
    "-9223372036854775808", "18446744073709551615"};
// The null character needs its sv: a plain literal would end there and give an empty view.
constexpr std::string_view kTokens[] = {
    "{", "}", "[", "]", "{}", "[]", "\"", "\"\"", ",", ":", "\\", "/", " ", "\n", "\r", "\t", "\0"sv, "%", "#", ".",
    "null", "true", "[-]", "[ff8080]", "[Currency_Coins]", "{0}", "\xff", "\xe2\x82", "\xed\xa0\x80", "\uFFFC", "\u2029",
    "\u200F", "\u0301", "\u0644\u0627", "\u6226", "\U0001F600"};
// clang-format on

/// The whole line around that place.
std::string_view LineAt(std::string_view text, std::size_t at) {
  // At 0 the look back is skipped, as at - 1 would wrap round and find the last line break of the
  // whole text. The break belongs to the line; where the last line has none, substr cuts the
  // length to what is there.
  const std::size_t begin = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
  return text.substr(begin, std::min(text.find('\n', at), text.size()) + 1 - begin);
}

}  // namespace

std::string Mutator::Next(std::span<const std::string> corpus) {
  // The corpus must not be empty, since AnyOf takes element 0 even then.
  std::string text = AnyOf(corpus);
  for (std::size_t edits = 1 + Below(kMostEdits); edits > 0; --edits) Edit(text, AnyOf(corpus));
  return text.substr(0, kLongestInput);
}

void Mutator::Edit(std::string& text, std::string_view other) {
  // Number is 8 and kKinds is 12, so 8 to 11 all reach the default: numbers get 4 edits in 12, the
  // other kinds 1 each.
  enum Kind { Overwrite, Erase, Truncate, Token, Splice, Repeat, EraseLine, SpliceLine, Number, kKinds = Number + 4 };
  const std::size_t at = Below(text.size() + 1);
  const std::size_t length = 1 + Below(kLongestPiece);
  // The line is a view into text, so its place is worked out before an edit moves the characters.
  const std::string_view line = LineAt(text, at);
  const auto lineBegin = static_cast<std::size_t>(line.data() - text.data());
  switch (Below(kKinds)) {
    case Overwrite:
      text.replace(at, 1, 1, static_cast<char>(_random.Bits()));
      break;
    case Erase:
      text.erase(at, length);
      break;
    case Truncate:
      text.resize(at);
      break;
    case Token:
      text.insert(at, AnyOf(kTokens));
      break;
    case Splice:
      text.replace(at, Below(length), other.substr(Below(other.size()), length));
      break;
    case Repeat: {
      const std::string piece = text.substr(at, length);
      for (std::size_t times = Below(kMostRepeats); times > 0; --times) text.insert(at, piece);
      break;
    }
    case EraseLine:
      text.erase(lineBegin, line.size());
      break;
    case SpliceLine:
      text.insert(lineBegin, LineAt(other, Below(other.size())));
      break;
    default:
      ReplaceNumber(text, at);
  }
}

void Mutator::ReplaceNumber(std::string& text, std::size_t from) {
  constexpr std::string_view kNumberCharacters = "-.0123456789";
  constexpr std::size_t kSmallNumbers = 12;
  const std::size_t digit = text.find_first_of("0123456789", from);
  if (digit == text.npos) return;
  // Looks left of the digit too, so a place in the middle still takes the whole number: from the 2
  // in "x=-12.5;" the range is "-12.5". The e of an exponent isn't part of it.
  const std::size_t begin = text.find_last_not_of(kNumberCharacters, digit) + 1;
  text.replace(begin, text.find_first_not_of(kNumberCharacters, digit) - begin,
               Below(2) == 0 ? std::to_string(Below(kSmallNumbers)) : std::string(AnyOf(kNumbers)));
}

}  // namespace Kelvane::Fuzz
