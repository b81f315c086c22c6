/*
 * Turns message records into coloured text and keeps them in a short first-in, first-out queue.
 * Loading fetches the localized text; Compose then looks the record's name up in a table, wraps
 * parts of the text in colour tags and stores the result in `message`. The queue doesn't compose
 * anything, so that has to happen separately.
 */
#include "model/ModelFoot_Message.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/util/VeskDebug.h"
#include "framework/util/VeskTools.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"

namespace Kelvane::Vesk {

namespace {

enum class Form { Plain, OneHighlight, TwoHighlights, ColorNameAndHighlight };

// Each name must match a record's name exactly, and its form must suit the placeholders in that
// record's text, since the form alone decides which arguments are passed.
constexpr std::pair<std::string_view, Form> kForms[] = {
    {"DontForgetFactionColor", Form::ColorNameAndHighlight},
    {"UseExtraSkill", Form::TwoHighlights},
    {"UseMagicSkill", Form::TwoHighlights},
    {"GreetingOfBarbarians", Form::OneHighlight},
    {"GreetingOfAssassins", Form::OneHighlight},
    {"GreetingOfDruids", Form::OneHighlight},
    {"GreetingOfNecromancers", Form::OneHighlight},
    {"AdviserOfBarbarians", Form::OneHighlight},
    {"AdviserOfAssassins", Form::OneHighlight},
    {"AdviserOfDruids", Form::OneHighlight},
    {"AdviserOfNecromancers", Form::OneHighlight},
    {"AdBonusExtraEnergy", Form::OneHighlight},
    {"AdBonusMagicEnergy", Form::OneHighlight},
    {"FirstVictory", Form::Plain},
    {"FirstDraw", Form::Plain},
    {"FirstDefeat", Form::Plain},
    {"AnotherVictory", Form::Plain},
    {"AnotherDraw", Form::Plain},
    {"AnotherDefeat", Form::Plain},
    {"GrabSmallLand", Form::Plain},
    {"GrabLargeLand", Form::Plain},
    {"UseMoney", Form::Plain},
};

/// The markup around a stretch of text in that colour; none when there is no colour.
std::pair<std::string, std::string> Highlight(const ModelFoot_Color* record) {
  // Without a colour both tags are empty strings, so the placeholders still get their arguments.
  // Bytes 255, 128, 0 give "[FF8000]"; alpha is left out.
  if (!record) return {};
  const Color32 color = Color32::From(record->Color);
  return {fmt::format("[{:02X}{:02X}{:02X}]", color.r, color.g, color.b), "[-]"};
}

}  // namespace

void ModelFoot_Message::Compose() {
  const auto* const known = std::ranges::find(kForms, Name(), [](const auto& each) { return each.first; });
  if (known == std::end(kForms)) return;

  const auto& faction = ModelBody_Faction::Head();
  const auto& game = ModelBody_Game::Body();
  // With no faction loaded, the fallback colour is looked up by name. That may find nothing too,
  // hence the null checks that follow.
  const auto record = faction ? game.ColorOf(*faction) : game.GetColorByName(ModelHead_Faction::kLastColorName);
  const std::string colorName = record ? record->Name() : std::string(ModelHead_Faction::kLastColorName);
  const auto [open, close] = Highlight(record.get());
  switch (known->second) {
    case Form::Plain:
      message = Text;
      break;
    case Form::OneHighlight:
      message = VeskTools::TryFormat(Text, open, close);
      break;
    case Form::TwoHighlights:
      message = VeskTools::TryFormat(Text, open, close, open, close);
      break;
    case Form::ColorNameAndHighlight:
      // The first pair of tags encloses the colour's localized name, the second another stretch of
      // text.
      message = VeskTools::TryFormat(Text, open, Localized("String_Common_" + colorName), close, open, close);
      break;
  }
}

void ModelFoot_Message::OnLoad(IModelHost* parent, const Json& node) {
  ModelFoot::OnLoad(parent, node);
  node.Read("Kind", Kind);
  Text = Localized("String_Message_" + Name());
  OpenField(state, "State", static_cast<int>(StateType::Waiting), node);
}

ModelBody_Messages::ModelBody_Messages() { VeskDebug::Log("ModelBody_Messages::instance was created"); }

ModelBody_Messages& ModelBody_Messages::Instance() { return Immortal<ModelBody_Messages>(); }

void ModelBody_Messages::EnqueueMessage(std::shared_ptr<ModelFoot_Message> message) {
  // Appending before trimming means that a sixth message pushes out the first, and the newest
  // stays.
  Queue.push_back(std::move(message));
  while (Queue.size() > MaxQueue) Queue.pop_front();
}

std::shared_ptr<ModelFoot_Message> ModelBody_Messages::DequeueMessage() {
  if (Queue.empty()) return nullptr;
  // The pointer is moved out first because pop_front destroys its slot.
  auto oldest = std::move(Queue.front());
  Queue.pop_front();
  return oldest;
}

}  // namespace Kelvane::Vesk
