/*
 * Gives callers one shared client for each outside service, the cloud's opened from the device's
 * folders and the others taken from the single StandIns instance.
 */
#include "platform/sdk/Clients.h"

#include "platform/core/Device.h"
#include "platform/sdk/cloud/CloudClient.h"
#include "platform/sdk/local/StandIns.h"

namespace Kelvane::sdk::Clients {

// The first call opens the client and later ones return the same pointer; a null result is kept
// too, and not tried again.
CloudClient* Cloud() {
  // Not immortal: its thread has to end before the libraries that it uses are torn down.
  static const std::unique_ptr<CloudClient> client = CloudClient::Open(Device::ConfigFolder(), Device::DataFolder());
  return client.get();
}

MessagingClient& Messaging() { return StandIns::Instance().messaging; }
AnalyticsClient& CloudAnalytics() { return StandIns::Instance().cloudAnalytics; }
AnalyticsClient& Analytics() { return StandIns::Instance().analytics; }
FacebookClient& Facebook() { return StandIns::Instance().facebook; }
GoogleSignInClient& GoogleSignIn() { return StandIns::Instance().googleSignIn; }
PlayGamesClient& PlayGames() { return StandIns::Instance().playGames; }
GameCenterClient& GameCenter() { return StandIns::Instance().gameCenter; }
AdsClient& Ads() { return StandIns::Instance().ads; }

}  // namespace Kelvane::sdk::Clients
