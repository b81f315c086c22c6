// The skill and refill buttons, and the sparks that show energy flowing into the bars.
#include <algorithm>

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "scene/BattleFacts.h"
#include "scene/hud/PanelController_LevelUI.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Battle = Zelt::ModelBody_Level;
using Side = Zelt::ModelHead_LevelPlayer;
using Faction = Vesk::ModelBody_Faction;

// Energy is counted with 1 as a full bar, so a tap adds a hundredth of it.
constexpr float kEnergyPerTap = 0.01f;
constexpr float kTapBump = 0.2f;
constexpr int kSparksPerTap = 10;
constexpr int kSparksPerKill = 1;
constexpr int kSparksPerCapture = 5;
// These two only decide whether the refill buttons are enabled. What a refill costs comes from
// RefillPrice.
constexpr int kStarsForExtraRefill = 3;
constexpr int kStarsForMagicRefill = 6;

/// The faction's skill for one of the three buttons, or none.
template <class Kind>
auto ActiveSkill(size_t index) {
  const Faction& faction = Faction::Body();
  // The outer brackets are needed because a call binds more tightly than the .* operator. The
  // inner pair picks the stored name that belongs to this button.
  return (faction.*Kind::kFindSkill)((faction.*Kind::kActiveNames[index]).Value());
}

/// Found by name: a faction with an empty button has fewer slots than buttons.
template <class Kind>
auto* SlotOf(size_t index) {
  // A reference, not a copy: the pointer returned leads into the level's own slots, and
  // OnClickButtonSkill changes the timer and the counter through it.
  auto& slots = Battle::Body().*Kind::kSlots;
  const std::string& name = (Faction::Body().*Kind::kActiveNames[index]).Value();
  const auto slot = std::ranges::find_if(slots, [&name](const auto& each) { return each.name == name; });
  // Null means that no slot bears the button's name, and both callers check for it.
  return slot == slots.end() ? nullptr : &*slot;
}

void Play(const std::shared_ptr<AudioClip>& clip) {
  if (clip) VeskTools::PlayAudioClip(clip, 1, 0);
}

/// A spark drifts at first and then hurries, to reach the end of the bar as it dies.
void PullSparks(ParticleSystem* sparks, const Widget_SkillEnergy& bar) {
  if (!sparks || sparks->Particles().empty()) return;
  // Bar and particles live in different spaces, so the thumb's place is converted first. It is
  // taken anew on each call because the thumb moves with the energy.
  const Vec2 attractor = sparks->Owner().ToLocal(bar.ProgressBarThumbPosition());
  for (Particle& spark : sparks->Particles()) {
    // The share is that of the life already spent, applied each time to the distance still left.
    // With a quarter of its life gone a spark covers a quarter of the way that remains, and at the
    // end of its life the share is 1, which puts it exactly on the thumb.
    spark.position = Lerp(spark.position, attractor, 1 - spark.remainingLifetime / spark.startLifetime);
  }
}

}  // namespace

// Gathers all that sets one kind of skill apart, mostly as pointers to members, so the templates
// below are written once for both kinds. The entries of kActiveNames and kOnClickSkill follow the
// order of the bar's buttons, and an index means the same button in each.
struct PanelController_LevelUI::ExtraSkills {
  static constexpr auto kWidget = &PanelController_LevelUI::widgetExtraSkillEnergy;
  static constexpr auto kSparks = &PanelController_LevelUI::vfxExtraSkillEnergy;
  static constexpr auto kEnergy = &Side::extraSkillEnergy;
  static constexpr auto kSlots = &Battle::playerExtraSkillSlots;
  static constexpr auto kFindSkill = &Faction::GetExtraSkillByName;
  static constexpr std::array kActiveNames = {&Faction::activeExtraSkill1Name, &Faction::activeExtraSkill2Name,
                                              &Faction::activeExtraSkill3Name};
  static constexpr auto kAchievement = Achievement_Name::UseExtraSkills_All;
  static constexpr std::array kOnClickSkill = {&PanelController_LevelUI::OnClickButtonExtraSkill1,
                                               &PanelController_LevelUI::OnClickButtonExtraSkill2,
                                               &PanelController_LevelUI::OnClickButtonExtraSkill3};
  static constexpr auto kOnClickFill = &PanelController_LevelUI::OnClickButtonFillExtraSkillEnergy;
  static int RefillPrice() { return Battle::Head()->GetCostChargeExtraEnergyStars(); }
};

