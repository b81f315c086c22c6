/*
 * Turns the end of a battle into payment and then show. The multicast handed to the constructor
 * calls OnOutcome, which asks for the layout and has the derived class settle: its Settle pays
 * through Reward and OfferBonus, and Reward also queues the labels in `_lines`. Once the layout is
 * up, OnAfterShow starts Animations, which only reveals that queue and moves no money, so it may
 * be stopped or replayed freely. Videos pay later, through the grant that OfferBonus wraps.
 */
#include "scene/screens/ResultScreen.h"

#include "framework/lifecycle/Manager_Scenes.h"
#include "framework/util/VeskPalette.h"
#include "framework/util/VeskTools.h"
#include "model/Commands.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Game.h"
#include "platform/core/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TextTable.h"
#include "platform/ui/Tween.h"
#include "screens/Scene_Name.h"
#include "screens/Widgets.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

constexpr int kTrophyParticles = 30;
constexpr int kLineParticles = 60;
constexpr float kLineBurstRadius = 120;
constexpr float kFlightSeconds = 0.25f;

constexpr std::string_view kCoinsLine = "{0}: +{1}[Currency_Coins]";
constexpr std::string_view kStarsLine = "{0}: +{1}[Currency_Stars]";
constexpr std::string_view kCoinsCaption = "{0}\n+{1}[Currency_Coins]";
constexpr std::string_view kStarsCaption = "{0}\n+{1}[Currency_Stars]";

std::string Amount(std::string_view format, std::string_view key, int amount) {
  return VeskTools::TryFormat(format, ui::Localize(key), amount);
}

// Restart makes a tween play again on a widget that has been revealed before, as the total is
// after each bonus. A widget without a tween just takes the colour.
void Present(ui::Widget& widget, Color color) {
  widget.color = color;
  if (auto* tween = widget.Owner().Get<ui::Tween>()) {
    tween->SetEnabled(true);
    tween->Restart();
  }
}

Routine Flight(Handle<Object> piece, Handle<Object> target) {
  const Vec3 start = piece->WorldPosition();
  for (float time = 0; time < kFlightSeconds; time += Clock::DeltaTime()) {
    // The target's position is read in each frame, so the piece still arrives if the target moves
    // meanwhile. The last step falls just short of it: at 30 frames a second there are eight
    // steps, the last at 0.233 of 0.25 seconds.
    piece->SetWorldPosition(Lerp(start, target->WorldPosition(), Eased(Ease::InOut, time / kFlightSeconds)));
    co_await NextFrame{};
  }
  piece->SetActive(false);
}

}  // namespace

void ResultScreen::OnLoad() {
  LevelScreen::OnLoad();
  _outcome += {this, &ResultScreen::OnOutcome};
}

void ResultScreen::OnUnload() {
  // The multicast belongs to the level's model and not to this screen, so the delegate has to be
  // taken out again before the screen goes.
  _outcome -= {this, &ResultScreen::OnOutcome};
  LevelScreen::OnUnload();
}

// A dialog opened just as the battle ended returns to the battle, where nothing is left to do.
void ResultScreen::OnFrame() {
  auto& layouts = Manager_Layouts::Instance();
  // An undefined next layout means that no switch is running, so a switch under way is left to
  // finish first.
  const bool restsOnBattle =
      layouts.CurrLayout() == Layout_Name::Singleplayer_Level_Battle && layouts.NextLayout() == Layout_Name::Undefine;
  if (_isSettled && restsOnBattle) layouts.Show(ownLayout);
}

void ResultScreen::OnAfterShow(const std::string& panelName) {
  LevelScreen::OnAfterShow(panelName);
  // Without this, a second showing could leave two reveals running over the same labels.
  _reveal.Stop();
  _reveal = StartRoutine(Animations());
}

void ResultScreen::OnAfterHide(const std::string& panelName) {
  LevelScreen::OnAfterHide(panelName);
  _reveal.Stop();
}

void ResultScreen::OnClickButtonPrev() {
  // A victory or a skip has already made another level the current one.
  Vesk::ModelBody_Campaign::Body().currentLevelName.SetValue(_level.HostName());
  Vesk::Manager_Scenes::Instance().LoadScene(kSceneLevel);
}

void ResultScreen::OnClickButtonNext() { Vesk::Manager_Scenes::Instance().LoadScene(kSceneCampaign); }

Vesk::EventData ResultScreen::Circumstances() const {
  Vesk::EventData data = LevelScreen::Circumstances();
  // A time that converts to 0 is reported as 1.
  data.push_back({"LevelTime", std::max(1, ToInt(_level.Time))});
  return data;
}

void ResultScreen::OnOutcome() {
  Manager_Layouts::Instance().Show(ownLayout);
  // The exchange yields the old flag, so just the first outcome settles and pays. Another one
  // merely shows the screen again.
  if (!std::exchange(_isSettled, true)) Settle();
}

void ResultScreen::CountOutcome(VeskFieldInt& count, std::string_view firstMessage, std::string_view secondMessage) {
  // The count is raised before it is compared: from 0 it becomes 1 and requests the first message,
  // from 1 the second, and from 2 on none.
  count.IncValue(1);
  if (count.Value() == 1) Vesk::ModelBody_Game::Body().RequestMessage(firstMessage);
  if (count.Value() == 2) Vesk::ModelBody_Game::Body().RequestMessage(secondMessage);
}

