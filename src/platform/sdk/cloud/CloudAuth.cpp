#include "platform/sdk/cloud/CloudAuth.h"

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/sdk/cloud/CloudClient.h"

namespace Kelvane::sdk {
namespace {

// A token is renewed this long before it expires, so that it doesn't expire on its way.
constexpr std::chrono::seconds kExpiryMargin{60};

constexpr std::pair<std::string_view, AuthError> kServerErrors[] = {
    {"INVALID_CUSTOM_TOKEN", AuthError::InvalidCustomToken},
    {"INVALID_IDP_RESPONSE", AuthError::InvalidCredential},
    {"INVALID_LOGIN_CREDENTIALS", AuthError::InvalidCredential},
    {"USER_DISABLED", AuthError::UserDisabled},
    {"OPERATION_NOT_ALLOWED", AuthError::OperationNotAllowed},
    {"EMAIL_EXISTS", AuthError::EmailAlreadyInUse},
    {"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", AuthError::RequiresRecentLogin},
    {"FEDERATED_USER_ID_ALREADY_LINKED", AuthError::CredentialAlreadyInUse},
    {"INVALID_EMAIL", AuthError::InvalidEmail},
    {"INVALID_PASSWORD", AuthError::WrongPassword},
    {"TOO_MANY_ATTEMPTS_TRY_LATER", AuthError::TooManyRequests},
    {"EMAIL_NOT_FOUND", AuthError::UserNotFound},
    {"USER_NOT_FOUND", AuthError::UserNotFound},
    {"PROVIDER_ALREADY_LINKED", AuthError::ProviderAlreadyLinked},
    {"NO_SUCH_PROVIDER", AuthError::NoSuchProvider},
    {"INVALID_ID_TOKEN", AuthError::InvalidUserToken},
    {"INVALID_REFRESH_TOKEN", AuthError::InvalidUserToken},
    {"TOKEN_EXPIRED", AuthError::UserTokenExpired},
    {"WEAK_PASSWORD", AuthError::WeakPassword},
};

// A server's own words in the log are cut short, as one line.
constexpr size_t kMostWordsBytes = 300;

Outcome MalformedReply() { return Outcome::Faulted(AuthError::Failure, "the server's reply makes no sense"); }

/// The text as one line of valid UTF-8 of at most `most` bytes: a control character, of either range, becomes a space,
/// and a byte that starts no character, or starts an overlong form, a surrogate or no code point, a question mark.
std::string AsOneLine(std::string_view text, size_t most) {
  // The least code point that each size of character may spell.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  std::string line;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t size = lead < 0x80              ? 1
                        : (lead >> 5) == 0b110   ? 2
                        : (lead >> 4) == 0b1110  ? 3
                        : (lead >> 3) == 0b11110 ? 4
                                                 : 0;
    bool isCharacter = size > 0 && at + size <= text.size();
    char32_t code = size == 1 ? lead : lead & (0x7f >> size);
    for (size_t next = 1; isCharacter && next < size; ++next) {
      const auto part = static_cast<unsigned char>(text[at + next]);
      isCharacter = (part & 0xc0) == 0x80;
      code = code << 6 | (part & 0x3f);
    }
    isCharacter = isCharacter && code >= kLeast[size] && (code < 0xd800 || code > 0xdfff) && code <= 0x10ffff;
    const bool isControl = code < 0x20 || (code >= 0x7f && code < 0xa0);
    const std::string_view piece = !isCharacter ? "?" : isControl ? " " : text.substr(at, size);
    if (line.size() + piece.size() > most) break;
    line += piece;
    at += isCharacter ? size : 1;
  }
  return line;
}

/// What the server said of a failure, in its own words: the message of its error, or, when the reply is no JSON at
/// all, the reply itself. They may quote the request, so every secret that it carried is cut out of them.
std::string WordsOf(const HttpResponse& response, const WireJson& reply, const std::vector<std::string>& secrets) {
  std::string words;
  for (const WireJson* message : {&reply["error"]["message"], &reply["errorMessage"], &reply["error"]}) {
    if (words.empty()) words = message->Text();
  }
  if (reply.IsNull()) words = response.body;
  for (const std::string& secret : secrets) {
    for (size_t at = 0; (at = words.find(secret, at)) != std::string::npos;) words.replace(at, secret.size(), "…");
  }
  return AsOneLine(words, kMostWordsBytes);
}

/// Why a request failed: the transport's error, or the status with the server's own words.
std::string CauseOf(const HttpResponse& response, const WireJson& reply, const std::vector<std::string>& secrets) {
  // It may name a folder, and a folder's name may hold a line break.
  if (response.IsNetworkError()) return AsOneLine(response.networkError, std::string::npos);
  const std::string words = WordsOf(response, reply, secrets);
  const std::string status =
      fmt::format("HTTP {}{}", response.status, response.IsSuccess() ? " with a reply that makes no sense" : "");
  return words.empty() ? status : status + ": " + words;
}

/// Says in the log why a request of the account failed, once for each cause.
void TellFailure(std::string_view request, std::string_view cause) {
  const std::string line = fmt::format("The cloud's {} request failed: {}", request, cause);
  Log::Write(LevelOfTelling(line, Log::Level::Warning), line);
}

/// The same as MalformedReply, told in the log.
Outcome Malformed(std::string_view request) {
  TellFailure(request, "the server's reply makes no sense");
  return MalformedReply();
}

// A server's own words may quote the request, secrets included, so only the known codes are passed on.
Outcome Judge(const HttpResponse& response, const WireJson& reply) {
  if (response.IsNetworkError()) return Outcome::Faulted(AuthError::NetworkRequestFailed, response.networkError);
  const std::string& message = (response.IsSuccess() ? reply["errorMessage"] : reply["error"]["message"]).Text();
  for (const auto& [code, error] : kServerErrors) {
    if (message.starts_with(code)) return Outcome::Faulted(error, std::string(code));
  }
  if (!response.IsSuccess()) return Outcome::Faulted(AuthError::Failure, response.ErrorText());
  return reply.IsObject() && message.empty() ? Outcome() : MalformedReply();
}

bool EndsSession(AuthError error) {
  return error == AuthError::UserDisabled || error == AuthError::UserNotFound || error == AuthError::InvalidUserToken ||
         error == AuthError::UserTokenExpired;
}

UserInfo ReadInfo(const WireJson& json, std::string providerId, std::string_view idField) {
  return {std::move(providerId), json[idField].Text(), json["displayName"].Text(), json["email"].Text(),
          json["photoUrl"].Text()};
}

CloudUser ReadUser(const WireJson& profile) {
  CloudUser user{ReadInfo(profile, "firebase", "localId")};
  for (const WireJson& entry : profile["providerUserInfo"].Elements()) {
    user.providers.push_back(ReadInfo(entry, entry["providerId"].Text(), "rawId"));
  }
  return user;
}

/// The user of a lookup's reply; null when it names none.
WireJson ProfileIn(const WireJson& reply) {
  const auto& users = reply["users"].Elements();
  if (users.empty() || users.front()["localId"].Text().empty()) return {};
  WireJson profile;
  for (const char* name : {"localId", "displayName", "email", "photoUrl", "providerUserInfo"}) {
    profile.Add(name, users.front()[name]);
  }
  return profile;
}

std::string SignInOperation(const Credential& credential) {
  if (credential.providerId == kEmailProviderId) return "signInWithPassword";
  return credential.providerId == kGameCenterProviderId ? "signInWithGameCenter" : "signInWithIdp";
}

WireJson SignInBody(const Credential& credential) {
  WireJson body;
  if (credential.providerId == kEmailProviderId || credential.providerId == kGameCenterProviderId) {
    for (const auto& [name, value] : credential.proof) body.Add(name, value);
    return body;
  }
  FormFields form = credential.proof;
  std::erase_if(form, [](const auto& field) { return field.second.empty(); });
  form["providerId"] = credential.providerId;
  return body.Add("postBody", EncodeForm(form)).Add("requestUri", "http://localhost");
}

}  // namespace

