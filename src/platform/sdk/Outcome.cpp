/*
 * Turns an account error into its name by searching a fixed table, with "Failure" for whatever the
 * table doesn't list.
 */
#include "platform/sdk/Outcome.h"

namespace Kelvane::sdk {

std::string_view NameOf(AuthError error) {
  using enum AuthError;
  // Failure itself is left out, since the fallback below already names it. A new code in AuthError
  // needs a row here, or it's reported as "Failure".
  static constexpr std::pair<AuthError, std::string_view> kNames[] = {
      {None, "None"},
      {InvalidCustomToken, "InvalidCustomToken"},
      {InvalidCredential, "InvalidCredential"},
      {UserDisabled, "UserDisabled"},
      {OperationNotAllowed, "OperationNotAllowed"},
      {EmailAlreadyInUse, "EmailAlreadyInUse"},
      {RequiresRecentLogin, "RequiresRecentLogin"},
      {CredentialAlreadyInUse, "CredentialAlreadyInUse"},
      {InvalidEmail, "InvalidEmail"},
      {WrongPassword, "WrongPassword"},
      {TooManyRequests, "TooManyRequests"},
      {UserNotFound, "UserNotFound"},
      {ProviderAlreadyLinked, "ProviderAlreadyLinked"},
      {NoSuchProvider, "NoSuchProvider"},
      {InvalidUserToken, "InvalidUserToken"},
      {UserTokenExpired, "UserTokenExpired"},
      {NetworkRequestFailed, "NetworkRequestFailed"},
      {UserMismatch, "UserMismatch"},
      {WeakPassword, "WeakPassword"},
      {NoSignedInUser, "NoSignedInUser"},
  };
  for (const auto& [value, name] : kNames) {
    if (value == error) return name;
  }
  // Also reached by a number that the enum doesn't name, such as 3.
  return "Failure";
}

}  // namespace Kelvane::sdk
