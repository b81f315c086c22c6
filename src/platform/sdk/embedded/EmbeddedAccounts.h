// The account half of the embedded cloud: the Identity Toolkit and token endpoints, answered from SQLite.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/Http.h"
#include "platform/sdk/WireJson.h"
#include "platform/sdk/embedded/Sqlite.h"

namespace Kelvane::sdk {

/// Passwords are kept as salted hashes and tokens as digests. A provider's token is taken at its word, as the local
/// stand-ins sign nothing; so this is no server for an open network.
class EmbeddedAccounts {
 public:
  explicit EmbeddedAccounts(Sqlite& database);

  /// `endpoint` is the last segment of the address: "accounts:signUp", "token"...
  HttpResponse Answer(std::string_view endpoint, const std::string& body);
  /// The account that an unexpired id token opens; empty when there is none.
  std::string AccountOf(std::string_view idToken);

 private:
  struct Identity {
    std::string provider;
    std::string subject;
    std::string name;
  };

  WireJson Dispatch(std::string_view endpoint, const std::string& body);
  WireJson SignUp(const WireJson& request);
  WireJson SignInWithPassword(const WireJson& request);
  WireJson SignInWithCustomToken(const WireJson& request);
  WireJson SignInWithIdp(const WireJson& request);
  WireJson SignInWithGameCenter(const WireJson& request);
  WireJson Lookup(const WireJson& request);
  WireJson Update(const WireJson& request);
  WireJson SendOobCode(const WireJson& request);
  WireJson Delete(const WireJson& request);
  WireJson Refresh(const std::string& form);

  WireJson SignInOrLink(const Identity& identity, const WireJson& request);
  std::string NewAccount();
  std::string RequireAccount(const WireJson& request);
  std::string OwnerOf(std::string_view provider, std::string_view subject);
  void SetEmail(const std::string& account, const std::string& email);
  void SetPassword(const std::string& account, const std::string& password);
  void Unlink(const std::string& account, const std::string& provider);
  WireJson StartSession(const std::string& account);
  std::string IssueIdToken(const std::string& account);

  Sqlite& _database;
};

}  // namespace Kelvane::sdk