CloudAuth::CloudAuth(HttpTransport& transport, CloudSettings settings, std::filesystem::path sessionFile)
    : _transport(transport), _settings(std::move(settings)), _sessionFile(std::move(sessionFile)) {}

void CloudAuth::RestoreSession() {
  // One that is there but can't be taken up is kept aside, so that the account it names isn't lost to a new one.
  const Files::OwnFile file = Files::ReadOwn(_sessionFile, Files::kSettingFile, [](const std::string& bytes) {
    return WireJson::ParseOrNull(bytes).IsObject() ? std::nullopt : std::optional<std::string>("it is no JSON object");
  });
  _mayReplaceSessionFile = file.mayReplace;
  const WireJson kept = WireJson::ParseOrNull(file.bytes.value_or(""));
  if (_session || kept["refreshToken"].Text().empty() || kept["user"]["localId"].Text().empty()) return;
  _session = Session{ReadUser(kept["user"]), kept["user"], {.refreshToken = kept["refreshToken"].Text()}};
  // Another device may have linked or unlinked a provider since.
  Reload([this, providers = _session->user.providers](const Outcome& outcome) {
    if (outcome.IsCompleted() && _session->user.providers != providers) onStateChanged();
  });
  onStateChanged();
}

void CloudAuth::SignInAnonymously(const Completion& done) { StartSession("signUp", {}, done); }

