// What the shells of the faction scene, the campaign scene and the battle's pause menu share.
#pragma once

#include <memory>

#include "screens/PanelController.h"

namespace Kelvane {
class AudioSource;
namespace Vesk {
class IModel;
class ModelHead_Faction;
class ModelHead_Game;
class ModelHead_Player;
}  // namespace Vesk
}  // namespace Kelvane

namespace Kelvane::Fenwar2 {

/// The panels "Panel_Top" and "Panel_Bottom": the faction with its experience, the wallet, the link state, and the
/// buttons to the common screens. Over a common screen the top stays; a dialog or the credits hide both.
class Shell : public PanelController {
 public:
  Handle<Item_SmartButton> buttonPlayerSettings;
  Handle<Item_SmartButton> buttonFactionSettings;
  Handle<Item_SmartButton> buttonWallet;
  Handle<Item_SmartButton> buttonPrev;
  Handle<Item_SmartButton> buttonBasicSkills;
  Handle<Item_SmartButton> buttonExtraSkills;
  Handle<Item_SmartButton> buttonMagicSkills;
  Handle<Item_SmartButton> buttonPlay;
  Handle<Item_SmartButton> buttonEvents;
  Handle<Item_SmartButton> buttonMessages;
  Handle<Item_SmartButton> buttonAchievements;
  Handle<Item_SmartButton> buttonNext;
  Handle<ui::Label> labelFactionSettings;
  Handle<ui::Label> labelFactionLevel;
  Handle<ui::Label> labelFactionXP;
  Handle<ui::ProgressBar> progressBarFactionXP;

 protected:
  /// Both panels show for `navigatorLayout`, and for `homeLayout` if there is one.
  explicit Shell(Layout_Name navigatorLayout, Layout_Name homeLayout = Layout_Name::Undefine);

  void OnBind() override;
  void OnUnbind() override;
  void OnHide(Layout_Name layout, const std::string& args) override;
  void OnShow(Layout_Name layout, const std::string& args) override;
  virtual bool HidesEntirelyFor(Layout_Name layout) const;

  virtual void OnClickButtonPrev() {}
  virtual void OnClickButtonPlay() {}
  virtual void OnClickButtonNext() {}

  /// Overrides call the base first on loading, and last on unloading.
  virtual void OnLoadPlayer();
  virtual void OnUnloadPlayer();
  virtual void OnLoadFaction();
  virtual void OnChangeFactionLevel(Vesk::IModel& owner, int level);

  /// Each while its host is loaded.
  std::shared_ptr<Vesk::ModelHead_Player> _headPlayer;
  std::shared_ptr<Vesk::ModelHead_Game> _headGame;
  std::shared_ptr<Vesk::ModelHead_Faction> _headFaction;

 private:
  void OnLoadGame();
  void OnUnloadGame();
  void OnUnloadFaction();
  void OnChangeGameCash(Vesk::IModel& owner, int value);
  void ShowWallet();
  void OnChangeFactionExp(Vesk::IModel& owner, int exp);
  void OnChangeFirebaseUserState();

  Layout_Name _homeLayout;
};

/// The shell of a menu scene: it also plays the faction's music, and applies the player's volumes.
class MenuShell : public Shell {
 public:
  /// Found on the shell's own object. Optional.
  Handle<AudioSource> audioSourceMusic;

 protected:
  using Shell::Shell;

  void OnLoad() override;
  void OnLoadPlayer() override;
  void OnUnloadPlayer() override;
  void OnLoadFaction() override;

 private:
  void OnChangeSoundVolume(Vesk::IModel& owner, float volume);
  void OnChangeMusicVolume(Vesk::IModel& owner, float volume);
};

}  // namespace Kelvane::Fenwar2