void ResultScreen::Reward(std::string_view key, Cash cash, ui::Label* coinsLine, ui::Label* starsLine) {
  const auto prepare = [&](ui::Label* line, std::string_view format, int amount) {
    // A missing label or an amount of zero only drops the line; Pay below still gets the whole
    // sum. The order of the calls is the order of the reveal, coins before stars.
    if (!line || amount <= 0) return;
    line->SetText(Amount(format, key, amount));
    _lines.emplace_back(line);
  };
  prepare(coinsLine, kCoinsLine, cash.coins);
  prepare(starsLine, kStarsLine, cash.stars);
  Pay(cash);
}

void ResultScreen::Pay(Cash cash) {
  if (cash.coins > 0) Command_AddCash::Instance().Execute(Command_AddCash::kCoins, cash.coins);
  if (cash.stars > 0) Command_AddCash::Instance().Execute(Command_AddCash::kStars, cash.stars);
  // The sum runs over all payments of this screen: 100 coins for the result, 20 for the time and
  // 100 from a video make a total of 220.
  _paid.coins += cash.coins;
  _paid.stars += cash.stars;
  SetText(labelTotal, CashText(_paid.coins, _paid.stars));
}

void ResultScreen::OfferBonus(Video video, std::string_view captionKey, Cash bonus) {
  if (Item_SmartButton* button = *video.button) {
    if (bonus.coins > 0) button->SetLabelCaptionText(Amount(kCoinsCaption, captionKey, bonus.coins));
    if (bonus.stars > 0) button->SetLabelCaptionText(Amount(kStarsCaption, captionKey, bonus.stars));
  }
  // The capture copies the old grant before the assignment replaces it. Offers without a grant of
  // their own leave `then` empty, so this relies on an empty delegate being callable.
  video.grant = {this, [this, bonus, then = video.grant] {
                   PayBonus(bonus);
                   then();
                 }};
  Offer(std::move(video));
}

void ResultScreen::PayBonus(Cash bonus) {
  const auto show = [this](ui::Label* line, std::string_view format, int amount) {
    if (amount <= 0) return;
    SetText(line, Amount(format, "String_Common_AdBonus", amount));
    PlayLabel(line);
    PlayLabel(labelTotal);
  };
  show(labelAdBonusCoins, kCoinsLine, bonus.coins);
  show(labelAdBonusStars, kStarsLine, bonus.stars);
  // The total's text changes only here, after its tween was restarted, but within the same call,
  // so the old sum isn't drawn in between.
  Pay(bonus);
}

Routine ResultScreen::Animations() {
  co_await Seconds{kLineSeconds};
  co_await RevealTrophies();
  // With two lines, they appear at 0 and 0.5 seconds after the trophies and the total at 1. With
  // none, the total follows the trophies at once.
  for (size_t line = 0; line < _lines.size(); ++line) {
    PlayLabel(_lines[line]);
    co_await Seconds{kLineSeconds};
  }
  PlayLabel(labelTotal);
}

void ResultScreen::PlayLabel(ui::Label* label) {
  if (!label) return;
  // The label is activated before its grid is laid out, so that it gets a place there. It must
  // have a parent, though the parent needs no grid.
  label->Owner().SetActive(true);
  vfxFirework->shape.radius = kLineBurstRadius;
  Celebrate(Owner().WorldPosition(), kLineParticles);
  if (auto* grid = label->Owner().Parent()->Get<ui::Grid>()) grid->Reposition();
  Present(*label, VeskPalette::White);
}

void ResultScreen::PlayTrophy(ui::Widget& trophy, Color color) {
  Celebrate(trophy.Owner().WorldPosition(), kTrophyParticles);
  Present(trophy, color);
}

void ResultScreen::Fly(ui::Widget& piece, ui::Widget& trophy) {
  // Without its anchors it is free to move.
  piece.SetSize(piece.Size());
  // The flight isn't awaited. Its 0.25 seconds fit into the pause of 0.33 that follows each
  // trophy.
  StartRoutine(Flight(piece.Owner(), trophy.Owner()));
}

void ResultScreen::Celebrate(Vec3 place, int particles) {
  sfxAddStar->Play();
  // The emitter takes positions in its own space, hence the conversion from world space.
  vfxFirework->Emit({.position = vfxFirework->Owner().ToLocal(place)}, particles);
}

void UnwonScreen::OnLoad() {
  ResultScreen::OnLoad();
  SetDelegate(buttonAdBonusRefundStars, &UnwonScreen::OnClickButtonAdBonusRefundStars);
  SetDelegate(buttonAdBonusSkipLevel, &UnwonScreen::OnClickButtonAdBonusSkipLevel);
}

void UnwonScreen::OfferConsolations(int coins) {
  const bool isNothingToRefund = _level.starsUsed < 1;
  OfferBonus({&buttonAdBonusRefundStars, _refund.placement, _refund.event, {}, isNothingToRefund},
             "String_Common_AdBonusRefundStars", {.stars = _level.starsUsed});
  // SkipLevel is the wrapped grant, so it runs after the coins are paid.
  OfferBonus({&buttonAdBonusSkipLevel, _skip.placement, _skip.event, {this, &UnwonScreen::SkipLevel}},
             "String_Common_AdBonusSkipLevel", {.coins = coins});
}

// Opens the neighbours as a victory would, but leaves this level unwon.
void UnwonScreen::SkipLevel() {
  // The level may be gone by the time the video ends. The coins are paid even then.
  if (!_level.IsLoaded()) return;
  // Raises the state only, so a level that was won earlier keeps its stars.
  _level.Head()->state.MaxValue(Vesk::Progress::kOpened);
  Vesk::ModelBody_Campaign::Body().UpdateLevelsProgress();
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