void CloudAuth::CreateUser(const std::string& email, const std::string& password, const Completion& done) {
  StartSession("signUp", SignInBody(Credential::Email(email, password)), done);
}

void CloudAuth::SignInWithCustomToken(const std::string& token, const Completion& done) {
  StartSession("signInWithCustomToken", WireJson::Object({{"token", token}}), done);
}

void CloudAuth::SignIn(const Credential& credential, const Completion& done) {
  StartSession(SignInOperation(credential), SignInBody(credential), done);
}

void CloudAuth::SignOut() {
  if (!_session) return;
  _session.reset();
  SaveSession();
  _transport.Cancel(_refresh);
  _scheduler.Soon([this, waiting = std::exchange(_awaitingToken, {})] {
    onStateChanged();
    for (const OnToken& onToken : waiting) onToken(Outcome::Canceled(), {});
  });
}

void CloudAuth::SendPasswordResetEmail(const std::string& email, const Completion& done) {
  Post("sendOobCode", WireJson::Object({{"requestType", "PASSWORD_RESET"}, {"email", email}}), done,
       [done](const WireJson&) { done({}); });
}

void CloudAuth::Link(const Credential& credential, const Completion& done) {
  ChangeUser(credential.providerId == kEmailProviderId ? "update" : SignInOperation(credential), SignInBody(credential),
             done);
}

void CloudAuth::Unlink(const std::string& providerId, const Completion& done) {
  ChangeUser("update", WireJson::Object({{"deleteProvider", WireJson(WireJson::Array{providerId})}}), done);
}

void CloudAuth::Reauthenticate(const Credential& credential, const Completion& done) {
  WireJson body = SignInBody(credential).Add("returnSecureToken", true);
  if (SignInOperation(credential) == "signInWithIdp") body.Add("autoCreate", false);
  Post(SignInOperation(credential), body, done, [this, done, credential](const WireJson& reply) {
    const auto tokens = ReadTokens(reply["idToken"], reply["refreshToken"], reply["expiresIn"]);
    if (!tokens) return done(Malformed(SignInOperation(credential)));
    if (!_session || reply["localId"].Text() != CurrentUserId()) {
      return done(Outcome::Faulted(AuthError::UserMismatch, "the credential belongs to another account"));
    }
    done(Adopt(_session->profile, *tokens));
  });
}

void CloudAuth::SendEmailVerification(const Completion& done) {
  PostAsUser("sendOobCode", WireJson::Object({{"requestType", "VERIFY_EMAIL"}}), done,
             [done](const WireJson&) { done({}); });
}

void CloudAuth::UpdateProfile(const std::string& displayName, const std::string& photoUrl, const Completion& done) {
  ChangeUser("update", WireJson::Object({{"displayName", displayName}, {"photoUrl", photoUrl}}), done);
}

void CloudAuth::UpdateEmail(const std::string& email, const Completion& done) {
  ChangeUser("update", WireJson::Object({{"email", email}}), done);
}

void CloudAuth::UpdatePassword(const std::string& password, const Completion& done) {
  ChangeUser("update", WireJson::Object({{"password", password}}), done);
}

void CloudAuth::Reload(const Completion& done) {
  PostAsUser("lookup", {}, done, [this, done](const WireJson& reply) {
    const WireJson profile = ProfileIn(reply);
    if (profile["localId"].Text() != CurrentUserId()) return done(Malformed("lookup"));
    done(Adopt(profile, _session->tokens));
  });
}

void CloudAuth::DeleteUser(const Completion& done) {
  PostAsUser("delete", {}, done, [this, done](const WireJson&) {
    SignOut();
    done({});
  });
}

