/*
 * Reports what happens on a level screen to analytics, and turns watched videos into rewards. A
 * derived screen registers its videos with Offer; ShowVideo starts one, and OnRewardedIronSource
 * finds it again by the name of its placement. Between OnAfterShow and OnAfterHide a routine keeps
 * the video buttons up to date.
 */
#include "scene/screens/LevelScreen.h"

#include "framework/util/VeskTools.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {
namespace {

using Adverts = Vesk::IService_IronSource;

constexpr float kAvailabilitySeconds = 0.5f;

template <class Host>
std::string HeadName() {
  // Without a head the name is empty, so an event can be sent before anything is selected.
  return Host::Head() ? Host::Head()->Name() : "";
}

}  // namespace

void LevelScreen::OnLoad() {
  PanelController::OnLoad();
  const auto bind = [this](const Handle<ui::Button>& button, Event_Name event, void (LevelScreen::*leave)()) {
    Fenwar2::SetDelegate(button, {this, [this, event, leave] {
                                    // The event goes out first, because leaving can load another
                                    // scene.
                                    Send(event);
                                    (this->*leave)();
                                  }});
  };
  bind(buttonPrev, _events.prev, &LevelScreen::OnClickButtonPrev);
  bind(buttonNext, _events.next, &LevelScreen::OnClickButtonNext);
  BindLayouts();
  Adverts::Instance().onRewarded += {this, &LevelScreen::OnRewardedIronSource};
}

void LevelScreen::OnUnload() {
  Adverts::Instance().onRewarded -= {this, &LevelScreen::OnRewardedIronSource};
  UnbindLayouts();
  PanelController::OnUnload();
}

void LevelScreen::OnShow(Layout_Name layout, const std::string& args) {
  if (layout == ownLayout) Send(_events.show);
  PanelController::OnShow(layout, args);
}

void LevelScreen::OnAfterShow(const std::string& panelName) {
  PanelController::OnAfterShow(panelName);
  // Ends the earlier routine first, so that two shows in a row do not leave two of them running.
  _availability.Stop();
  _availability = StartRoutine(RewardedVideos());
}

void LevelScreen::OnAfterHide(const std::string& panelName) {
  PanelController::OnAfterHide(panelName);
  _availability.Stop();
}

Vesk::EventData LevelScreen::Circumstances() const {
  return {{"Faction", HeadName<Vesk::ModelBody_Faction>()},
          {"Campaign", HeadName<Vesk::ModelBody_Campaign>()},
          {"Level", HeadName<Zelt::ModelBody_Level>()}};
}

void LevelScreen::Offer(Video video) { _videos.push_back(std::move(video)); }

void LevelScreen::ShowVideo(AdPlacement_Name placement) {
  Adverts::Instance().Show(Adverts::AdType::RewardedVideo, EnumName(placement));
}

std::string LevelScreen::CashText(int coins, int stars) {
  return VeskTools::TryFormat("+{0}[Currency_Coins] + {1}[Currency_Stars]", coins, stars);
}

void LevelScreen::Send(Event_Name event) const {
  Vesk::IService_Analytics::Instance().CustomEvent(event, Circumstances());
}

void LevelScreen::OnRewardedIronSource(const std::string& rewardName, int amount) {
  for (Video& video : _videos) {
    if (rewardName != EnumName(video.placement) || amount <= 0) continue;
    Send(video.event);
    // The video is marked as taken before the grant runs, so a second reward sends its event but
    // grants nothing. A grant must not call Offer: growing the vector would invalidate the loop
    // over it.
    if (!std::exchange(video.taken, true)) video.grant();
  }
}

Routine LevelScreen::RewardedVideos() {
  // Has no end of its own and runs until _availability is stopped.
  while (true) {
    for (const Video& video : _videos) {
      // Reads the handle through its address each time, so a button bound after the call to Offer
      // is found as well.
      const Handle<Item_SmartButton>& button = *video.button;
      if (button) button->SetButtonIsEnabled(Adverts::Instance().IsRewardedVideoAvailable() && !video.taken);
    }
    co_await Seconds{kAvailabilitySeconds};
  }
}

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
