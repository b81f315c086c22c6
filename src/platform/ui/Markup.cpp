#include "platform/ui/Markup.h"

#include <charconv>
#include <optional>

namespace Kelvane::ui {
namespace {

std::optional<std::uint32_t> ParseColor(std::string_view tag) {
  constexpr std::size_t kDigits = 6;
  std::uint32_t rgb = 0;
  const char* end = tag.data() + tag.size();
  if (tag.size() != kDigits || std::from_chars(tag.data(), end, rgb, 16).ptr != end) return std::nullopt;
  return rgb;
}

class Parser {
 public:
  explicit Parser(const SymbolTest& isSymbol) : _isSymbol(isSymbol) {}

  MarkedText Parse(std::string_view text) && {
    while (!text.empty()) {
      const std::size_t close = text.front() == '[' ? text.find(']') : std::string_view::npos;
      if (close != std::string_view::npos && ApplyTag(text.substr(1, close - 1))) {
        text.remove_prefix(close + 1);
      } else {
        _result.plain += text.front();
        text.remove_prefix(1);
      }
    }
    EndSpan();
    return std::move(_result);
  }

 private:
  bool ApplyTag(std::string_view tag) {
    if (tag == "-") {
      EndSpan();
      if (!_openColors.empty()) _openColors.pop_back();
    } else if (const auto rgb = ParseColor(tag)) {
      EndSpan();
      _openColors.push_back(*rgb);
    } else if (_isSymbol && _isSymbol(tag)) {
      _result.symbols.push_back({_result.plain.size(), std::string(tag)});
      _result.plain += MarkedText::kPlaceholder;
    } else {
      return false;
    }
    return true;
  }

  void EndSpan() {
    const std::size_t end = _result.plain.size();
    if (!_openColors.empty() && end > _spanBegin) _result.colors.push_back({_spanBegin, end, _openColors.back()});
    _spanBegin = end;
  }

  const SymbolTest& _isSymbol;
  MarkedText _result;
  std::vector<std::uint32_t> _openColors;
  std::size_t _spanBegin = 0;
};

}  // namespace

MarkedText ParseMarkup(std::string_view text, const SymbolTest& isSymbol) { return Parser(isSymbol).Parse(text); }

}  // namespace Kelvane::ui