void CloudAuth::WithIdToken(OnToken onToken) {
  if (!_session) {
    _scheduler.Soon([onToken] { onToken(Outcome::Faulted(AuthError::NoSignedInUser, "nobody is signed in"), {}); });
  } else if (std::chrono::system_clock::now() < _session->tokens.staleAt) {
    onToken({}, _session->tokens.idToken);
  } else {
    _awaitingToken.push_back(std::move(onToken));
    if (_awaitingToken.size() == 1) RefreshIdToken();
  }
}

void CloudAuth::RejectIdToken(const std::string& idToken) {
  if (_session && _session->tokens.idToken == idToken) _session->tokens.staleAt = {};
}

void CloudAuth::Post(const std::string& operation, const WireJson& body, const Completion& done, OnReply onReply) {
  HttpRequest request{"POST",
                      _settings.authUrl + "/v1/accounts:" + operation + "?key=" + Text::PercentEncode(_settings.apiKey),
                      {{"Content-Type", "application/json"}},
                      body.Dump()};
  Send(operation, std::move(request),
       [done, onReply = std::move(onReply)](const WireJson& reply, const Outcome& outcome) {
         outcome.IsCompleted() ? onReply(reply) : done(outcome);
       });
}

HttpTransport::CallId CloudAuth::Send(const std::string& name, HttpRequest request, OnJudged onJudged) {
  // A reply holds little beside what the session file keeps, so one of twice its bound is never read.
  request.maxBodyBytes = 2 * Files::kSettingFile.maxBytes;
  std::vector<std::string> secrets = SecretsOf(request.body);
  return _transport.Send(std::move(request), [name, secrets = std::move(secrets),
                                              onJudged = std::move(onJudged)](const HttpResponse& response) {
    const WireJson reply = WireJson::ParseOrNull(response.body);
    const Outcome outcome = Judge(response, reply);
    if (!outcome.IsCompleted()) TellFailure(name, CauseOf(response, reply, secrets));
    onJudged(reply, outcome);
  });
}

// The key, the tokens, and whatever the body holds: passwords, addresses and the proofs of a sign-in elsewhere, also
// as they are written in the request: escaped in an address or a form, and in a JSON text.
std::vector<std::string> CloudAuth::SecretsOf(const std::string& body) const {
  std::vector<std::string> secrets{_settings.apiKey};
  if (_session) secrets.insert(secrets.end(), {_session->tokens.idToken, _session->tokens.refreshToken});
  const WireJson json = WireJson::ParseOrNull(body);
  const auto addForm = [&](const std::string& form) {
    for (const auto& [name, value] : DecodeForm(form)) secrets.push_back(value);
  };
  if (!json.IsObject()) addForm(body);
  for (const auto& [name, value] : json.Fields()) {
    secrets.push_back(value.Text());
    addForm(value.Text());
  }
  for (size_t each = 0, count = secrets.size(); each < count; ++each) {
    secrets.push_back(Text::PercentEncode(secrets[each]));
    const std::string quoted = WireJson(secrets[each]).Dump();
    secrets.push_back(quoted.substr(1, quoted.size() - 2));
  }
  std::erase(secrets, std::string());
  // The longest first, so that a secret is cut out whole even where a shorter one lies inside it.
  std::ranges::sort(secrets, std::greater(), &std::string::size);
  return secrets;
}

void CloudAuth::PostAsUser(const std::string& operation, WireJson body, const Completion& done,
                           const OnReply& onReply) {
  WithIdToken([=, this, userId = CurrentUserId()](const Outcome& outcome, const std::string& idToken) mutable {
    if (!outcome.IsCompleted()) return done(outcome);
    const auto onFailure = [this, done, idToken](const Outcome& failure) {
      if (EndsSession(failure.error)) RejectIdToken(idToken);
      done(failure);
    };
    Post(operation, body.Add("idToken", idToken), onFailure, [this, done, onReply, userId](const WireJson& reply) {
      userId == CurrentUserId() ? onReply(reply) : done(Outcome::Canceled());
    });
  });
}

