/*
 * Answers the account requests of the embedded cloud from SQLite tables. Answer runs each request
 * in one transaction through Dispatch, which picks the operation by endpoint name; a Refusal
 * thrown on the way becomes a 400 reply. Signing in ends in StartSession, which hands out a
 * refresh token and an id token, and later requests bring the id token back for RequireAccount to
 * turn into an account. The database is shared with the caller, and its rows are all the state
 * there is.
 */
#include "platform/sdk/embedded/EmbeddedAccounts.h"

#include "platform/net/Mail.h"
#include "platform/net/Url.h"
#include "platform/sdk/Tokens.h"
#include "platform/sdk/cloud/Credential.h"

namespace Kelvane::sdk {
namespace {

// Rows that refer to an account go with it by cascade, which SQLite carries out only while foreign
// keys are enabled on the connection. UNIQUE lets many accounts have a NULL email, and NOCASE
// makes comparisons with the column ignore the case of ASCII letters. Most inserts below go by
// position, so the order of the columns counts.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY, email TEXT UNIQUE COLLATE NOCASE, salt TEXT, hash TEXT, name TEXT, photo TEXT);
  CREATE TABLE IF NOT EXISTS identities (
    provider TEXT, subject TEXT, name TEXT, account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
    PRIMARY KEY (provider, subject));
  CREATE TABLE IF NOT EXISTS refresh_tokens (
    digest TEXT PRIMARY KEY, account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE);
  CREATE TABLE IF NOT EXISTS id_tokens (
    digest TEXT PRIMARY KEY, expires INTEGER, account TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE);
  CREATE TABLE IF NOT EXISTS outbox (recipient TEXT, kind TEXT, PRIMARY KEY (recipient, kind));
)";

constexpr const char* kIdTokenSeconds = "3600";
constexpr size_t kTokenBytes = 32;
constexpr size_t kAccountIdBytes = 14;
constexpr size_t kSaltBytes = 16;
constexpr size_t kShortestPassword = 6;
// A custom token names an identity of this hidden provider, so that it can't name somebody else's account.
constexpr const char* kCustomProvider = "custom";

/// Ends a request with one of the protocol's error codes, and undoes what it has done.
struct Refusal {
  const char* code;
};

void Require(bool condition, const char* code) {
  if (!condition) throw Refusal{code};
}

}  // namespace

EmbeddedAccounts::EmbeddedAccounts(Sqlite& database) : _database(database) { _database.RunScript(kSchema); }

// Only a Refusal is answered here; other exceptions, such as Sqlite::Error, go on to the caller.
// The reply is built after Atomically has returned, so no token is handed out for rows that
// weren't stored.
HttpResponse EmbeddedAccounts::Answer(std::string_view endpoint, const std::string& body) {
  try {
    WireJson reply;
    _database.Atomically([&] { reply = Dispatch(endpoint, body); });
    return {.status = 200, .body = reply.Dump()};
  } catch (const Refusal& refusal) {
    return {.status = 400, .body = WireJson::Object({{"error", WireJson::Object({{"message", refusal.code}})}}).Dump()};
  }
}

std::string EmbeddedAccounts::AccountOf(std::string_view idToken) {
  // A token issued at 1000 expires at 4600: it still opens its account at 4599 but not at 4600,
  // the moment from which IssueIdToken may delete it.
  return _database.Value("SELECT account FROM id_tokens WHERE digest = ? AND expires > unixepoch()",
                         {Sha256Hex(idToken)});
}

