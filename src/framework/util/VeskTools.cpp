/*
 * Provides free functions that keep no state of their own. The tree searches build on one another:
 * a path is resolved step by step through the recursive name search, which first asks for a direct
 * child. Searches report a failure as null, while text and language lookups fall back to something
 * that can be shown or used. Destroying children goes through the same detaching step as
 * destroying a single object.
 */
#include "framework/util/VeskTools.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/Digest.h"
#include "platform/core/Text.h"

namespace Kelvane::VeskTools {
namespace {

constexpr std::string_view kErrorMark = " [FF0000]#err[-]";
constexpr std::size_t kWordsInShortName = 3;

struct CodeRange {
  int first;
  int last;
};

// Both ends of a range belong to it, and a single code point has equal ends. CheckRTL tries the
// ranges one by one, so their order does not affect the result.
constexpr CodeRange kRightToLeft[] = {
    {0x05BE, 0x05BE},   {0x05C0, 0x05C0},   {0x05C3, 0x05C3},   {0x05C6, 0x05C6},   {0x05D0, 0x05EA},
    {0x05F0, 0x05F4},   {0x0608, 0x0608},   {0x060B, 0x060B},   {0x060D, 0x060D},   {0x061B, 0x061B},
    {0x061E, 0x064A},   {0x066D, 0x066F},   {0x0671, 0x06D5},   {0x06E5, 0x06E6},   {0x06EE, 0x06EF},
    {0x06FA, 0x070D},   {0x0710, 0x0710},   {0x0712, 0x072F},   {0x074D, 0x07A5},   {0x07B1, 0x07B1},
    {0x07C0, 0x07EA},   {0x07F4, 0x07F5},   {0x07FA, 0x07FA},   {0x0800, 0x0815},   {0x081A, 0x081A},
    {0x0824, 0x0824},   {0x0828, 0x0828},   {0x0830, 0x083E},   {0x0840, 0x0858},   {0x085E, 0x085E},
    {0x200F, 0x200F},   {0xFB1D, 0xFB1D},   {0xFB1F, 0xFB28},   {0xFB2A, 0xFB36},   {0xFB38, 0xFB3C},
    {0xFB3E, 0xFB3E},   {0xFB40, 0xFB41},   {0xFB43, 0xFB44},   {0xFB46, 0xFBC1},   {0xFBD3, 0xFD3D},
    {0xFD50, 0xFD8F},   {0xFD92, 0xFDC7},   {0xFDF0, 0xFDFC},   {0xFE70, 0xFE74},   {0xFE76, 0xFEFC},
    {0x10800, 0x10805}, {0x10808, 0x10808}, {0x1080A, 0x10835}, {0x10837, 0x10838}, {0x1083C, 0x1083C},
    {0x1083F, 0x10855}, {0x10857, 0x1085F}, {0x10900, 0x1091B}, {0x10920, 0x10939}, {0x1093F, 0x1093F},
    {0x10A00, 0x10A00}, {0x10A10, 0x10A13}, {0x10A15, 0x10A17}, {0x10A19, 0x10A33}, {0x10A40, 0x10A47},
    {0x10A50, 0x10A58}, {0x10A60, 0x10A7F}, {0x10B00, 0x10B35}, {0x10B40, 0x10B55}, {0x10B58, 0x10B72},
    {0x10B78, 0x10B7F}};

// In the order of SystemLanguage.
constexpr std::string_view kLanguageCodes[] = {"AF", "AR", "EU", "BY", "BG", "CA", "ZH", "CS", "DA", "NL",
                                               "EN", "ET", "FO", "FI", "FR", "DE", "EL", "IW", "HU", "IS",
                                               "IN", "IT", "JA", "KO", "LV", "LT", "NO", "PL", "PT", "RO",
                                               "RU", "SH", "SK", "SL", "ES", "SV", "TH", "TR", "UK", "VI"};

}  // namespace

std::string TryFormat(std::string_view format, std::span<const FormatArgument> args) {
  auto text = FormatComposite(format, args);
  // The raw format is kept in front of the mark, so the failing text can be recognised.
  return text ? std::move(*text) : std::string(format).append(kErrorMark);
}

std::string PlayerFullNameToShortName(std::string_view fullName) {
  if (fullName.empty()) return "null";
  const auto words = Text::Split(fullName, ' ');
  std::string shortName(words[0]);
  for (std::size_t index = 1; index < std::min(words.size(), kWordsInShortName); ++index) {
    // Empty words from doubled spaces add no initial but still count towards the three. "Anna
    // Bella Carla Doe" becomes "Anna B C".
    if (!words[index].empty()) shortName.append(" ").append(Text::FirstCharacter(words[index]));
  }
  return shortName;
}

std::string Md5Sum(std::string_view strToEncrypt) { return Md5Hex(strToEncrypt); }

bool CheckRTL(int c) {
  return std::ranges::any_of(kRightToLeft, [c](CodeRange range) { return c >= range.first && c <= range.last; });
}

Object* Find(const Object& root, std::string_view name) {
  const auto found = std::ranges::find(root.Children(), name, &Object::name);
  return found == root.Children().end() ? nullptr : *found;
}

Object* GetChildByName(const Object& go, std::string_view name) {
  // Direct children come first, so a near match wins over a deeper one. After that each child's
  // whole subtree is searched before the next child, so a deep match under the first child beats a
  // shallower one under the second.
  if (Object* child = Find(go, name)) return child;
  for (const Object* child : go.Children()) {
    if (Object* descendant = GetChildByName(*child, name)) return descendant;
  }
  return nullptr;
}

Object* GetChildByPath(const Object& go, std::string_view path) {
  Object* reached = nullptr;
  for (const std::string_view step : Text::Split(path, '.')) {
    // A step may lie at any depth below the one before. The first match is kept: if it lacks the
    // next step, no other object of the same name is tried.
    reached = GetChildByName(reached ? *reached : go, step);
    // Going on with null would restart the next step at go.
    if (!reached) break;
  }
  return reached;
}

// As in a dictionary: letter case only breaks a tie, with the small letter first.
int SortByNameInverse(const Object& a, const Object& b) {
  // Comparing b with a reverses the order: for "Ant" and "Bee" the result is positive, so "Bee"
  // comes first.
  const int byLetters = Text::ToLower(b.name).compare(Text::ToLower(a.name));
  // The tie is not reversed, so "Ant" comes before "ant". The result is 0 for identical names
  // only.
  return byLetters != 0 ? byLetters : a.name.compare(b.name);
}

void Destroy(Object* obj) {
  if (!obj) return;
  // Detaching first takes the object out of its parent's children right away, so later searches in
  // this frame miss it.
  obj->SetParent(nullptr);
  obj->Destroy();
}

void Destroy(Component* obj) {
  if (obj) obj->Destroy();
}

void DestroyAllChildren(Object& parent) {
  // Destroy detaches each child and so changes the parent's list; the loop therefore runs over a
  // copy.
  for (Object* child : std::vector(parent.Children())) Destroy(child);
}

float GetLimitedValueIfGreater(float value, float limit) {
  // The sign of the limit does not matter: -7 with a limit of 5 or -5 gives -5.
  return std::abs(value) > std::abs(limit) ? std::copysign(limit, value) : value;
}

float GetLimitedValueIfLess(float value, float limit) {
  // Without the test for zero, copysign would turn 0 into the limit. -2 with a limit of 5 gives
  // -5.
  return value != 0.0f && std::abs(value) < std::abs(limit) ? std::copysign(limit, value) : value;
}

std::chrono::sys_time<std::chrono::milliseconds> FromMillisecondsSinceUnixEpoch(std::int64_t milliseconds) {
  return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(milliseconds));
}

AudioSource& PlayAudioClip(std::shared_ptr<AudioClip> clip, float volume, float pan) {
  return AudioSource::PlayOnce(std::move(clip), volume, pan);
}

std::string GetAndroidAdMobID() { return Text::ToUpper(Md5Sum(Device::Identifier())); }

std::string_view Get2LetterISOCodeFromSystemLanguage() {
  const auto index = static_cast<std::size_t>(Device::Language());
  // A negative value becomes a huge index in the cast, so this one comparison covers both ends.
  return index < std::size(kLanguageCodes) ? kLanguageCodes[index] : "EN";
}

}  // namespace Kelvane::VeskTools
