// The three screens that list the player's friends at a social service, and their rows.
#pragma once

#include "framework/lifecycle/Item.h"
#include "screens/ListScreen.h"
#include "services/IService_AppleGameCenter.h"
#include "services/IService_Facebook.h"
#include "services/IService_GooglePlayGames.h"
#include "services/ModelFoot_Friend.h"

namespace Kelvane::Fenwar2 {

class Item_Friend : public Vesk::ItemFoot<Vesk::ModelFoot_Friend> {
 public:
  Handle<ui::Label> labelHeader;
  Handle<ui::Label> labelDescription;
  Handle<ui::SpriteWidget> spriteIcon;
  Handle<ui::Button> buttonInvite;
  Handle<ui::Button> buttonRemove;
  Multicast<Vesk::ModelFoot_Friend&> onClickButtonInvite;
  Multicast<Vesk::ModelFoot_Friend&> onClickButtonRemove;

  void OnClickButtonInvite() { onClickButtonInvite(*_model); }
  void OnClickButtonRemove() { onClickButtonRemove(*_model); }
  void SetIconTexture(const std::shared_ptr<Texture>& texture);
  /// Downloads the friend's picture and shows it. A failure is logged, and leaves the icon as it is.
  Routine LoadUserPicture();

 protected:
  void OnLoad() override;
  void OnUnload() override;
  /// Empty for a service that has no pictures.
  virtual std::string PictureUrl() const { return {}; }

 private:
  std::shared_ptr<Texture> _picture;
};

class Item_FacebookFriend final : public Item_Friend {
  std::string PictureUrl() const override;
};

class Item_GooglePlayGamesFriend final : public Item_Friend {};

class Item_AppleGameCenterFriend final : public Item_Friend {};

/// Empty until its service tells that the list has changed.
class FriendsScreen : public ListScreen {
 protected:
  FriendsScreen(Layout_Name layout, Vesk::SocialFacade& service) : ListScreen(layout), _service(service) {}

  void OnBind() override;
  void OnUnbind() override;
  ListEntries Entries() override { return EntriesOf<Item_Friend>(_service.Friends()); }
  float ScrollBarReading(float y, int itemSize) const override;

 private:
  void OnChangeFriendList() { Rebuild(); }

  Vesk::SocialFacade& _service;
};

class PanelController_FacebookFriends final : public FriendsScreen {
 public:
  PanelController_FacebookFriends()
      : FriendsScreen(Layout_Name::Common_FacebookFriends, Vesk::IService_Facebook::Instance()) {}
};

class PanelController_GooglePlayGamesFriends final : public FriendsScreen {
 public:
  PanelController_GooglePlayGamesFriends()
      : FriendsScreen(Layout_Name::Common_GooglePlayGamesFriends, Vesk::IService_GooglePlayGames::Instance()) {}
};

class PanelController_AppleGameCenterFriends final : public FriendsScreen {
 public:
  PanelController_AppleGameCenterFriends()
      : FriendsScreen(Layout_Name::Common_AppleGameCenterFriends, Vesk::IService_AppleGameCenter::Instance()) {}
};

}  // namespace Kelvane::Fenwar2
