/*
 * Signs the player in against a profile and a consent flag kept in preferences, and hands the
 * results on in the form that each provider's interface expects. Sign-ins go through GetConsent,
 * which remembers an accepted sheet, so later ones need none until the consent is forgotten.
 * Forgetting it leaves the profile in place, so the next sign-in gives the same id. Reported
 * achievements and scores live only in memory.
 */
#include "platform/sdk/local/LocalSignIns.h"

#include <fmt/core.h>

#include "platform/core/Device.h"
#include "platform/sdk/Tokens.h"
#include "platform/ui/TextTable.h"

namespace Kelvane::sdk {
namespace {

constexpr size_t kProfileIdBytes = 8;

FacebookClient::Result ResultOf(const Outcome& outcome, const WireJson& reply) {
  return {outcome.message, outcome.status == Outcome::Status::Canceled, outcome.IsCompleted() ? reply.Dump() : ""};
}

}  // namespace

ProviderUser LocalProvider::Profile() const {
  // The id is made on first need and read back from then on, so later calls and their tokens name
  // the same user.
  if (!Preferences::Has(KeyOf("Profile"))) Preferences::Set(KeyOf("Profile"), "local-" + RandomHex(kProfileIdBytes));
  ProviderUser user{Preferences::Get(KeyOf("Profile")), ui::TextTable::Instance().Get("String_StandIn_Profile", false)};
  user.token = MakeUnsignedToken(WireJson::Object({{"sub", user.id}, {"name", user.name}}));
  return user;
}

void LocalProvider::GetConsent(bool silently, Completion done) {
  // The player has agreed already, but the answer still goes through Reply, so a test can make
  // even a remembered sign-in cancel or fail.
  if (HasConsent()) return Reply(std::move(done));
  // A silent attempt must not show a sheet, so missing consent ends as a fault here, whatever
  // `answer` says.
  if (silently) return _scheduler.Soon([done] { done(Outcome::Faulted(AuthError::None, "a sign-in is required")); });
  Ask({StandInSheet::Kind::SignIn, _service, Profile().name}, [this, done](const Outcome& outcome) {
    // Stored before the report, so that a caller who asks for the current user from within `done`
    // finds one. A canceled sheet stores nothing, and the next sign-in asks again.
    if (outcome.IsCompleted()) Preferences::Set(KeyOf("Consent"), "1");
    done(outcome);
  });
}

bool LocalProvider::HasConsent() const { return Preferences::Has(KeyOf("Consent")); }

void LocalProvider::ForgetConsent() { Preferences::Remove(KeyOf("Consent")); }

std::string LocalProvider::KeyOf(std::string_view name) const { return fmt::format("StandIn.{}.{}", _service, name); }

void LocalFacebook::Init(const std::string& /*appId*/, const std::string& /*clientToken*/,
                         std::function<void()> onInitialized, std::function<void(bool)> onHideGame) {
  _onHideGame = std::move(onHideGame);
  Reply([this, onInitialized](const Outcome& outcome) {
    _isInitialized = !outcome.IsFaulted();
    onInitialized();
  });
}

void LocalFacebook::LogIn(const std::vector<std::string>& /*permissions*/, OnResult onResult) {
  // CoverGame runs while the arguments are built, so the game hears that it is covered before the
  // request starts, even when consent needs no sheet.
  GetConsent(false, CoverGame(std::move(onResult)));
}

std::optional<ProviderUser> LocalFacebook::CurrentUser() const {
  return _isInitialized && HasConsent() ? std::optional(Profile()) : std::nullopt;
}

void LocalFacebook::GetFromGraph(const std::string& query, OnResult onResult) {
  const ProviderUser user = Profile();
  WireJson reply = WireJson::Object({{"id", user.id}, {"name", user.name}});
  if (query.ends_with("friends")) {
    reply.Add("friends", WireJson::Object({{"data", WireJson::ParseOrNull(Preferences::Get(KeyOf("Friends"), "[]"))}}));
  }
  Reply([onResult, reply](const Outcome& outcome) { onResult(ResultOf(outcome, reply)); });
}

void LocalFacebook::SendAppRequest(const AppRequest& request, OnResult onResult) {
  Ask({StandInSheet::Kind::Invitation, _service, request.title + "\n" + request.message},
      CoverGame(std::move(onResult)));
}

Completion LocalFacebook::CoverGame(OnResult onResult) {
  _onHideGame(false);
  return [this, onResult = std::move(onResult)](const Outcome& outcome) {
    _onHideGame(true);
    onResult(ResultOf(outcome, WireJson::Object()));
  };
}

void LocalGoogleSignIn::SignIn(bool silently, OnUser done) {
  GetConsent(silently, [this, done](const Outcome& outcome) {
    done(outcome, outcome.IsCompleted() ? Profile() : ProviderUser());
  });
}

void LocalPlayGames::Authenticate(bool silently, OnDone done) {
  GetConsent(silently, [done](const Outcome& outcome) { done(outcome.IsCompleted()); });
}

template <class Number>
void LocalPlayGames::KeepBest(std::map<std::string, Number>& table, const std::string& id, Number value, OnDone done) {
  Reply([&table, id, value, done = std::move(done)](const Outcome& outcome) {
    if (outcome.IsCompleted()) {
      // A new id starts from its first value and not from zero, so a first score of -5 is kept as
      // -5. After 40, a report of 25 leaves 40.
      Number& best = table.try_emplace(id, value).first->second;
      best = std::max(best, value);
    }
    done(outcome.IsCompleted());
  });
}

void LocalPlayGames::ReportProgress(const std::string& achievementId, double percent, OnDone done) {
  KeepBest(achievements, achievementId, percent, std::move(done));
}

void LocalPlayGames::ReportScore(const std::string& leaderboardId, std::int64_t score, OnDone done) {
  KeepBest(scores, leaderboardId, score, std::move(done));
}

void LocalPlayGames::ShowAchievements() {
  StandInSheet sheet{StandInSheet::Kind::Achievements, _service};
  for (const auto& [id, percent] : achievements) sheet.rows.emplace_back(id, fmt::format("{:.0f}%", percent));
  Ask(std::move(sheet), [](const Outcome&) {});
}

void LocalPlayGames::ShowLeaderboards() {
  StandInSheet sheet{StandInSheet::Kind::Leaderboards, _service};
  for (const auto& [id, score] : scores) sheet.rows.emplace_back(id, std::to_string(score));
  Ask(std::move(sheet), [](const Outcome&) {});
}

void LocalGameCenter::FetchCredential(OnCredential done) {
  Reply([done, user = Profile()](const Outcome& outcome) {
    // The credential is filled in whatever the outcome, so the receiver has to look at the outcome
    // first.
    done(outcome, {kGameCenterProviderId, {{"playerId", user.id}, {"displayName", user.name}}});
  });
}

}  // namespace Kelvane::sdk