// Has to offer the same names as ExtraSkills, since the templates accept either of the two.
struct PanelController_LevelUI::MagicSkills {
  static constexpr auto kWidget = &PanelController_LevelUI::widgetMagicSkillEnergy;
  static constexpr auto kSparks = &PanelController_LevelUI::vfxMagicSkillEnergy;
  static constexpr auto kEnergy = &Side::magicSkillEnergy;
  static constexpr auto kSlots = &Battle::playerMagicSkillSlots;
  static constexpr auto kFindSkill = &Faction::GetMagicSkillByName;
  static constexpr std::array kActiveNames = {&Faction::activeMagicSkill1Name, &Faction::activeMagicSkill2Name,
                                              &Faction::activeMagicSkill3Name};
  static constexpr auto kAchievement = Achievement_Name::UseMagicSkills_All;
  static constexpr std::array kOnClickSkill = {&PanelController_LevelUI::OnClickButtonMagicSkill1,
                                               &PanelController_LevelUI::OnClickButtonMagicSkill2,
                                               &PanelController_LevelUI::OnClickButtonMagicSkill3};
  static constexpr auto kOnClickFill = &PanelController_LevelUI::OnClickButtonFillMagicSkillEnergy;
  static int RefillPrice() { return Battle::Head()->GetCostChargeMagicEnergyStars(); }
};

template <class Kind>
void PanelController_LevelUI::BindSkillButtons() {
  Widget_SkillEnergy& bar = *(this->*Kind::kWidget);
  // The index also picks the handler, so the bar may not have more buttons than kOnClickSkill has
  // entries.
  for (size_t index = 0; index < bar.skills.size(); ++index) {
    SetDelegate(bar.skills[index].button, Kind::kOnClickSkill[index]);
  }
  SetDelegate(bar.buttonFill, Kind::kOnClickFill);
}

template <class Kind>
void PanelController_LevelUI::ShowSkills() {
  Widget_SkillEnergy& bar = *(this->*Kind::kWidget);
  for (size_t index = 0; index < bar.skills.size(); ++index) {
    const auto skill = ActiveSkill<Kind>(index);
    // Without a skill the old icon stays in place, but the button is disabled.
    if (skill) SetIcon(bar.skills[index].sprite, skill->IconSpriteName);
    bar.skills[index].button->SetButtonIsEnabled(skill != nullptr);
  }
  bar.buttonFill->SetLabelCaptionText(VeskTools::TryFormat("{0}[Currency_Stars]", Kind::RefillPrice()));
}

template <class Kind>
void PanelController_LevelUI::FeedSkills() {
  Widget_SkillEnergy& bar = *(this->*Kind::kWidget);
  bar.SetProgressBarValue(_level.humanPlayer().*Kind::kEnergy);
  for (size_t index = 0; index < bar.skills.size(); ++index) {
    const auto* slot = SlotOf<Kind>(index);
    // A button without a slot shows 0, the same as a skill that isn't running.
    bar.SetSkillTimer(index, slot ? ToInt(slot->timer) : 0);
  }
}

template <class Kind>
void PanelController_LevelUI::OnClickButtonSkill(size_t index) {
  const auto skill = ActiveSkill<Kind>(index);
  auto* slot = SlotOf<Kind>(index);
  // A button can be tapped before a level is loaded or without a skill behind it, and then nothing
  // is charged or spent.
  if (!_level.IsLoaded() || !skill || !slot) return;
  Widget_SkillEnergy& bar = *(this->*Kind::kWidget);
  // A reference, so both the payment and the small charge further down change the player's own
  // energy.
  float& energy = _level.humanPlayer().*Kind::kEnergy;

  // The comparison is strict: at a price of 0.3, say, an energy of exactly 0.3 isn't enough and
  // counts as an unpaid tap.
  if (const float price = Widget_SkillEnergy::kPrices[index]; energy > price) {
    energy -= price;
    // Adding to the timer lets a repeated cast prolong a running skill: 4 seconds left and a
    // duration of 10 make 14.
    slot->timer += skill->CurrDuration();
    ++slot->counter;
    ReportProgress(Kind::kAchievement, 1);
    return Play(bar.acCast);
  }

  // A tap that cannot be paid for charges the bar a little instead.
  Item_SmartButton& button = *bar.skills[index].button;
  if (ParticleSystem* sparks = this->*Kind::kSparks) {
    // The button's place is converted to the sparks' own space, so they start at the button that
    // was tapped.
    sparks->Emit({.position = sparks->Owner().ToLocal(button.Owner().WorldPosition())}, kSparksPerTap);
  }
  button.clickScale += kTapBump;
  // No upper limit is needed here: this is reached only with an energy no greater than the price,
  // so the tap can lift it just a hundredth above that.
  energy += kEnergyPerTap;
}

