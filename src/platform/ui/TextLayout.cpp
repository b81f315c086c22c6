#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <pango/pangocairo.h>

#ifdef __SANITIZE_ADDRESS__
// The font library links its caches by offsets, which the leak checker can't follow.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }  // NOLINT: the checker's own name
#endif

namespace Kelvane::ui {
namespace {

constexpr float kShrinkStep = 0.93f;
constexpr float kSmallestSize = 3;
/// Below this share of its size a text rather breaks inside a word than shrinks further.
constexpr float kBreakWordsBelow = 0.6f;
/// Half the height of a capital letter. Lines are centred on it, whichever fonts they are set in.
constexpr float kHalfCapHeight = 0.34f;
/// A symbol takes the room that it is drawn in and no more, as a letter does: its picture has a margin of its own.
constexpr float kSymbolSize = 1.15f;
constexpr float kOverhang = 0.3f;
constexpr int kLargestPicture = 8192;

std::int64_t layoutCount = 0;

template <auto Release>
struct Releaser {
  void operator()(auto* resource) const { Release(resource); }
};
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

int ToPango(float units) { return ToInt(units * PANGO_SCALE); }
float FromPango(int value) { return static_cast<float>(value) / PANGO_SCALE; }

// Metrics are left unhinted, so that the lines break alike at every scale.
PangoContext* SharedContext() {
  static PangoContext* const context = [] {
    PangoContext* created = pango_font_map_create_context(pango_cairo_font_map_get_default());
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(created, options.get());
    pango_context_set_round_glyph_positions(created, false);
    return created;
  }();
  return context;
}

void Insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t begin, std::size_t end) {
  attribute->start_index = static_cast<guint>(begin);
  attribute->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, attribute);
}

// Names and ids come from outside; a stray byte must not take the whole text with it.
void ReplaceInvalidBytes(std::string& text) {
  const char* end = nullptr;
  while (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end)) text[end - text.data()] = '?';
}

bool HasHangul(std::string_view word) {
  for (const char* at = word.data(); at < word.data() + word.size(); at = g_utf8_next_char(at)) {
    if (g_unichar_get_script(g_utf8_get_char(at)) == G_UNICODE_SCRIPT_HANGUL) return true;
  }
  return false;
}

// Korean puts spaces between its words, yet by default a line may end after any of its syllables. A slash ends a word
// too, as between the folders of a path.
void KeepKoreanWordsWhole(PangoAttrList* list, std::string_view text) {
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = std::min(text.find_first_of(" \n/", begin), text.size());
    if (HasHangul(text.substr(begin, end - begin))) Insert(list, pango_attr_allow_breaks_new(false), begin, end);
    begin = end + 1;
  }
}

void SetSource(cairo_t* cairo, Color32 color) {
  cairo_set_source_rgba(cairo, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
}

}  // namespace

class TextLayout::Lines {
 public:
  Lines(MarkedText text, TextStyle style, Vec2 box)
      : _text(IsolateSignedNumbers(std::move(text))),
        _style(std::move(style)),
        _layout(pango_layout_new(SharedContext())) {
    ReplaceInvalidBytes(_text.plain);
    pango_layout_set_text(_layout.get(), _text.plain.data(), static_cast<int>(_text.plain.size()));
    pango_layout_set_width(_layout.get(), _style.wrap && box.x > 0 ? ToPango(box.x) : -1);
    ShrinkToFit(box);
    PlaceRuns();
  }