WireJson EmbeddedAccounts::Dispatch(std::string_view endpoint, const std::string& body) {
  static constexpr std::pair<std::string_view, WireJson (EmbeddedAccounts::*)(const WireJson&)> kEndpoints[] = {
      {"accounts:signUp", &EmbeddedAccounts::SignUp},
      {"accounts:signInWithPassword", &EmbeddedAccounts::SignInWithPassword},
      {"accounts:signInWithCustomToken", &EmbeddedAccounts::SignInWithCustomToken},
      {"accounts:signInWithIdp", &EmbeddedAccounts::SignInWithIdp},
      {"accounts:signInWithGameCenter", &EmbeddedAccounts::SignInWithGameCenter},
      {"accounts:lookup", &EmbeddedAccounts::Lookup},
      {"accounts:update", &EmbeddedAccounts::Update},
      {"accounts:sendOobCode", &EmbeddedAccounts::SendOobCode},
      {"accounts:delete", &EmbeddedAccounts::Delete},
  };
  // This endpoint takes a form rather than JSON, so it must be served before the check for a JSON
  // object.
  if (endpoint == "token") return Refresh(body);
  const WireJson request = WireJson::ParseOrNull(body);
  Require(request.IsObject(), "INVALID_ARGUMENT");
  for (const auto& [name, operation] : kEndpoints) {
    if (name == endpoint) return (this->*operation)(request);
  }
  throw Refusal{"OPERATION_NOT_ALLOWED"};
}

WireJson EmbeddedAccounts::SignUp(const WireJson& request) {
  // The row comes first because SetEmail and SetPassword update it; if either refuses, the
  // transaction takes the new account back. With neither field the account stays without a login
  // of its own, and with just one of them both are still checked.
  const std::string account = NewAccount();
  if (!request["email"].IsNull() || !request["password"].IsNull()) {
    SetEmail(account, request["email"].Text());
    SetPassword(account, request["password"].Text());
  }
  return StartSession(account);
}

WireJson EmbeddedAccounts::SignInWithPassword(const WireJson& request) {
  const auto rows = _database.Run("SELECT id, salt, hash FROM accounts WHERE email = ?", {request["email"].Text()});
  Require(!rows.empty(), "EMAIL_NOT_FOUND");
  const Sqlite::Row& row = rows.front();
  Require(AreSecretsEqual(HashPassword(request["password"].Text(), row[1]), row[2]), "INVALID_PASSWORD");
  return StartSession(row[0]);
}

WireJson EmbeddedAccounts::SignInWithCustomToken(const WireJson& request) {
  const std::string subject = ReadTokenClaims(request["token"].Text())["uid"].Text();
  Require(!subject.empty(), "INVALID_CUSTOM_TOKEN");
  return SignInOrLink({kCustomProvider, subject}, {});
}

WireJson EmbeddedAccounts::SignInWithIdp(const WireJson& request) {
  FormFields form = DecodeForm(request["postBody"].Text());
  const std::string& provider = form["providerId"];
  Require(provider == kGoogleProviderId || provider == kFacebookProviderId || provider == kPlayGamesProviderId,
          "OPERATION_NOT_ALLOWED");
  // The first field whose claims name a subject decides: with an id_token for "7" and an
  // access_token for "8", the identity is "7". The outer request is passed on, since idToken and
  // autoCreate are read from there and not from the form.
  for (const char* field : {"id_token", "access_token", "code"}) {
    const WireJson claims = ReadTokenClaims(form[field]);
    if (claims["sub"].Text().empty()) continue;
    return SignInOrLink({provider, claims["sub"].Text(), claims["name"].Text()}, request);
  }
  throw Refusal{"INVALID_IDP_RESPONSE"};
}

WireJson EmbeddedAccounts::SignInWithGameCenter(const WireJson& request) {
  Require(!request["playerId"].Text().empty(), "INVALID_IDP_RESPONSE");
  return SignInOrLink({kGameCenterProviderId, request["playerId"].Text(), request["displayName"].Text()}, request);
}

WireJson EmbeddedAccounts::Lookup(const WireJson& request) {
  const std::string account = RequireAccount(request);
  // at(0) relies on the account's row being there: an id token's row refers to it and is removed
  // with it.
  const Sqlite::Row row = _database.Run("SELECT email, name, photo, hash FROM accounts WHERE id = ?", {account}).at(0);
  WireJson::Array providers;
  if (!row[0].empty() && !row[3].empty()) {
    providers.push_back(WireJson::Object({{"providerId", kEmailProviderId}, {"rawId", row[0]}, {"email", row[0]}}));
  }
  for (const Sqlite::Row& identity : _database.Run(
           "SELECT provider, subject, name FROM identities WHERE account = ? AND provider != ? ORDER BY rowid",
           {account, kCustomProvider})) {
    providers.push_back(
        WireJson::Object({{"providerId", identity[0]}, {"rawId", identity[1]}, {"displayName", identity[2]}}));
  }
  const WireJson user = WireJson::Object({{"localId", account},
                                          {"email", row[0]},
                                          {"displayName", row[1]},
                                          {"photoUrl", row[2]},
                                          {"providerUserInfo", WireJson(std::move(providers))}});
  return WireJson::Object({{"users", WireJson(WireJson::Array{user})}});
}