template <class Kind>
void PanelController_LevelUI::OnClickButtonFillEnergy() {
  if (!_level.IsLoaded() || _level.HasOutcome()) return;
  // Read once, so the amount spent and the amount added to starsUsed can't differ.
  const int price = Kind::RefillPrice();
  // Paying comes after every other check, so no stars are taken when the refill can't happen, and
  // nothing is filled when the payment fails.
  if (!Vesk::ModelBody_Game::Head()->TrySpend(0, price)) return;
  // Fills the bar to the top whatever it held, so energy that was left isn't added on.
  _level.humanPlayer().*Kind::kEnergy = 1;
  _level.starsUsed += price;
  Play((this->*Kind::kWidget)->acFill);
}

// The buttons are bound to members without parameters, so each of these wrappers supplies the kind
// and the index that its button stands for.
void PanelController_LevelUI::OnClickButtonExtraSkill1() { OnClickButtonSkill<ExtraSkills>(0); }
void PanelController_LevelUI::OnClickButtonExtraSkill2() { OnClickButtonSkill<ExtraSkills>(1); }
void PanelController_LevelUI::OnClickButtonExtraSkill3() { OnClickButtonSkill<ExtraSkills>(2); }
void PanelController_LevelUI::OnClickButtonMagicSkill1() { OnClickButtonSkill<MagicSkills>(0); }
void PanelController_LevelUI::OnClickButtonMagicSkill2() { OnClickButtonSkill<MagicSkills>(1); }
void PanelController_LevelUI::OnClickButtonMagicSkill3() { OnClickButtonSkill<MagicSkills>(2); }
void PanelController_LevelUI::OnClickButtonFillExtraSkillEnergy() { OnClickButtonFillEnergy<ExtraSkills>(); }
void PanelController_LevelUI::OnClickButtonFillMagicSkillEnergy() { OnClickButtonFillEnergy<MagicSkills>(); }

void PanelController_LevelUI::BindSkillButtons() {
  // The angle brackets select the template of the same name; without them this function would call
  // itself.
  BindSkillButtons<ExtraSkills>();
  BindSkillButtons<MagicSkills>();
}

void PanelController_LevelUI::ShowSkills() {
  ShowSkills<ExtraSkills>();
  ShowSkills<MagicSkills>();
}

void PanelController_LevelUI::FeedSkills() {
  FeedSkills<ExtraSkills>();
  FeedSkills<MagicSkills>();
}

void PanelController_LevelUI::OnChangeGameCashStars(Vesk::IModel& /*owner*/, int /*value*/) {
  // The arguments are ignored in favour of the whole balance. With 5 stars, the extra refill is
  // enabled and the magic one isn't.
  const int stars = Vesk::ModelBody_Game::Head()->CashStars();
  widgetExtraSkillEnergy->buttonFill->SetButtonIsEnabled(stars >= kStarsForExtraRefill);
  widgetMagicSkillEnergy->buttonFill->SetButtonIsEnabled(stars >= kStarsForMagicRefill);
}

void PanelController_LevelUI::OnKillUnit(int playerID, Zelt::ModelHead_LevelUnit& unit) {
  if (!_level.IsHuman(playerID) || !vfxExtraSkillEnergy) return;
  // Only for show: the spark starts where the unit was and adds no energy by itself.
  vfxExtraSkillEnergy->Emit({.position = unit.position}, kSparksPerKill);
}

void PanelController_LevelUI::OnGrabBuilding(int playerID, Building& building) {
  // Captures feed the magic bar's sparks and kills those of the extra bar. Other players' captures
  // show nothing.
  if (!_level.IsHuman(playerID) || !vfxMagicSkillEnergy) return;
  vfxMagicSkillEnergy->Emit({.position = building.position}, kSparksPerCapture);
}

void PanelController_LevelUI::OnAfterFrame() {
  // Each stream is pulled towards its own bar. A missing particle system is skipped inside
  // PullSparks, but the bars themselves must exist.
  PullSparks(vfxExtraSkillEnergy, *widgetExtraSkillEnergy);
  PullSparks(vfxMagicSkillEnergy, *widgetMagicSkillEnergy);
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
