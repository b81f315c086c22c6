// How an asynchronous operation of an outside client ended.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Kelvane::sdk {

/// The cloud account's error codes.
enum class AuthError {
  None = 0,
  Failure = 1,
  InvalidCustomToken = 2,
  InvalidCredential = 4,
  UserDisabled = 5,
  OperationNotAllowed = 7,
  EmailAlreadyInUse = 8,
  RequiresRecentLogin = 9,
  CredentialAlreadyInUse = 10,
  InvalidEmail = 11,
  WrongPassword = 12,
  TooManyRequests = 13,
  UserNotFound = 14,
  ProviderAlreadyLinked = 15,
  NoSuchProvider = 16,
  InvalidUserToken = 17,
  UserTokenExpired = 18,
  NetworkRequestFailed = 19,
  UserMismatch = 22,
  WeakPassword = 23,
  NoSignedInUser = 24,
};

std::string_view NameOf(AuthError error);

struct Outcome {
  enum class Status { Completed, Canceled, Faulted };

  Status status = Status::Completed;
  /// None for a fault that isn't the cloud account's own.
  AuthError error = AuthError::None;
  /// Fit for a log: it never holds a password, a token or an address.
  std::string message;

  static Outcome Canceled() { return {Status::Canceled}; }
  static Outcome Faulted(AuthError error, std::string message) { return {Status::Faulted, error, std::move(message)}; }

  bool IsCompleted() const { return status == Status::Completed; }
  bool IsFaulted() const { return status == Status::Faulted; }
  const char* Verdict() const { return IsCompleted() ? "completed" : IsFaulted() ? "faulted" : "canceled"; }
};

/// Runs once, on the main thread, and never inside the call that took it.
using Completion = std::function<void(const Outcome&)>;

}  // namespace Kelvane::sdk