WireJson EmbeddedAccounts::Update(const WireJson& request) {
  const std::string account = RequireAccount(request);
  // Unlinking comes first: dropping "password" clears the email as well, so a new email in the
  // same request would otherwise be lost. A field that is absent leaves its column alone, while an
  // empty name or photo is stored.
  for (const WireJson& provider : request["deleteProvider"].Elements()) Unlink(account, provider.Text());
  if (const auto* name = request["displayName"].As<std::string>()) {
    _database.Run("UPDATE accounts SET name = ? WHERE id = ?", {*name, account});
  }
  if (const auto* photo = request["photoUrl"].As<std::string>()) {
    _database.Run("UPDATE accounts SET photo = ? WHERE id = ?", {*photo, account});
  }
  if (const auto* email = request["email"].As<std::string>()) SetEmail(account, *email);
  const auto* password = request["password"].As<std::string>();
  if (!password) return WireJson::Object({{"localId", account}});

  // Whoever got in with the old password is out.
  SetPassword(account, *password);
  _database.Run("DELETE FROM refresh_tokens WHERE account = ?", {account});
  _database.Run("DELETE FROM id_tokens WHERE account = ?", {account});
  // Only after the deletes, or the new session would go with the old ones. The caller's own tokens
  // are gone too, so it must take up those in this reply.
  return StartSession(account);
}

// Nothing leaves the machine: the mail is only noted in the outbox.
WireJson EmbeddedAccounts::SendOobCode(const WireJson& request) {
  const std::string& kind = request["requestType"].Text();
  // Only a verification needs a signed-in account; other kinds find the account by the address
  // given. Either way the recipient is the address as stored, so a different case in the request
  // adds no second outbox row.
  const std::string recipient =
      kind == "VERIFY_EMAIL" ? _database.Value("SELECT email FROM accounts WHERE id = ?", {RequireAccount(request)})
                             : _database.Value("SELECT email FROM accounts WHERE email = ?", {request["email"].Text()});
  Require(!recipient.empty(), "EMAIL_NOT_FOUND");
  _database.Run("INSERT OR REPLACE INTO outbox VALUES (?, ?)", {recipient, kind});
  return WireJson::Object({{"email", recipient}});
}

WireJson EmbeddedAccounts::Delete(const WireJson& request) {
  _database.Run("DELETE FROM accounts WHERE id = ?", {RequireAccount(request)});
  return WireJson::Object();
}

// The refresh token is returned unchanged and has no expiry of its own; it ends with a new
// password or with the account.
WireJson EmbeddedAccounts::Refresh(const std::string& form) {
  const std::string token = DecodeForm(form)["refresh_token"];
  const std::string account =
      _database.Value("SELECT account FROM refresh_tokens WHERE digest = ?", {Sha256Hex(token)});
  Require(!account.empty(), "INVALID_REFRESH_TOKEN");
  return WireJson::Object({{"user_id", account},
                           {"id_token", IssueIdToken(account)},
                           {"refresh_token", token},
                           {"expires_in", kIdTokenSeconds}});
}

