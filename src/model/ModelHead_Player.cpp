/*
 * Opens the player's fields by name, each with a starting value; the settings also pass the loaded
 * node, while the account fields pass only a name and a default.
 */
#include "model/ModelHead_Player.h"

namespace Kelvane::Vesk {

void ModelHead_Player::OnLoad(IModelHost* parent, const Json& node) {
  ScoredHead::OnLoad(parent, node);
  OpenField(musicVolume, "MusicVolume", 1.0f, node);
  OpenField(soundVolume, "SoundVolume", 1.0f, node);
  OpenField(screenScale, "ScreenScale", static_cast<int>(ScreenScale::Large), node);

  OpenAccount("Firebase", firebaseUserId, firebaseUserDisplayName, firebaseUserEmail, firebaseUserPhotoUrl);
  OpenAccount("Facebook", facebookUserId, facebookUserDisplayName, facebookUserEmail, facebookUserPhotoUrl);
  OpenAccount("Google", googleUserId, googleUserDisplayName, googleUserEmail, googleUserPhotoUrl);
  OpenAccount("PlayGames", playGamesUserId, playGamesUserDisplayName, playGamesUserEmail, playGamesUserPhotoUrl);
  OpenAccount("GameCenter", gameCenterUserId, gameCenterUserDisplayName, gameCenterUserEmail, gameCenterUserPhotoUrl);
  // Email has a flag here but no account fields above, and Firebase the reverse, so the flags
  // can't simply move into OpenAccount.
  OpenField(firebaseUserLinkedWithEmail, "FirebaseUserLinkedWithEmail", 0);
  OpenField(firebaseUserLinkedWithFacebook, "FirebaseUserLinkedWithFacebook", 0);
  OpenField(firebaseUserLinkedWithGoogle, "FirebaseUserLinkedWithGoogle", 0);
  OpenField(firebaseUserLinkedWithPlayGames, "FirebaseUserLinkedWithPlayGames", 0);
  OpenField(firebaseUserLinkedWithGameCenter, "FirebaseUserLinkedWithGameCenter", 0);
}

// The provider is the prefix of all four names, so "Google" opens "GoogleUserId" and its siblings.
// The four references share one type, so swapped arguments would still compile.
void ModelHead_Player::OpenAccount(const std::string& provider, VeskFieldString& id, VeskFieldString& displayName,
                                   VeskFieldString& email, VeskFieldString& photoUrl) {
  OpenField(id, provider + "UserId", "");
  OpenField(displayName, provider + "UserDisplayName", "");
  OpenField(email, provider + "UserEmail", "");
  OpenField(photoUrl, provider + "UserPhotoUrl", "");
}

}  // namespace Kelvane::Vesk
