// The shipped texts: every language says all that the English does, and the code asks for nothing else.
#include <map>
#include <regex>
#include <set>

#include <gmock/gmock.h>

#include "platform/core/Files.h"
#include "platform/core/Resources.h"
#include "platform/core/Text.h"
#include "platform/ui/TextTable.h"
#include "services/Service_Localization.h"

namespace Kelvane::Vesk {
namespace {

using Texts = std::map<std::string, std::string>;

constexpr std::string_view kEnglish = ui::TextTable::kFallbackLanguage;

/// Read from the file, as the table hides a missing key behind the English and a repeated one behind the last.
Texts ReadTexts(std::string_view language) {
  const auto file = Resources::Load<TextResource>("Texts/" + std::string(language));
  EXPECT_TRUE(file) << language;
  Texts texts;
  if (!file) return texts;
  for (const std::string_view line : Text::Split(file->text, '\n')) {
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t equals = std::min(line.find('='), line.size() - 1);
    const auto [entry, isNew] = texts.emplace(Text::Trim(line.substr(0, equals)), Text::Trim(line.substr(equals + 1)));
    EXPECT_TRUE(isNew) << language << " repeats " << entry->first;
    EXPECT_NE(entry->second, "") << language << " has no text in: " << line;
  }
  return texts;
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern, int group = 0) {
  return {std::sregex_token_iterator(text.begin(), text.end(), pattern, group), {}};
}

/// In any order, since grammar may move them. A stray brace counts as one.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex pattern(R"(\{[^{}]*\}|[{}])");
  const std::vector<std::string> found = Matches(text, pattern);
  return {found.begin(), found.end()};
}

/// In their order, since a colour must be opened before it is closed.
std::vector<std::string> Markup(const std::string& text) {
  static const std::regex pattern(R"(\[[^\[\]]*\]|[\[\]])");
  return Matches(text, pattern);
}

TEST(Texts, EveryLanguageHasTheEnglishKeysPlaceholdersAndMarkup) {
  const Texts english = ReadTexts(kEnglish);
  for (const std::string& language : ui::TextTable::Instance().Languages()) {
    Texts texts = ReadTexts(language);
    for (const auto& [key, original] : english) {
      const auto translation = texts.extract(key);
      EXPECT_TRUE(translation) << language << " lacks " << key;
      if (!translation) continue;
      EXPECT_EQ(Placeholders(translation.mapped()), Placeholders(original)) << language << ": " << key;
      EXPECT_EQ(Markup(translation.mapped()), Markup(original)) << language << ": " << key;
    }
    EXPECT_THAT(texts, testing::IsEmpty()) << language << " has keys that the English lacks";
  }
}

// The land of the campaigns is Fenwar; the game that the player leaves, mails or is thanked for is Fenwar 2.
TEST(Texts, EveryLanguageNamesTheGameFenwar2WhereTheEnglishDoes) {
  const auto namingTheGame = [](const Texts& texts) {
    std::set<std::string> keys;
    for (const auto& [key, text] : texts) {
      if (text.find("Fenwar 2") != std::string::npos) keys.insert(key);
    }
    return keys;
  };
  const std::set<std::string> english = namingTheGame(ReadTexts(kEnglish));
  EXPECT_THAT(english, testing::IsSupersetOf({"String_Dialogs_Message_GameExit", "String_Credits_Game"}));
  for (const std::string& language : ui::TextTable::Instance().Languages()) {
    EXPECT_EQ(namingTheGame(ReadTexts(language)), english) << language;
  }
}

TEST(Texts, EachLanguageIsReachedByALocale) {
  std::vector<std::string> reached;
  for (const char* locale : {"en", "de", "ru", "fr", "pt", "zh", "ja", "it", "pl", "ko", "nl", "es", "tr", "ar"}) {
    setenv("LANGUAGE", locale, 1);
    const Service_Localization service;
    reached.push_back(ui::TextTable::Instance().Language());
  }
  EXPECT_EQ(reached, ui::TextTable::Instance().Languages());

  // A list in LANGUAGE gives the first language of it that the game has; the locale comes after the list.
  const struct {
    const char* list;
    const char* locale;
    const char* chosen;
  } lists[] = {{"xx:de", "", "de_DE"},        {"sv:fr_FR:de", "", "fr_FR"}, {"xx", "ru_RU.UTF-8", "ru_RU"},
               {"xx:sv", "", "en_US"},        {"", "ja_JP.UTF-8", "ja_JP"}, {"::", "C", "en_US"},
               {"nl_NL:de", "it_IT", "nd_ND"}};
  for (const auto& [list, locale, chosen] : lists) {
    setenv("LANGUAGE", list, 1);
    setenv("LANG", locale, 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    const Service_Localization service;
    EXPECT_EQ(ui::TextTable::Instance().Language(), chosen) << list << " " << locale;
  }
}

TEST(Texts, EveryKeyThatTheCodeNamesHasAText) {
  const Texts english = ReadTexts(kEnglish);
  // A literal that ends in "_" or goes on with a placeholder is only the beginning of a key.
  const auto isKnown = [&](std::string_view literal) {
    const std::string name(literal.substr(0, literal.size() - 1));
    const auto next = english.lower_bound(name);
    const bool isWhole = literal.ends_with('"') && !name.ends_with('_');
    return next != english.end() && (isWhole ? next->first == name : next->first.starts_with(name));
  };
  const std::regex keyLiteral(
      R"re("((?:String|Format|(?:Message|Challenge|Tournament)_(?:Header|Description))_\w*["{]))re");
  std::size_t count = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(FENWAR_SOURCE_FOLDER)) {
    if (!file.is_regular_file()) continue;
    for (const std::string& literal : Matches(Files::Read(file.path(), Files::kSaveFile).value(), keyLiteral, 1)) {
      EXPECT_TRUE(isKnown(literal)) << file.path() << " names \"" << literal;
      ++count;
    }
  }
  EXPECT_GT(count, 0U);
}

}  // namespace
}  // namespace Kelvane::Vesk
