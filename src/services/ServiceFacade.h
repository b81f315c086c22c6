// What the facades of the outside services share: state flags, state events and guards. Main thread only.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/OrderedMap.h"

namespace Kelvane::Vesk {

class ModelFoot_Friend;

/// What a text getter answers in place of a missing value.
inline constexpr const char* kNullText = "null";

/// Calls a new handler at once, so that a late subscriber sees the current state.
class StateEvent {
 public:
  void operator+=(const Delegate<>& handler) {
    _handlers += handler;
    handler();
  }
  void operator-=(const Delegate<>& handler) { _handlers -= handler; }
  void operator()() const { _handlers(); }

 private:
  Multicast<> _handlers;
};

/// Tells when an operation has ended, however it went. Copies share their state.
class ServiceTask {
 public:
  /// A task that has ended already.
  ServiceTask() = default;
  static ServiceTask Running() { return ServiceTask(std::make_shared<bool>(true)); }

  [[nodiscard]] bool IsCompleted() const { return !_isRunning || !*_isRunning; }
  void Complete() const {
    if (_isRunning) *_isRunning = false;
  }

 private:
  explicit ServiceTask(std::shared_ptr<bool> isRunning) : _isRunning(std::move(isRunning)) {}

  std::shared_ptr<bool> _isRunning;
};

/// Records by id, read in the order in which they came.
template <class Record>
using RecordsById = OrderedMap<std::shared_ptr<Record>>;

template <class Record>
std::vector<std::shared_ptr<Record>> ValuesOf(const RecordsById<Record>& table) {
  std::vector<std::shared_ptr<Record>> values;
  for (const auto& [id, record] : table) values.push_back(record);
  return values;
}

class ServiceFacade : public Trackable {
 public:
  ServiceFacade(const ServiceFacade&) = delete;
  ServiceFacade& operator=(const ServiceFacade&) = delete;
  virtual ~ServiceFacade() = default;

  [[nodiscard]] bool IsInited() const { return _isInited; }
  [[nodiscard]] bool IsInitStarted() const { return _isInitStarted; }

 protected:
  struct Guard {
    bool refuses;
    std::string_view reason;
  };

  explicit ServiceFacade(std::string_view name);

  /// Logs "<operation> <reason>" for the first guard that refuses, and returns whether there was one.
  static bool Refuses(std::string_view operation, std::initializer_list<Guard> guards);
  [[nodiscard]] bool RefusesInit(std::string_view operation) const;

  bool _isInited = false;
  bool _isInitStarted = false;
};

/// A service that the player signs in to.
class AccountFacade : public ServiceFacade {
 public:
  StateEvent OnChangeInitState;
  StateEvent OnChangeAuthState;
  StateEvent OnChangeUserState;

  [[nodiscard]] bool IsAuthed() const { return _isAuthed; }
  [[nodiscard]] bool IsAuthInProgress() const { return _isAuthInProgress; }

  [[nodiscard]] virtual std::string UserId() const = 0;
  [[nodiscard]] virtual std::string UserDisplayName() const = 0;
  [[nodiscard]] virtual std::string UserEmail() const = 0;
  [[nodiscard]] virtual std::string UserPhotoUrl() const = 0;

 protected:
  using ServiceFacade::ServiceFacade;

  [[nodiscard]] bool RefusesSignIn(std::string_view operation) const;
  [[nodiscard]] bool RefusesSignOut(std::string_view operation) const;

  bool _isAuthed = false;
  bool _isAuthInProgress = false;
};

/// A sign-in service that knows the player's friends.
class SocialFacade : public AccountFacade {
 public:
  using ModelFoot_Friend = Vesk::ModelFoot_Friend;

  Multicast<ModelFoot_Friend&> _onReceivedFriend;
  Multicast<> _onReceivedFriendList;
  /// Raised when a new list has replaced the old one.
  Multicast<> _onChangedFriendList;

  [[nodiscard]] std::vector<std::shared_ptr<ModelFoot_Friend>> Friends() const { return ValuesOf(_friends); }
  [[nodiscard]] int FriendListCount() const { return static_cast<int>(_friends.size()); }

  virtual void LoadFriends() = 0;

 protected:
  using AccountFacade::AccountFacade;

  RecordsById<ModelFoot_Friend> _friends;
};

/// A platform's service for achievements and leaderboards.
class GamesFacade : public SocialFacade {
 public:
  virtual void Init() = 0;
  virtual void SignIn() = 0;
  /// `progress` is a percentage.
  virtual void ReportProgress(const std::string& achievementID, double progress) = 0;
  virtual void ReportScore(const std::string& leaderboardID, std::int64_t score) = 0;
  virtual void ResetAllAchievements() = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;

 protected:
  using SocialFacade::SocialFacade;
};

}  // namespace Kelvane::Vesk
