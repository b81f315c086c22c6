// The inline markup of label texts: "[rrggbb]" starts a colour, "[-]" ends it, "[Name]" is a symbol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane::ui {

/// A text with its markup taken out. Offsets count bytes of `plain`.
struct MarkedText {
  struct ColorSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint32_t rgb = 0;
    bool operator==(const ColorSpan&) const = default;
  };
  struct Symbol {
    std::size_t offset = 0;
    std::string name;
    bool operator==(const Symbol&) const = default;
  };

  /// What stands in `plain` for each symbol.
  static constexpr std::string_view kPlaceholder = "\uFFFC";

  std::string plain;
  std::vector<ColorSpan> colors;  ///< In order, never overlapping.
  std::vector<Symbol> symbols;
};

using SymbolTest = std::function<bool(std::string_view name)>;

/// Colours nest, and a "[-]" with none open is dropped. Brackets around anything else stay as they are.
MarkedText ParseMarkup(std::string_view text, const SymbolTest& isSymbol);

/// Keeps each signed number, such as "+100", "-5", "+25%" or "×1.5", in one direction, its sign before its figures
/// also in a right-to-left text: the number is set apart as left-to-right. A sign between figures, as in "25+5",
/// is no number's own and stays as it is.
MarkedText IsolateSignedNumbers(MarkedText text);

/// A path set apart as left-to-right, with its folders in the order in which it names them, also in a right-to-left
/// text and where a folder's name is written right to left.
std::string PathInReadingOrder(std::string_view path);

}  // namespace Kelvane::ui