  TextPixels Paint(float pixelsPerUnit, Color32 color) const {
    TextPixels pixels;
    pixels.margin = ToInt(std::ceil((_style.outline + _style.shadow + fontSize * kOverhang) * pixelsPerUnit));
    pixels.width = std::clamp(ToInt(std::ceil(size.x * pixelsPerUnit)) + 2 * pixels.margin, 1, kLargestPicture);
    pixels.height = std::clamp(ToInt(std::ceil(size.y * pixelsPerUnit)) + 2 * pixels.margin, 1, kLargestPicture);
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    {
      const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
          pixels.rgba.data(), CAIRO_FORMAT_ARGB32, pixels.width, pixels.height, pixels.width * 4));
      const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
      cairo_translate(cairo.get(), pixels.margin, pixels.margin);
      cairo_scale(cairo.get(), pixelsPerUnit, pixelsPerUnit);
      cairo_set_line_join(cairo.get(), CAIRO_LINE_JOIN_ROUND);
      if (_style.shadow > 0) PaintSilhouette(cairo.get(), pixelsPerUnit, _style.shadow, _style.shadowColor);
      if (_style.outline > 0) PaintSilhouette(cairo.get(), pixelsPerUnit, 0, _style.outlineColor);
      for (const Run& run : _runs) PaintLetters(cairo.get(), pixelsPerUnit, run, color);
    }
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) std::swap(pixels.rgba[i], pixels.rgba[i + 2]);
    return pixels;
  }

  Vec2 size{};
  float fontSize = 0;
  int count = 0;
  bool rightToLeft = false;
  std::vector<PlacedSymbol> symbols;

 private:
  struct Run {
    const PangoGlyphItem* glyphs;
    Vec2 baseline;
  };

  // A text that may break its words keeps Korean ones whole only while that fits: a name or a path is one long word,
  // Hangul in it or not.
  void ShrinkToFit(Vec2 box) {
    const auto fits = [this, box] {
      return (box.x <= 0 || size.x <= box.x + 0.5f) && (box.y <= 0 || InkHeight() <= box.y + 0.5f);
    };
    for (fontSize = _style.size;; fontSize *= kShrinkStep) {
      _keepsKoreanWords = true;
      Break();
      if (!fits() && _style.breaksWords) {
        _keepsKoreanWords = false;
        Break();
      }
      if (fits() || fontSize <= kSmallestSize) return;
    }
  }

  // The spacing above the first line and below the last need not fit.
  float InkHeight() const { return size.y - (LineHeight() - fontSize); }
  bool IsShrunkToBreakWords() const { return fontSize < _style.size * kBreakWordsBelow; }
  bool MayBreakWords() const { return _style.breaksWords || IsShrunkToBreakWords(); }
  float LineHeight() const { return fontSize * _style.lineHeight; }

  void Break() {
    PangoLayout* layout = _layout.get();
    const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), _style.family.c_str());
    pango_font_description_set_weight(font.get(), static_cast<PangoWeight>(_style.weight));
    pango_font_description_set_style(font.get(), _style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(font.get(), fontSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());
    pango_layout_set_wrap(layout, MayBreakWords() ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
    pango_layout_set_attributes(layout, Attributes().get());

    count = pango_layout_get_line_count(layout);
    size = {0, static_cast<float>(count) * LineHeight()};
    for (int i = 0; i < count; ++i) size.x = std::max(size.x, Width(pango_layout_get_line_readonly(layout, i)));
  }

  Owned<PangoAttrList, pango_attr_list_unref> Attributes() const {
    Owned<PangoAttrList, pango_attr_list_unref> list(pango_attr_list_new());
    // Figures of capital height: amounts are read at a glance, also in a book face.
    pango_attr_list_insert(list.get(), pango_attr_font_features_new("lnum"));
    if (_style.letterSpacing != 0) {
      pango_attr_list_insert(list.get(), pango_attr_letter_spacing_new(ToPango(_style.letterSpacing)));
    }
    // A line that ends inside a word shows no hyphen: the text, a name above all, has none there.
    pango_attr_list_insert(list.get(), pango_attr_insert_hyphens_new(false));
    if (_keepsKoreanWords && !IsShrunkToBreakWords()) KeepKoreanWordsWhole(list.get(), _text.plain);
    // Only to end a run where a colour does; the colour itself is looked up when painting.
    for (const auto& span : _text.colors) {
      Insert(list.get(), pango_attr_foreground_new(span.rgb >> 16, span.rgb & 0xffff, 0), span.begin, span.end);
    }
    const PangoRectangle room{0, -ToPango(fontSize), ToPango(fontSize * kSymbolSize), ToPango(fontSize)};
    for (const auto& symbol : _text.symbols) {
      Insert(list.get(), pango_attr_shape_new(&room, &room), symbol.offset,
             symbol.offset + MarkedText::kPlaceholder.size());
    }
    return list;
  }

  static float Width(PangoLayoutLine* line) {
    PangoRectangle extents;
    pango_layout_line_get_extents(line, nullptr, &extents);
    return FromPango(extents.width);
  }

  float Indent(PangoLayoutLine* line) const {
    const float spare = size.x - Width(line);
    if (_style.align == Align::Center) return spare / 2;
    return (_style.align == Align::End) != (line->resolved_dir == PANGO_DIRECTION_RTL) ? spare : 0;
  }

  void PlaceRuns() {
    for (int i = 0; i < count; ++i) {
      PangoLayoutLine* line = pango_layout_get_line_readonly(_layout.get(), i);
      if (i == 0) rightToLeft = line->resolved_dir == PANGO_DIRECTION_RTL;
      const float middle = (static_cast<float>(i) + 0.5f) * LineHeight();
      float x = Indent(line);
      for (const GSList* link = line->runs; link != nullptr; link = link->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(link->data);
        if (!PlaceSymbols(*run, {x, middle})) _runs.push_back({run, {x, middle + fontSize * kHalfCapHeight}});
        x += FromPango(pango_glyph_string_get_width(run->glyphs));
      }
    }
  }

  bool PlaceSymbols(const PangoGlyphItem& run, Vec2 start) {
    const std::size_t before = symbols.size();
    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
      const float advance = FromPango(run.glyphs->glyphs[i].geometry.width);
      const auto offset = static_cast<std::size_t>(run.item->offset) + run.glyphs->log_clusters[i];
      const auto symbol = std::ranges::find(_text.symbols, offset, &MarkedText::Symbol::offset);
      if (symbol != _text.symbols.end()) {
        symbols.push_back({symbol->name, {start.x + advance / 2, start.y}, fontSize * kSymbolSize});
      }
      start.x += advance;
    }
    return symbols.size() > before;
  }

  // Letters are filled as outlines, which keeps their fractional spacing; only the baseline snaps to a pixel row.
  static void Trace(cairo_t* cairo, float pixelsPerUnit, const Run& run, float drop) {
    cairo_move_to(cairo, run.baseline.x, std::round(run.baseline.y * pixelsPerUnit) / pixelsPerUnit + drop);
    pango_cairo_glyph_string_path(cairo, run.glyphs->item->analysis.font, run.glyphs->glyphs);
  }

  void PaintSilhouette(cairo_t* cairo, float pixelsPerUnit, float drop, Color32 color) const {
    for (const Run& run : _runs) Trace(cairo, pixelsPerUnit, run, drop);
    SetSource(cairo, color);
    if (_style.outline > 0) {
      cairo_set_line_width(cairo, 2 * _style.outline);
      cairo_stroke(cairo);
    } else {
      cairo_fill(cairo);
    }
  }

  void PaintLetters(cairo_t* cairo, float pixelsPerUnit, const Run& run, Color32 plainColor) const {
    const Vec3 top = ColorAt(static_cast<std::size_t>(run.glyphs->item->offset), plainColor) / 255.0f;
    if (_style.footShade == 1) {
      cairo_set_source_rgb(cairo, top.x, top.y, top.z);
    } else {
      // Blue falls fastest, so that the shade is warm and not grey.
      const float shade = _style.footShade;
      const Vec3 foot = top * Vec3(std::sqrt(shade), shade, shade * shade);
      const Owned<cairo_pattern_t, cairo_pattern_destroy> gradient(
          cairo_pattern_create_linear(0, run.baseline.y - 1.6 * kHalfCapHeight * fontSize, 0, run.baseline.y));
      cairo_pattern_add_color_stop_rgb(gradient.get(), 0, top.x, top.y, top.z);
      cairo_pattern_add_color_stop_rgb(gradient.get(), 1, foot.x, foot.y, foot.z);
      cairo_set_source(cairo, gradient.get());
    }
    Trace(cairo, pixelsPerUnit, run, 0);
    cairo_fill(cairo);
  }

  Vec3 ColorAt(std::size_t offset, Color32 plainColor) const {
    for (const auto& span : _text.colors) {
      if (offset < span.begin || offset >= span.end) continue;
      const Vec3 color(span.rgb >> 16, (span.rgb >> 8) & 0xff, span.rgb & 0xff);
      // Squaring deepens a pastel, which would turn grey if it were only darkened.
      return _style.markupShade < 1 ? color * color / 255.0f * _style.markupShade : color;
    }
    return Vec3(plainColor.r, plainColor.g, plainColor.b);
  }

  MarkedText _text;
  TextStyle _style;
  bool _keepsKoreanWords = true;
  Owned<PangoLayout, g_object_unref> _layout;
  std::vector<Run> _runs;
};

TextLayout::TextLayout(MarkedText text, TextStyle style, Vec2 box)
    : _lines(std::make_unique<Lines>(std::move(text), std::move(style), box)) {
  ++layoutCount;
}

TextLayout::~TextLayout() = default;

Vec2 TextLayout::Size() const { return _lines->size; }
float TextLayout::FontSize() const { return _lines->fontSize; }
int TextLayout::LineCount() const { return _lines->count; }
bool TextLayout::IsRightToLeft() const { return _lines->rightToLeft; }
const std::vector<TextLayout::PlacedSymbol>& TextLayout::Symbols() const { return _lines->symbols; }
TextPixels TextLayout::Paint(float pixelsPerUnit, Color32 color) const { return _lines->Paint(pixelsPerUnit, color); }
std::int64_t TextLayout::Count() { return layoutCount; }

}  // namespace Kelvane::ui
