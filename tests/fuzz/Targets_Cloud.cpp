/*
 * Drives a cloud client against a server scripted by the input, and checks that operations end
 * exactly once and that heard values can be parsed again. The input is cut into replies, which
 * Begin uses up as requests come in. Operations start in three groups: signing in, then listening
 * and writing, then removing the data and the account. After each group, settle steps the world
 * until the completions have run.
 */
#include <list>

#include "Targets.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/sdk/cloud/CloudClient.h"
#include "services/cloud/MergeRule.h"

namespace Kelvane::Fuzz {
namespace {

/// Answers a request with the first unused reply for its operation, and is unreachable once there is none.
class ScriptedServer final : public HttpTransport {
 public:
  explicit ScriptedServer(std::string_view script) {
    for (const std::string_view line : Text::Split(script, '\n')) {
      // Three words with @ in front open a reply; other lines join the body of the latest one, or
      // are dropped before the first. "@ GET 200" and then "{}" answer a GET with status 200 and
      // "{}" plus a line break.
      if (const auto words = Text::Split(line, ' '); words.size() == 3 && words[0] == "@") {
        _replies.push_back({std::string(words[1]), {Text::ToNumber<int>(words[2]).value_or(0), {{"ETag", "tag"}}}});
      } else if (!_replies.empty()) {
        _replies.back().response.body.append(line).push_back('\n');
      }
    }
  }

 private:
  struct Reply {
    std::string operation;
    HttpResponse response;
  };

  void Begin(std::shared_ptr<HttpExchange> exchange) override {
    const HttpRequest& request = exchange->request;
    // Replies for the same operation are used in the order of the script, as the first match is
    // taken and later erased.
    const auto reply = std::ranges::find_if(_replies, [&](const Reply& each) {
      if (request.method == "POST") return request.url.find(each.operation + "?") != std::string::npos;
      return each.operation == (exchange->isStream ? "stream" : request.method);
    });
    if (reply == _replies.end()) return exchange->Finish({.networkError = "unreachable"});

    constexpr std::size_t kPiece = 37;
    const std::string& body = reply->response.body;
    // A stream gets its body in pieces of 37 bytes, so an event can be split in mid-word and the
    // client has to join it. Other requests skip the loop.
    for (std::size_t at = 0; exchange->isStream && at < body.size(); at += kPiece) {
      exchange->Deliver(body.substr(at, kPiece));
    }
    exchange->Finish(reply->response);
    // Comes last, because body and the response still refer to this reply.
    _replies.erase(reply);
  }

  std::list<Reply> _replies;
};

}  // namespace

void TalkToCloud(std::string_view input) {
  // Nothing can be written below that path, so no input leaves a sign-in behind.
  sdk::CloudClient cloud(std::make_unique<ScriptedServer>(input), sdk::CloudSettings::Embedded(), "/dev/null");
  int unfinished = 0;
  int started = 0;
  const auto completion = [&]() -> sdk::Completion {
    // Counts as soon as it is asked for, so each result must go to an operation. One that ran
    // twice would take the count below zero and fail in settle.
    ++unfinished;
    ++started;
    return [&](const sdk::Outcome&) { --unfinished; };
  };
  // A few hundred frames for the replies, and for each operation as long as a refused write may wait, in case they
  // all run one after the other.
  const auto settle = [&] {
    constexpr float kFrameSeconds = 0.3f;
    constexpr int kFramesForReplies = 500;
    // That is 150 seconds plus the wait for each operation. Setting started back to 0 lets the
    // next group count only its own.
    const double end = Clock::PreciseUnscaledTime() + kFramesForReplies * kFrameSeconds +
                       std::exchange(started, 0) * sdk::CloudDatabase::LongestRetryingSeconds();
    while (unfinished > 0 && Clock::PreciseUnscaledTime() < end) World::Step(kFrameSeconds);
    Require(unfinished == 0, "every operation ends, and only once");
  };
  const auto raise = [](const sdk::WireJson& stored) {
    const sdk::WireJson coins = std::int64_t{50};
    return Vesk::ShouldWrite(stored, coins, "+") ? std::optional(coins) : std::nullopt;
  };
  const auto hear = [](const sdk::ChildEvent& event) {
    Require(sdk::WireJson::Parse(event.value.Dump()).has_value(), "what was heard can be sent back");
  };

  cloud.auth.SignInAnonymously(completion());
  settle();
  // Declared after cloud, so it is destroyed before the database that it listens to.
  const sdk::ChildListener listener(cloud.database, {"Users", "me"}, hear, hear);
  // Coins comes twice so that two transactions are under way on one path.
  for (const char* key : {"Coins", "Coins", "Stars"})
    cloud.database.RunTransaction({"Users", "me", key}, raise, completion());
  cloud.auth.Link(sdk::Credential::Facebook("proof"), completion());
  settle();
  cloud.database.Remove({"Users", "me"}, completion());
  cloud.auth.Reauthenticate(sdk::Credential::Email("a@example.com", "secret"), completion());
  cloud.auth.Unlink(sdk::kFacebookProviderId, completion());
  cloud.auth.DeleteUser(completion());
  settle();
}

}  // namespace Kelvane::Fuzz
