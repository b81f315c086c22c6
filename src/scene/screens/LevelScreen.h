// What the briefing and the three result screens share: two ways out, two rewarded videos, and their analytics.
#pragma once

#include <vector>

#include "engine/ModelBody_Level.h"
#include "screens/PanelController.h"
#include "services/IService_Analytics.h"
#include "services/IService_IronSource.h"

namespace Kelvane::Fenwar2::Singleplayer::Level {

class LevelScreen : public PanelController {
 public:
  Handle<ui::Label> labelHeader;
  Handle<ui::Button> buttonPrev, buttonNext;

 protected:
  struct Events {
    Event_Name show, prev, next;
  };

  struct Video {
    const Handle<Item_SmartButton>* button;
    AdPlacement_Name placement;
    Event_Name event;
    Delegate<> grant;  ///< Called at most once.
    bool taken = false;
  };

  LevelScreen(Layout_Name layout, Events events) : _events(events) { ownLayout = layout; }

  void OnLoad() override;
  void OnUnload() override;
  void OnShow(Layout_Name layout, const std::string& args) override;
  void OnAfterShow(const std::string& panelName) override;
  void OnAfterHide(const std::string& panelName) override;

  virtual void OnClickButtonPrev() = 0;
  virtual void OnClickButtonNext() = 0;
  /// The faction, the campaign and the level.
  virtual Vesk::EventData Circumstances() const;

  /// From now on the video's reward is heeded, and its button enabled while it can be watched.
  void Offer(Video video);
  static void ShowVideo(AdPlacement_Name placement);

  static std::string CashText(int coins, int stars);

  Zelt::ModelBody_Level& _level = Zelt::ModelBody_Level::Body();

 private:
  void Send(Event_Name event) const;
  void OnRewardedIronSource(const std::string& rewardName, int amount);
  Routine RewardedVideos();

  Events _events;
  std::vector<Video> _videos;
  RoutineHandle _availability;
};

}  // namespace Kelvane::Fenwar2::Singleplayer::Level
