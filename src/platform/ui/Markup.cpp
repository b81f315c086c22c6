/*
 * Separates markup from label text and adds invisible direction marks for right-to-left display.
 * The parser goes through the text once, copying plain bytes and turning tags into spans and
 * symbols whose offsets count bytes of the plain text. Inserting marks afterwards shifts those
 * bytes, so IsolateSignedNumbers keeps a table from old to new offsets and moves spans and symbols
 * along.
 */
#include "platform/ui/Markup.h"

#include <charconv>
#include <optional>

namespace Kelvane::ui {
namespace {

std::optional<std::uint32_t> ParseColor(std::string_view tag) {
  constexpr std::size_t kDigits = 6;
  std::uint32_t rgb = 0;
  const char* end = tag.data() + tag.size();
  // from_chars stops at the first byte that is no hex digit, so the end is compared as well:
  // "ff80zz" has the right length but is no colour.
  if (tag.size() != kDigits || std::from_chars(tag.data(), end, rgb, 16).ptr != end) return std::nullopt;
  return rgb;
}

class Parser {
 public:
  explicit Parser(const SymbolTest& isSymbol) : _isSymbol(isSymbol) {}

  MarkedText Parse(std::string_view text) && {
    while (!text.empty()) {
      const std::size_t close = text.front() == '[' ? text.find(']') : std::string_view::npos;
      // If the tag means nothing, only its "[" is copied and reading goes on right behind it. In
      // "[a[-]" the first try is "a[-", which fails; "a" is copied, and then "[-]" is found as a
      // tag.
      if (close != std::string_view::npos && ApplyTag(text.substr(1, close - 1))) {
        text.remove_prefix(close + 1);
      } else {
        _result.plain += text.front();
        text.remove_prefix(1);
      }
    }
    // A colour left open reaches to the end of the text.
    EndSpan();
    return std::move(_result);
  }

 private:
  bool ApplyTag(std::string_view tag) {
    if (tag == "-") {
      EndSpan();
      if (!_openColors.empty()) _openColors.pop_back();
    } else if (const auto rgb = ParseColor(tag)) {
      // Colours are tested before symbols, so a symbol whose name is six hex digits can't be
      // reached.
      EndSpan();
      _openColors.push_back(*rgb);
    } else if (_isSymbol && _isSymbol(tag)) {
      // The offset is taken before the placeholder is added, so it points at the placeholder's
      // first byte.
      _result.symbols.push_back({_result.plain.size(), std::string(tag)});
      _result.plain += MarkedText::kPlaceholder;
    } else {
      return false;
    }
    return true;
  }

  void EndSpan() {
    const std::size_t end = _result.plain.size();
    // Closes the stretch in the innermost colour, so it must run before the stack changes.
    // "a[ff0000]b[00ff00]c[-]d" gives red for bytes 1 to 2, green for 2 to 3 and red again for 3
    // to 4. Empty stretches are left out.
    if (!_openColors.empty() && end > _spanBegin) _result.colors.push_back({_spanBegin, end, _openColors.back()});
    _spanBegin = end;
  }

  const SymbolTest& _isSymbol;
  MarkedText _result;
  std::vector<std::uint32_t> _openColors;
  std::size_t _spanBegin = 0;
};

constexpr std::string_view kSigns[] = {"+", "-", "\u2212", "\u00D7"};
constexpr std::string_view kLeftToRightIsolate = "\u2066";
constexpr std::string_view kPopIsolate = "\u2069";
constexpr std::string_view kLeftToRightMark = "\u200E";

bool IsDigit(char letter) { return letter >= '0' && letter <= '9'; }
bool IsLetterOrDigit(char letter) {
  return IsDigit(letter) || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

// The length of the signed number that starts at `at`, or 0.
std::size_t SignedNumberAt(std::string_view text, std::size_t at) {
  if (at > 0 && IsLetterOrDigit(text[at - 1])) return 0;
  for (const std::string_view sign : kSigns) {
    if (!text.substr(at).starts_with(sign)) continue;
    std::size_t end = at + sign.size();
    if (end >= text.size() || !IsDigit(text[end])) return 0;
    // A point or comma belongs to the number only if a digit follows: "+1.5." has length 4,
    // without the full stop.
    while (end < text.size() && (IsDigit(text[end]) || ((text[end] == '.' || text[end] == ',') &&
                                                        end + 1 < text.size() && IsDigit(text[end + 1])))) {
      ++end;
    }
    if (end < text.size() && text[end] == '%') ++end;
    return end - at;
  }
  return 0;
}

}  // namespace

MarkedText ParseMarkup(std::string_view text, const SymbolTest& isSymbol) { return Parser(isSymbol).Parse(text); }

MarkedText IsolateSignedNumbers(MarkedText text) {
  std::string plain;
  // Where each byte of the old text begins in the new one, and one past its end.
  std::vector<std::size_t> moved(text.plain.size() + 1);
  for (std::size_t at = 0; at < text.plain.size();) {
    const std::size_t length = SignedNumberAt(text.plain, at);
    if (length == 0) {
      moved[at] = plain.size();
      plain += text.plain[at++];
      continue;
    }
    plain += kLeftToRightIsolate;
    for (const std::size_t end = at + length; at < end; ++at) {
      // Recorded after the opening mark, which takes 3 bytes: in "a+5" the sign moves from 1 to 4.
      // A span that starts with the number therefore starts inside the isolate.
      moved[at] = plain.size();
      plain += text.plain[at];
    }
    plain += kPopIsolate;
  }
  // A span may end at the end of the text, one past its last byte, and needs an entry too.
  moved.back() = plain.size();
  text.plain = std::move(plain);
  for (auto& span : text.colors) {
    span.begin = moved[span.begin];
    span.end = moved[span.end];
  }
  for (auto& symbol : text.symbols) symbol.offset = moved[symbol.offset];
  return text;
}

// The mark before each slash gives the slash the path's direction, so that two folders named right to left don't run
// together into one right-to-left stretch. Before it, not after: a line may still end after the slash.
std::string PathInReadingOrder(std::string_view path) {
  // The result holds marks that the path doesn't, so it is for display and no longer names the
  // file.
  std::string shown(kLeftToRightIsolate);
  for (const char letter : path) {
    if (letter == '/') shown += kLeftToRightMark;
    shown += letter;
  }
  shown += kPopIsolate;
  return shown;
}

}  // namespace Kelvane::ui
