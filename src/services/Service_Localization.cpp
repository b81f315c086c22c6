/*
 * Picks the game's language from the device's list and reads texts from the toolkit's text table.
 * One constant table links each language code to its flag icon and to the names that select it.
 * The constructor matches the device's languages against those names and hands the code to the
 * text table; SetLang later replaces it and reloads the scene.
 */
#include "services/Service_Localization.h"

#include <algorithm>
#include <array>

#include "framework/lifecycle/Manager_Scenes.h"
#include "platform/core/Device.h"
#include "platform/core/Names.h"
#include "platform/core/Scenes.h"
#include "platform/ui/TextTable.h"

namespace Kelvane::Vesk {
namespace {

struct Language {
  std::string_view code;
  std::string_view flag;
  /// The English name, which alone has the flag, and then the other names that choose this language.
  std::array<std::string_view, 5> names;
  bool isRightToLeft = false;
};

// The first one is the fallback.
constexpr Language kLanguages[] = {
    {"en_US", "Icon_Flag_United_Kingdom", {"English", "english"}},
    {"de_DE", "Icon_Flag_Germany", {"German", "german"}},
    {"ru_RU", "Icon_Flag_Russia", {"Russian", "russian", "Ukrainian", "ukrainian"}},
    {"fr_FR", "Icon_Flag_France", {"French", "french"}},
    {"pt_BR", "Icon_Flag_Portugal", {"Portuguese", "portuguese", "brazilian"}},
    {"zh_CN", "Icon_Flag_China", {"Chinese", "ChineseSimplified", "ChineseTraditional", "schinese", "tchinese"}},
    {"ja_JP", "Icon_Flag_Japan", {"Japanese", "japanese"}},
    {"it_IT", "Icon_Flag_Italy", {"Italian", "italian"}},
    {"pl_PL", "Icon_Flag_Poland", {"Polish", "polish"}},
    {"ko_KR", "Icon_Flag_North_Korea", {"Korean", "koreana"}},
    {"nd_ND", "Icon_Flag_Netherlands", {"Dutch", "dutch"}},
    {"es_ES", "Icon_Flag_Spain", {"Spanish", "spanish"}},
    {"tr_TR", "Icon_Flag_Turkey", {"Turkish", "turkish"}},
    {"ar", "Icon_Flag_Arabic", {"Arabic", "arabic"}, true},
};

// The reference stays valid for the whole run, as it points into the constant table. When nothing
// matches, it is the first entry.
const Language& FindLanguage(const auto& isWanted) {
  const auto* found = std::ranges::find_if(kLanguages, isWanted);
  return found == std::end(kLanguages) ? kLanguages[0] : *found;
}

}  // namespace

// The first that the user asks for and the game has.
Service_Localization::Service_Localization() {
  const std::vector<SystemLanguage> wanted = Device::Languages();
  // The search follows the user's order, not the table's. A user who lists French before German
  // gets fr_FR, although de_DE stands earlier in the table.
  const auto chosen = std::ranges::find_if(wanted, [](SystemLanguage each) {
    const std::string_view name = EnumName(each);
    return std::ranges::any_of(kLanguages,
                               [name](const Language& known) { return std::ranges::count(known.names, name) > 0; });
  });
  // If no wanted language is known, the name is empty and the choice ends at the first entry,
  // en_US.
  const std::string_view name = chosen == wanted.end() ? std::string_view() : EnumName(*chosen);
  const Language& language =
      FindLanguage([name](const Language& each) { return std::ranges::count(each.names, name); });
  right2left = language.isRightToLeft;
  ui::TextTable::Instance().SetLanguage(std::string(language.code));
}

// Reloading the active scene builds its objects again under the new language. The argument goes to
// the text table as it is, without a check against kLanguages.
std::string Service_Localization::SetLang(const std::string& lang) {
  ui::TextTable::Instance().SetLanguage(lang);
  Manager_Scenes::Instance().LoadScene(Scenes::ActiveName());
  return lang;
}

std::string Service_Localization::Get(std::string_view key) const { return ui::TextTable::Instance().Get(key, true); }

// A missing text gives the literal "undefine", never an empty optional.
std::string Service_Localization::Get(int langIndex, std::string_view key) const {
  return ui::TextTable::Instance().At(langIndex, key).value_or("undefine");
}

// Compares only with the English name and minds the case: "German" gives Icon_Flag_Germany, but
// "german" finds nothing and gives the first entry's flag, Icon_Flag_United_Kingdom.
std::string Service_Localization::GetFlagIconName(std::string_view lang) const {
  return std::string(FindLanguage([lang](const Language& each) { return each.names.front() == lang; }).flag);
}

}  // namespace Kelvane::Vesk
