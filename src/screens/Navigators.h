// The shells of the two menu scenes.
#pragma once

#include "framework/messaging/Signaller.h"
#include "platform/audio/AudioClip.h"
#include "screens/Dialogs.h"
#include "screens/Shell.h"

namespace Kelvane::Fenwar2::Singleplayer {

namespace Game {

/// Around the faction carousel. It offers Play for a started faction, and sells any other.
class PanelController_Navigator final : public MenuShell {
 public:
  Handle<Item_SmartButton> buttonUnlock;
  /// Heard when an accepted offer is paid, or can't be. Optional.
  std::shared_ptr<AudioClip> acPurchase;
  std::shared_ptr<AudioClip> acDenied;
  /// Told why an accepted offer can't be paid, in the player's language: a line for each currency that falls short.
  Multicast<const std::string&> onRefusal;

  PanelController_Navigator();

 protected:
  void OnBind() override;
  void OnUnbind() override;
  void OnChangeFactionLevel(Vesk::IModel& owner, int level) override;
  void OnClickButtonPlay() override;

 private:
  void OnClickButtonUnlock();
  void AnswerUnlockOffer(DialogButton button, Vesk::ModelHead_Faction& faction);
  /// False while a newly centred faction is still to be loaded.
  bool IsCentredFactionLoaded() const;
};

}  // namespace Game

namespace Campaign {

/// A scroll of the campaign map by an offset. It is reserved: nothing dispatches it, and it does nothing itself.
class Signaller_ScrollCampaigns final : public Vesk::Signaller<Signaller_ScrollCampaigns, float> {
 protected:
  void OnDispatch(float /*offset*/) override {}
};

/// Around the campaign map. Next leads to the faction's first campaign, and is shown only in the others.
class PanelController_Navigator final : public MenuShell {
 public:
  PanelController_Navigator();

 protected:
  void OnLoadFaction() override;
  void OnClickButtonPrev() override;
  void OnClickButtonPlay() override;
  void OnClickButtonNext() override;
};

}  // namespace Campaign

}  // namespace Kelvane::Fenwar2::Singleplayer
