/*
 * Drives the Facebook client through login, profile and friends, and turns its replies into the
 * facade's flags, texts and events. Init comes first; its completion and that of Authenticate both
 * lead to FollowLogin, which takes the login state from the client and, if there is a user,
 * requests the profile. Friends are loaded only on request and only while _isAuthed is set. Graph
 * replies pass HasFailed before they are parsed, so a failed one leaves the stored values alone.
 */
#include "services/Service_Facebook.h"

#include <fmt/core.h>

#include "framework/util/VeskDebug.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/sdk/WireJson.h"
#include "services/IService_Localization.h"
#include "services/ModelFoot_Friend.h"

namespace Kelvane::Vesk {
namespace {

using Result = sdk::FacebookClient::Result;
using ResultHandler = Delegate<const Result&>;

// Callers of the text getters must compare with kNullText: a missing value never reaches them as
// an empty text.
std::string OrNull(const std::string& text) { return text.empty() ? kNullText : text; }

/// Logs what went wrong after `errorPrefix`, and returns whether anything did.
bool HasFailed(const Result& result, std::string_view errorPrefix) {
  // An empty reply counts as a failure even without an error, and is logged as "empty result". An
  // error text takes precedence over "cancelled".
  if (result.error.empty() && !result.isCancelled && !result.raw.empty()) return false;
  const std::string_view otherReason = result.isCancelled ? "cancelled" : "empty result";
  VeskDebug::LogWarning(fmt::format("{}{}", errorPrefix, result.error.empty() ? otherReason : result.error));
  return true;
}

// A whole number has no text of its own, so it is dumped: an id sent as 42 becomes "42".
std::string AsText(const sdk::WireJson& value) { return value.As<std::int64_t>() ? value.Dump() : value.Text(); }

void OnHideGame(bool isGameShown) { Clock::timeScale = isGameShown ? 1.0f : 0.0f; }

}  // namespace

std::string Service_Facebook::UserId() const { return OrNull(_client.CurrentUser().value_or(sdk::ProviderUser()).id); }
std::string Service_Facebook::UserDisplayName() const { return OrNull(_displayName); }
std::string Service_Facebook::UserEmail() const { return OrNull(_email); }
std::string Service_Facebook::UserPhotoUrl() const { return OrNull(_photoUrl); }

std::string Service_Facebook::AccessToken() const {
  return OrNull(_client.CurrentUser().value_or(sdk::ProviderUser()).token);
}

// An empty id gives an empty address too, since the search finds nothing in it. A slash is
// escaped, so "a/b" stays one segment, "a%2Fb".
std::string Service_Facebook::PictureUrlOf(const std::string& userId) const {
  // Escaping leaves dots alone, and a segment of dots would climb out of the path.
  if (userId.find_first_not_of('.') == std::string::npos) return {};
  return fmt::format("{}/{}/picture", _client.GraphAddress(), Text::PercentEncode(userId));
}

void Service_Facebook::Init(const std::string& appId, const std::string& clientToken) {
  if (RefusesInit("Service_Facebook::Initialize")) return;
  if (_client.IsInitialized()) return OnInitialized();
  // Set before the call: should the client answer within Init, OnInitialized clears the flag, and
  // setting it afterwards would leave it stuck.
  _isInitStarted = true;
  _client.Init(appId, clientToken, Delegate<>(this, &Service_Facebook::OnInitialized), OnHideGame);
}

void Service_Facebook::OnInitialized() {
  _isInitStarted = false;
  // If the client failed to start, both flags are now false, so RefusesInit lets Init be tried
  // again.
  _isInited = _client.IsInitialized();
  if (_isInited) _client.ActivateApp();
  OnChangeInitState();
  if (_client.CurrentUser()) FollowLogin();
}

void Service_Facebook::Authenticate() {
  // The same three conditions as in RefusesSignIn, but logged as one warning that shows all the
  // flags.
  if (!_isInited || _isAuthed || _isAuthInProgress) {
    return VeskDebug::LogWarning(
        Format("Service_Facebook::Authenticate IsInitialized:{0} IsAuthed:{1} IsAuthenticationProcess:{2}", _isInited,
               _isAuthed, _isAuthInProgress));
  }
  _isAuthInProgress = true;
  _client.LogIn({"public_profile", "email"}, ResultHandler(this, &Service_Facebook::OnAuthenticated));
}

void Service_Facebook::OnAuthenticated(const Result& result) {
  _isAuthInProgress = false;
  // The answer is ignored on purpose of control flow: FollowLogin asks the client for its user, so
  // even a cancelled login ends with the true state and an event.
  HasFailed(result, "Service_Facebook::LogInWithReadPermissions error ");
  FollowLogin();
}

void Service_Facebook::FollowLogin() {
  _isAuthed = _client.CurrentUser().has_value();
  // Raised before the profile is requested, so handlers that need the name or email should wait
  // for OnChangeUserState.
  OnChangeAuthState();
  if (_isAuthed) GetUserInfo();
}

void Service_Facebook::GetUserInfo() {
  _client.GetFromGraph("/me?fields=id,name,email,picture.type(large)",
                       ResultHandler(this, &Service_Facebook::OnUserInfo));
}

void Service_Facebook::OnUserInfo(const Result& result) {
  if (HasFailed(result, "Service_Facebook::GetUserData error ")) return;
  const auto profile = sdk::WireJson::ParseOrNull(result.raw);
  // A field missing from the reply, such as an email, leaves its member as it was.
  for (const auto& [key, field] : {std::pair{"id", &_id}, {"name", &_displayName}, {"email", &_email}}) {
    if (!profile[key].IsNull()) *field = AsText(profile[key]);
  }
  // Must follow the loop, which may just have changed _id.
  _photoUrl = PictureUrlOf(_id);
  OnChangeUserState();
}

void Service_Facebook::LoadFriends() {
  if (!_isAuthed) return VeskDebug::LogWarning("Service_Facebook::FriendsGetList IsAuthed:false");
  _client.GetFromGraph("/me?fields=friends", ResultHandler(this, &Service_Facebook::OnFriends));
}

void Service_Facebook::OnFriends(const Result& result) {
  if (HasFailed(result, "Service_Facebook::FriendsGetList result.Error:")) return;
  const auto reply = sdk::WireJson::ParseOrNull(result.raw);
  // A reply without friends keeps the old list and raises nothing, which is why the table is
  // cleared only after this check.
  if (!reply["friends"].IsObject()) return;
  // Drops only the table's share of each record; a list obtained earlier from Friends() keeps its
  // records alive.
  _friends.clear();
  for (const sdk::WireJson& entry : reply["friends"]["data"].Elements()) {
    const std::string id = AsText(entry["id"]);
    _friends.Add(id, std::make_shared<ModelFoot_Friend>(id, AsText(entry["name"])));
  }
  _onChangedFriendList();
}

void Service_Facebook::FriendsInvite() {
  if (!_isAuthed) return VeskDebug::LogWarning("Service_Facebook::FriendsInvite IsAuthed:false");
  const IService_Localization& texts = IService_Localization::Instance();
  _client.SendAppRequest({.title = texts.Get("Message_Header_InviteToGame"),
                          .message = texts.Get("Message_Description_InviteToGame"),
                          .recipientFilter = "app_non_users"},
                         [](const Result& result) {
                           // The reply is only logged, so the handler needs no access to the
                           // service and changes no state.
                           if (!HasFailed(result, "Service_Facebook::FriendsInvite error ")) VeskDebug::Log(result.raw);
                         });
}

}  // namespace Kelvane::Vesk
