/*
 * Follows text from the language table through markup parsing to finished lines, without opening a
 * display. Parsing separates the plain text from its colour spans and symbols, which refer to it
 * by byte offset; that result goes to the layout, in one test by way of the step that isolates
 * signed numbers. Expected widths are mostly measured with a second layout, so the checks don't
 * depend on the metrics of a font.
 */
#include <gmock/gmock.h>

#include "platform/ui/TextLayout.h"
#include "platform/ui/TextTable.h"
#include "tests/support/Support.h"

namespace Kelvane::ui {
namespace {

using testing::ElementsAre;

// Only Coin counts as a symbol here; a bracket with another name, such as [Gem], stays in the
// text.
MarkedText Parse(std::string_view text) {
  return ParseMarkup(text, [](std::string_view name) { return name == "Coin"; });
}

TEST(TextTable, FallsBackToEnglishAndThenToTheKey) {
  Testing::WriteResource("Texts/Languages.txt", "# order\nen_US\nde_DE\n");
  // Only the first equals sign splits a line, so the value of Sum keeps its own. The escapes stand
  // for a line break and a space, which would otherwise be lost at the end of the line. The third
  // line has no equals sign and must be logged by number.
  Testing::WriteResource("Texts/en_US.txt", "Yes = Yes\nSum = 1 + 1 = 2\\nfor sure\\s\nno equals sign\n");
  Testing::WriteResource("Texts/de_DE.txt", "\uFEFFYes = Ja\r\n");
  const Testing::LogCapture log;
  TextTable& table = TextTable::Instance();
  table.SetLanguage("de_DE");

  EXPECT_EQ(table.Get("Yes"), "Ja");
  EXPECT_EQ(table.Get("Sum"), "1 + 1 = 2\nfor sure ");
  EXPECT_EQ(table.Get("Nothing") + table.Get("Nothing"), "NothingNothing");
  EXPECT_EQ(log.Count("Nothing"), 1);
  EXPECT_EQ(log.Count("en_US, line 3"), 1);
  EXPECT_EQ(table.At(1, "Yes"), "Ja");
  // Unlike Get, At doesn't fall back: Sum is missing from the German table. Indices outside the
  // two languages, 2 and -1, give nothing.
  EXPECT_FALSE(table.At(1, "Sum") || table.At(2, "Yes") || table.At(-1, "Yes"));
}

TEST(Markup, ColoursNestAndUnknownBracketsStay) {
  const MarkedText text = Parse("[-]a[ff0000]b[00FF00]c[-]d[-][Coin][Gem][12345g][");
  EXPECT_EQ(text.plain, "abcd\uFFFC[Gem][12345g][");
  using Span = MarkedText::ColorSpan;
  // Closing the inner colour brings back the outer one, so d is red again. Spans are half open: b
  // is 1 to 2. The [-] at the start closes nothing and simply disappears.
  EXPECT_THAT(text.colors, ElementsAre(Span{1, 2, 0xff0000}, Span{2, 3, 0x00ff00}, Span{3, 4, 0xff0000}));
  EXPECT_THAT(text.symbols, ElementsAre(MarkedText::Symbol{4, "Coin"}));
}

TEST(Markup, ASignedNumberIsSetApartLeftToRightAndASignBetweenFiguresIsNot) {
  // The Unicode characters that open a left-to-right isolate and close it, three bytes each in
  // UTF-8.
  const std::string lri = "\u2066", pdi = "\u2069";
  const struct {
    const char* text;
    std::string plain;
  } cases[] = {
      {"نصر: +100", "نصر: " + lri + "+100" + pdi},
      {"-5 and +25% and \u00D71.5.",
       lri + "-5" + pdi + " and " + lri + "+25%" + pdi + " and " + lri + "\u00D71.5" + pdi + "."},
      {"25+5+75 = 105, x-1, + 2, 3-4", "25+5+75 = 105, x-1, + 2, 3-4"},
  };
  // A percent sign belongs inside the isolate, a closing full stop outside. A sign after a digit
  // or letter, or with a space behind it, is left alone.
  for (const auto& [text, plain] : cases) EXPECT_EQ(IsolateSignedNumbers(Parse(text)).plain, plain) << text;

  // Markup around and after a number keeps its place.
  const MarkedText marked = IsolateSignedNumbers(Parse("[00ff00]+7[-][Coin]"));
  EXPECT_EQ(marked.plain, lri + "+7" + pdi + std::string(MarkedText::kPlaceholder));
  // The opening mark takes bytes 0 to 2, +7 takes 3 and 4, and the closing mark 5 to 7. The colour
  // therefore begins at 3, and the symbol moves from 2 to 8.
  EXPECT_THAT(marked.colors, ElementsAre(MarkedText::ColorSpan{3, 8, 0x00ff00}));
  EXPECT_THAT(marked.symbols, ElementsAre(MarkedText::Symbol{8, "Coin"}));
}

TEST(TextLayout, WrapsBeforeItShrinksAndNeverOverflows) {
  const TextLayout roomy(Parse("one two three four"), {.size = 20}, {100, 200});
  EXPECT_EQ(roomy.FontSize(), 20);
  EXPECT_GT(roomy.LineCount(), 1);

  for (const char* text :
       {"one two three four five six seven", "Donaudampfschifffahrtsgesellschaft", "胜利属于勇敢的战士们和他们的领袖",
        "النصر للمحاربين الشجعان وقائدهم", "a broken \xff byte in a rather long name"}) {
    // The samples include a word with no spaces, scripts with other rules for breaking and an
    // invalid byte; each must fit by shrinking, but stay above size 8.
    const TextLayout tight(Parse(text), {.size = 30, .lineHeight = 1}, {100, 40});
    EXPECT_LT(tight.FontSize(), 30) << text;
    EXPECT_GT(tight.FontSize(), 8) << text;
    EXPECT_LE(tight.Size().x, 100.5f) << text;
    EXPECT_LE(tight.Size().y, 40.5f) << text;
  }
}

// Ten letters fit a line and a half more don't, so a hyphen after nine would need a fifth line for forty. Hangul,
// which a text otherwise breaks only between its words, changes none of it: a folder may be named in it.
TEST(TextLayout, ANameBreaksAtItsSlashesThenAnywhereWithoutAHyphenAndKeepsItsSize) {
  const TextStyle style{.size = 20, .breaksWords = true};
  for (const std::string letter : {"a", "폴"}) {
    const auto repeated = [&letter](int times) {
      std::string text;
      for (int i = 0; i < times; ++i) text += letter;
      return text;
    };
    // The empty box sets no limit, so this is the letter's natural width.
    const float width = TextLayout(Parse(letter), style, {}).Size().x;
    const Vec2 box{width * 10.5f, 400};

    const TextLayout unbroken(Parse(repeated(40)), style, box);
    EXPECT_EQ(unbroken.FontSize(), 20) << letter;
    EXPECT_EQ(unbroken.LineCount(), 4) << letter;
    EXPECT_NEAR(unbroken.Size().x, width * 10, 0.5f) << letter;

    // As the notice of an unusable folder shows it.
    const TextLayout path(Parse(PathInReadingOrder(repeated(6) + "/" + repeated(5))), style, box);
    EXPECT_EQ(path.FontSize(), 20) << letter;
    EXPECT_EQ(path.LineCount(), 2) << letter;
    EXPECT_NEAR(path.Size().x, TextLayout(Parse(repeated(6) + "/"), style, {}).Size().x, 0.5f) << letter;
  }
}

// Also where a word too long for a line may break, as in a text that shows a path.
TEST(TextLayout, KoreanWrapsBetweenItsWords) {
  for (const bool breaksWords : {false, true}) {
    const TextStyle style{.size = 20, .breaksWords = breaksWords};
    const float word = TextLayout(Parse("승리의"), style, {}).Size().x;
    // The box has room for the first word and part of the second. A break between syllables would
    // use that room and give a line much wider than one word.
    const TextLayout wrapped(Parse("승리의 전리품"), style, {word * 1.9f, 200});
    EXPECT_EQ(wrapped.LineCount(), 2) << breaksWords;
    EXPECT_NEAR(wrapped.Size().x, word, 8) << breaksWords;
  }
}

// "1200[Coin]?" reads without a space before the question mark.
TEST(TextLayout, ASymbolTakesNoMoreRoomThanItIsDrawnIn) {
  const TextLayout priced(Parse("1200[Coin]?"), {.size = 20}, {});
  ASSERT_EQ(priced.Symbols().size(), 1U);
  const float room = priced.Size().x - TextLayout(Parse("1200?"), {.size = 20}, {}).Size().x;
  EXPECT_LE(room, priced.Symbols()[0].size + 0.01f);
}

// Two folders named right to left, each marked by a symbol, keep the path's order in a text of either direction.
TEST(TextLayout, APathNamesItsFoldersFromLeftToRight) {
  for (const std::string before : {"in ", "في "}) {
    const auto isSymbol = [](std::string_view name) { return name == "First" || name == "Second"; };
    // The opening word sets the direction of the text, Latin in one round and Arabic in the other;
    // the folder names are Arabic in both.
    const TextLayout path(ParseMarkup(before + PathInReadingOrder("/[First]ا/[Second]ب"), isSymbol), {.size = 20}, {});
    ASSERT_EQ(path.Symbols().size(), 2U);
    const auto at = [&path](std::string_view name) {
      // The result of the search is dereferenced directly, which relies on both symbols being
      // present, as asserted above.
      return std::ranges::find(path.Symbols(), name, &TextLayout::PlacedSymbol::name)->center.x;
    };
    EXPECT_LT(at("First") + 10, at("Second")) << before;
  }
}

TEST(TextLayout, SymbolsFollowTheDirectionOfTheText) {
  const TextLayout latin(Parse("Victory[Coin][Coin]"), {}, {});
  ASSERT_EQ(latin.Symbols().size(), 2U);
  EXPECT_GT(latin.Symbols()[0].center.x, latin.Size().x / 2);
  EXPECT_GT(latin.Symbols()[1].center.x, latin.Symbols()[0].center.x + 20);

  const TextLayout arabic(Parse("النصر للمحاربين[Coin]"), {}, {});
  EXPECT_TRUE(arabic.IsRightToLeft());
  // The symbol ends the sentence, and in right-to-left text the end is on the left.
  EXPECT_LT(arabic.Symbols().at(0).center.x, arabic.Size().x / 2);
}

}  // namespace
}  // namespace Kelvane::ui