void CloudAuth::StartSession(const std::string& operation, WireJson body, const Completion& done) {
  Post(operation, body.Add("returnSecureToken", true), done, [this, done, operation](const WireJson& reply) {
    const auto tokens = ReadTokens(reply["idToken"], reply["refreshToken"], reply["expiresIn"]);
    if (!tokens) return done(Malformed(operation));
    Post("lookup", WireJson::Object({{"idToken", tokens->idToken}}), done, [this, done, tokens](const WireJson& found) {
      const WireJson profile = ProfileIn(found);
      if (profile.IsNull()) return done(Malformed("lookup"));
      done(Adopt(profile, *tokens));
    });
  });
}

void CloudAuth::ChangeUser(const std::string& operation, WireJson body, const Completion& done) {
  PostAsUser(operation, body.Add("returnSecureToken", true), done, [this, done](const WireJson& reply) {
    if (const auto tokens = ReadTokens(reply["idToken"], reply["refreshToken"], reply["expiresIn"])) {
      if (const Outcome refused = Adopt(_session->profile, *tokens); !refused.IsCompleted()) return done(refused);
    }
    Reload(done);
  });
}

// A sign-in that the session file could not hold would be lost at the next start, and with it the account.
Outcome CloudAuth::Adopt(const WireJson& profile, Tokens tokens) {
  Session next{ReadUser(profile), profile, std::move(tokens)};
  const std::string kept = KeptText(next);
  if (kept.size() > Files::kSettingFile.maxBytes) {
    Log::Error("The cloud's sign-in is refused: {} would hold {} bytes, more than the {} allowed for a {}.",
               _sessionFile.string(), kept.size(), Files::kSettingFile.maxBytes, Files::kSettingFile.name);
    return Outcome::Faulted(AuthError::Failure, "the server's reply is too large to be kept");
  }
  const bool isOtherUser = next.user.userId != CurrentUserId();
  const bool mustSave = isOtherUser || next.tokens.refreshToken != _session->tokens.refreshToken ||
                        next.profile.Dump() != _session->profile.Dump();
  _session = std::move(next);
  if (mustSave) SaveSession();
  if (isOtherUser) onStateChanged();
  return {};
}

void CloudAuth::RefreshIdToken() {
  HttpRequest request{"POST",
                      _settings.tokenUrl + "/v1/token?key=" + Text::PercentEncode(_settings.apiKey),
                      {{"Content-Type", "application/x-www-form-urlencoded"}},
                      EncodeForm({{"grant_type", "refresh_token"}, {"refresh_token", _session->tokens.refreshToken}})};
  _refresh = Send("token", std::move(request),
                  [this](const WireJson& reply, const Outcome& outcome) { FinishRefresh(reply, outcome); });
}

void CloudAuth::FinishRefresh(const WireJson& reply, Outcome outcome) {
  const auto waiting = std::exchange(_awaitingToken, {});
  const auto tokens = ReadTokens(reply["id_token"], reply["refresh_token"], reply["expires_in"]);
  if (outcome.IsCompleted() && (!tokens || reply["user_id"].Text() != CurrentUserId())) outcome = Malformed("token");
  if (outcome.IsCompleted()) outcome = Adopt(_session->profile, *tokens);
  // Only the server's clear word ends a sign-in; an outage must not.
  if (EndsSession(outcome.error)) SignOut();
  for (const OnToken& onToken : waiting) onToken(outcome, outcome.IsCompleted() ? tokens->idToken : std::string());
}

std::string CloudAuth::KeptText(const std::optional<Session>& session) {
  WireJson kept = WireJson::Object();
  if (session) kept.Add("refreshToken", session->tokens.refreshToken).Add("user", session->profile);
  return kept.Dump();
}

void CloudAuth::SaveSession() const {
  if (!_mayReplaceSessionFile) return;
  if (const Files::WriteError error = Files::Replace(_sessionFile, KeptText(_session), Files::kSettingFile)) {
    Log::Error("{}: {}; the cloud sign-in can't be kept", error.file.string(), error.Message());
  }
}

std::optional<CloudAuth::Tokens> CloudAuth::ReadTokens(const WireJson& idToken, const WireJson& refreshToken,
                                                       const WireJson& lifetime) {
  if (idToken.Text().empty() || refreshToken.Text().empty()) return std::nullopt;
  const int seconds = Text::ToNumber<int>(lifetime.Text()).value_or(0);
  return Tokens{idToken.Text(), refreshToken.Text(),
                std::chrono::system_clock::now() + std::chrono::seconds(seconds) - kExpiryMargin};
}

}  // namespace Kelvane::sdk