// A request with an idToken links the identity to that account; one without signs in to the
// identity's owner, or creates an account unless autoCreate is false. An account holds at most one
// identity of each provider. If account A has Google subject 42, linking 42 or a free 43 to A
// fails with PROVIDER_ALREADY_LINKED, and linking 42 to B fails with
// FEDERATED_USER_ID_ALREADY_LINKED.
WireJson EmbeddedAccounts::SignInOrLink(const Identity& identity, const WireJson& request) {
  const std::string owner = OwnerOf(identity.provider, identity.subject);
  const bool isLink = !request["idToken"].IsNull();
  if (!isLink && !owner.empty()) return StartSession(owner);

  const bool* mayCreate = request["autoCreate"].As<bool>();
  Require(isLink || !mayCreate || *mayCreate, "USER_NOT_FOUND");
  const std::string account = isLink ? RequireAccount(request) : NewAccount();
  Require(owner.empty() || owner == account, "FEDERATED_USER_ID_ALREADY_LINKED");
  Require(_database.Run("SELECT 1 FROM identities WHERE account = ? AND provider = ?", {account, identity.provider})
              .empty(),
          "PROVIDER_ALREADY_LINKED");
  // The owner is empty by now, since an owner equal to the account would have failed the check
  // above, so the key (provider, subject) is free.
  _database.Run("INSERT INTO identities VALUES (?, ?, ?, ?)",
                {identity.provider, identity.subject, identity.name, account});
  return StartSession(account);
}

std::string EmbeddedAccounts::NewAccount() {
  std::string account = RandomHex(kAccountIdBytes);
  _database.Run("INSERT INTO accounts (id) VALUES (?)", {account});
  return account;
}

std::string EmbeddedAccounts::RequireAccount(const WireJson& request) {
  std::string account = AccountOf(request["idToken"].Text());
  Require(!account.empty(), "INVALID_ID_TOKEN");
  return account;
}

std::string EmbeddedAccounts::OwnerOf(std::string_view provider, std::string_view subject) {
  return _database.Value("SELECT account FROM identities WHERE provider = ? AND subject = ?", {provider, subject});
}

void EmbeddedAccounts::SetEmail(const std::string& account, const std::string& email) {
  Require(IsMailAddress(email), "INVALID_EMAIL");
  // Leaving out the account itself lets it change the case of its own email. Asking first gives a
  // protocol code instead of an error from the UNIQUE column.
  Require(_database.Run("SELECT 1 FROM accounts WHERE email = ? AND id != ?", {email, account}).empty(),
          "EMAIL_EXISTS");
  _database.Run("UPDATE accounts SET email = ? WHERE id = ?", {email, account});
}

void EmbeddedAccounts::SetPassword(const std::string& account, const std::string& password) {
  Require(password.size() >= kShortestPassword, "WEAK_PASSWORD");
  const std::string salt = RandomHex(kSaltBytes);
  _database.Run("UPDATE accounts SET salt = ?, hash = ? WHERE id = ?", {salt, HashPassword(password, salt), account});
}

void EmbeddedAccounts::Unlink(const std::string& account, const std::string& provider) {
  const auto unlinked =
      provider == kEmailProviderId
          ? _database.Run(
                "UPDATE accounts SET email = NULL, salt = NULL, hash = NULL "
                "WHERE id = ? AND hash IS NOT NULL RETURNING 1",
                {account})
          : _database.Run("DELETE FROM identities WHERE account = ? AND provider = ? RETURNING 1", {account, provider});
  // RETURNING yields a row only when something was unlinked. For the password that takes a stored
  // hash, so an account with just an email is refused.
  Require(!unlinked.empty(), "NO_SUCH_PROVIDER");
}

// The tokens leave in clear only in the reply, while the tables keep their digests. Earlier
// sessions stay, so an account can be signed in on several devices.
WireJson EmbeddedAccounts::StartSession(const std::string& account) {
  const std::string refreshToken = RandomHex(kTokenBytes);
  _database.Run("INSERT INTO refresh_tokens VALUES (?, ?)", {Sha256Hex(refreshToken), account});
  return WireJson::Object({{"localId", account},
                           {"idToken", IssueIdToken(account)},
                           {"refreshToken", refreshToken},
                           {"expiresIn", kIdTokenSeconds}});
}

std::string EmbeddedAccounts::IssueIdToken(const std::string& account) {
  std::string token = RandomHex(kTokenBytes);
  _database.Run("DELETE FROM id_tokens WHERE expires <= unixepoch()");
  _database.Run("INSERT INTO id_tokens VALUES (?, unixepoch() + ?, ?)", {Sha256Hex(token), kIdTokenSeconds, account});
  return token;
}

}  // namespace Kelvane::sdk
