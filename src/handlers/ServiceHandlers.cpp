/*
 * Starts the outside services and ties their sign-ins to the cloud account. Each handler runs
 * Initer, which looks once a frame for a raised NeedInit and calls InitService when the service is
 * idle and any settings it needs are loaded. The Firebase handler runs two more loops beside it,
 * one of which signs in anonymously, and listens for changes of the four providers' sign-in state
 * to link them. The flags are the only way in: callers raise them, and the loops act on them in a
 * later pass.
 */
#include "handlers/ServiceHandlers.h"

#include "model/ModelBody_Game.h"
#include "model/ModelRoot_Application.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/sdk/Clients.h"
#include "services/IService_AppleGameCenter.h"
#include "services/IService_Facebook.h"
#include "services/IService_Firebase.h"
#include "services/IService_Fyber.h"
#include "services/IService_GooglePlayGames.h"
#include "services/IService_GoogleSignIn.h"
#include "services/IService_IronSource.h"

namespace Kelvane::Fenwar2 {
namespace {

using namespace Vesk;
using Provider = IService_Firebase::Provider;

constexpr float kReachabilitySeconds = 5;
// An automatic link never takes the player to another account.
constexpr bool kSwitchIfPossible = false;

ModelRoot_Application& Settings() { return ModelRoot_Application::Body(); }

IService_Firebase& Cloud() { return IService_Firebase::Instance(); }

// Both sides must be signed in and the provider not linked yet. The events below also come when a
// sign-in ends, and may repeat; this test keeps those from starting a link.
bool CanLink(const AccountFacade& service, Provider provider) {
  return service.IsAuthed() && Cloud().IsAuthed() && !Cloud().IsLinkedWith(provider);
}

}  // namespace

Routine ServiceStarter::Initer() {
  while (true) {
    NeedDeinit = false;
    // The request is cleared only when a start is made. While the settings are missing, the
    // service is null, or a start is under way or done, it stays raised and is tested again next
    // frame.
    if (NeedInit && (!NeedsSettings() || Settings().IsLoaded())) {
      if (const ServiceFacade* service = Service(); service && !service->IsInited() && !service->IsInitStarted()) {
        InitService();
        NeedInit = false;
      }
    }
    co_await NextFrame{};
  }
}

// The strings are taken by value because the routine outlives the call that starts it: a reference
// to a caller's temporary would dangle after the first wait.
Routine UpdateServiceReachability(std::string url, std::string operation) {
  const WebRequest request({.url = url, .timeoutSeconds = kReachabilitySeconds});
  co_await Until{[&request] { return request.IsDone(); }};
  const HttpResponse& response = request.Response();
  if (response.IsNetworkError()) {
    Log::Warning("{}", response.ErrorText());
  } else {
    // With the operation "ping", a 404 whose text is "Not Found" logs "ping 404 Not Found". A
    // success puts no space after the status, and a network error logs its text alone, without the
    // operation.
    Log::Warning("{} {}{}{}", operation, response.status, response.IsSuccess() ? "" : " ", response.ErrorText());
  }
}

ServiceFacade* ServiceHandler_Facebook::Service() const { return &IService_Facebook::Instance(); }

// Reads the settings without a check of its own. Initer calls it only once they are loaded,
// because this handler leaves NeedsSettings true.
void ServiceHandler_Facebook::InitService() {
  IService_Facebook::Instance().Init(Settings().FacebookAppId, Settings().FacebookClientToken);
}

ServiceFacade* ServiceHandler_GoogleSignIn::Service() const { return &IService_GoogleSignIn::Instance(); }

void ServiceHandler_GoogleSignIn::InitService() {
  IService_GoogleSignIn::Instance().Init(Settings().GoogleWebClientId);
}

ServiceFacade* ServiceHandler_GooglePlayGames::Service() const { return &IService_GooglePlayGames::Instance(); }

// Takes no keys, so NeedsSettings is false and the start needn't wait for the application's data.
void ServiceHandler_GooglePlayGames::InitService() { IService_GooglePlayGames::Instance().Init(); }

ServiceFacade* ServiceHandler_AppleGameCenter::Service() const { return &IService_AppleGameCenter::Instance(); }

void ServiceHandler_AppleGameCenter::InitService() { IService_AppleGameCenter::Instance().Init(); }

ServiceFacade* ServiceHandler_Fyber::Service() const { return &IService_Fyber::Instance(); }

void ServiceHandler_Fyber::InitService() {
  IService_Fyber::Instance().Init(Settings().FyberAppID, Settings().FyberSecurityToken);
}

ServiceFacade* ServiceHandler_IronSource::Service() const { return &IService_IronSource::Instance(); }

void ServiceHandler_IronSource::InitService() {
  IService_IronSource::Instance().Init(Settings().IronSourceAppKey, true, true, true, true);
}

void ServiceHandler_IronSource::OnPause(bool paused) { sdk::Clients::Ads().OnApplicationPause(paused); }

ServiceFacade* ServiceHandler_Firebase::Service() const { return &Cloud(); }

void ServiceHandler_Firebase::InitService() { Cloud().Init(Settings().FirebaseDatabaseUrl); }

// The base call starts Initer; without it the service would never be started. The inherited
// OnUnload stops all three routines together.
void ServiceHandler_Firebase::OnLoad() {
  ServiceHandler::OnLoad();
  StartRoutine(Auther());
  StartRoutine(Linker());
}

// Each subscription needs its counterpart in OnUnbind, or the provider would go on calling a
// handler that is no longer bound.
void ServiceHandler_Firebase::OnBind() {
  using Self = ServiceHandler_Firebase;
  IService_Facebook::Instance().OnChangeAuthState += {this, &Self::OnChangeFacebookAuthState};
  IService_GoogleSignIn::Instance().OnChangeAuthState += {this, &Self::OnChangeGoogleAuthState};
  IService_GooglePlayGames::Instance().OnChangeAuthState += {this, &Self::OnChangeGooglePlayAuthState};
  IService_AppleGameCenter::Instance().OnChangeAuthState += {this, &Self::OnChangeAppleGameCenterAuthState};
}

void ServiceHandler_Firebase::OnUnbind() {
  using Self = ServiceHandler_Firebase;
  IService_Facebook::Instance().OnChangeAuthState -= {this, &Self::OnChangeFacebookAuthState};
  IService_GoogleSignIn::Instance().OnChangeAuthState -= {this, &Self::OnChangeGoogleAuthState};
  IService_GooglePlayGames::Instance().OnChangeAuthState -= {this, &Self::OnChangeGooglePlayAuthState};
  IService_AppleGameCenter::Instance().OnChangeAuthState -= {this, &Self::OnChangeAppleGameCenterAuthState};
}

Routine ServiceHandler_Firebase::Auther() {
  while (true) {
    // The request is used up even if nobody is signed in. It comes before the sign-in test, so
    // that raising both flags signs out first and then asks for a new anonymous user.
    if (std::exchange(NeedDeauth, false) && Cloud().IsAuthed()) Cloud().AuthSignOut();
    // A request made while a user is signed in is dropped, not kept for after the next sign-out.
    NeedAuth = NeedAuth && !Cloud().IsAuthed();
    if (NeedAuth && Cloud().IsInited() && !Cloud().IsAuthStarted()) {
      Cloud().AuthSignInWithAnonymouslyAsync();
      // Cleared as the sign-in starts, whatever comes of it: after a failure nothing here tries
      // again until NeedAuth is raised anew.
      NeedAuth = false;
    }
    co_await NextFrame{};
  }
}

Routine ServiceHandler_Firebase::Linker() {
  while (true) {
    NeedUnlink = NeedLink = false;
    co_await NextFrame{};
  }
}

void ServiceHandler_Firebase::OnChangeFacebookAuthState() {
  const auto& facebook = IService_Facebook::Instance();
  if (CanLink(facebook, Provider::Facebook)) Cloud().UserLinkFacebookAsync(facebook.AccessToken(), kSwitchIfPossible);
}

void ServiceHandler_Firebase::OnChangeGoogleAuthState() {
  const auto& google = IService_GoogleSignIn::Instance();
  if (CanLink(google, Provider::Google)) Cloud().UserLinkGoogleAsync(google.IdToken(), {}, kSwitchIfPossible);
}

void ServiceHandler_Firebase::OnChangeGooglePlayAuthState() {
  const auto& games = IService_GooglePlayGames::Instance();
  // Reporting needs only the sign-in to Play Games, so it goes ahead even where the link below is
  // refused because the cloud has no user or is linked already.
  if (games.IsAuthed()) ModelBody_Game::Body().ReportProgressAll(/*gc=*/false, /*gy=*/true);
  if (CanLink(games, Provider::PlayGames)) Cloud().UserLinkPlayGamesAsync(games.ServerAuthCode(), kSwitchIfPossible);
}

void ServiceHandler_Firebase::OnChangeAppleGameCenterAuthState() {
  const auto& games = IService_AppleGameCenter::Instance();
  if (games.IsAuthed()) ModelBody_Game::Body().ReportProgressAll(/*gc=*/true, /*gy=*/false);
  if (CanLink(games, Provider::GameCenter)) Cloud().UserLinkGameCenterAsync(kSwitchIfPossible);
}

// ServiceHandler_AppleSignIn is left out because its Service() is null and Initer would never act
// on the flag. A new handler with a service needs its line here to be tried again in later scenes.
void RequestServicesInit() {
  ServiceHandler_Facebook::Instance().NeedInit = true;
  ServiceHandler_GoogleSignIn::Instance().NeedInit = true;
  ServiceHandler_GooglePlayGames::Instance().NeedInit = true;
  ServiceHandler_AppleGameCenter::Instance().NeedInit = true;
  ServiceHandler_Fyber::Instance().NeedInit = true;
  ServiceHandler_IronSource::Instance().NeedInit = true;
  ServiceHandler_Firebase::Instance().NeedInit = true;
}

}  // namespace Kelvane::Fenwar2
