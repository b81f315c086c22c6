// The outside clients of this build. A port to a machine that has the vendors' libraries changes Clients.cpp.
#pragma once

namespace Kelvane::sdk {

class AdsClient;
class AnalyticsClient;
class CloudClient;
class FacebookClient;
class GameCenterClient;
class GoogleSignInClient;
class MessagingClient;
class PlayGamesClient;

namespace Clients {

/// Null when the cloud's settings are broken.
CloudClient* Cloud();
MessagingClient& Messaging();
AnalyticsClient& CloudAnalytics();
AnalyticsClient& Analytics();
FacebookClient& Facebook();
GoogleSignInClient& GoogleSignIn();
PlayGamesClient& PlayGames();
GameCenterClient& GameCenter();
AdsClient& Ads();

}  // namespace Clients

}  // namespace Kelvane::sdk
