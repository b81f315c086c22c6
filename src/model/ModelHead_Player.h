// A player's record: the settings, and room for the identities of the linked accounts.
#pragma once

#include "framework/render/ScreenScale.h"
#include "model/Common.h"

namespace Kelvane::Vesk {

class ModelHead_Player final : public ScoredHead<ModelHead_Player> {
 public:
  using ScreenScale = Vesk::ScreenScale;

  /// From 0 to 1.
  VeskFieldFloat musicVolume;
  VeskFieldFloat soundVolume;
  /// A ScreenScale.
  VeskFieldInt screenScale;

  // Reserved: nothing reads or writes these yet.
  VeskFieldString firebaseUserId, firebaseUserDisplayName, firebaseUserEmail, firebaseUserPhotoUrl;
  VeskFieldString facebookUserId, facebookUserDisplayName, facebookUserEmail, facebookUserPhotoUrl;
  VeskFieldString googleUserId, googleUserDisplayName, googleUserEmail, googleUserPhotoUrl;
  VeskFieldString playGamesUserId, playGamesUserDisplayName, playGamesUserEmail, playGamesUserPhotoUrl;
  VeskFieldString gameCenterUserId, gameCenterUserDisplayName, gameCenterUserEmail, gameCenterUserPhotoUrl;
  VeskFieldInt firebaseUserLinkedWithEmail, firebaseUserLinkedWithFacebook, firebaseUserLinkedWithGoogle,
      firebaseUserLinkedWithPlayGames, firebaseUserLinkedWithGameCenter;

 protected:
  void OnLoad(IModelHost* parent, const Json& node) override;

 private:
  void OpenAccount(const std::string& provider, VeskFieldString& id, VeskFieldString& displayName,
                   VeskFieldString& email, VeskFieldString& photoUrl);
};

}  // namespace Kelvane::Vesk
