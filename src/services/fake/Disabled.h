// The bases of the do-nothing services, which stand in where a build has no such service.
#pragma once

#include "services/ServiceFacade.h"

namespace Kelvane::Vesk {

/// Logs "<service>::<operation> service is disabled", and returns a task that has ended.
ServiceTask LogDisabled(std::string_view service, std::string_view operation);

/// A facade to which nobody is ever signed in.
template <class Facade>
class WithoutUser : public Facade {
 public:
  std::string UserId() const override { return kNullText; }
  std::string UserDisplayName() const override { return kNullText; }
  std::string UserEmail() const override { return kNullText; }
  std::string UserPhotoUrl() const override { return kNullText; }

 protected:
  using Text = const std::string&;

  explicit WithoutUser(std::string_view name) : _name(name) {}

  ServiceTask Disabled(std::string_view operation) const { return LogDisabled(_name, operation); }

 private:
  std::string_view _name;
};

template <class Facade>
class WithoutGames : public WithoutUser<Facade> {
 public:
  void Init() override { this->Disabled("Initialize"); }
  void ReportProgress(const std::string&, double) override { this->Disabled(__func__); }
  void ReportScore(const std::string&, std::int64_t) override { this->Disabled(__func__); }
  void ResetAllAchievements() override { this->Disabled(__func__); }
  void ShowAchievementsUI() override { this->Disabled(__func__); }
  void ShowLeaderboardUI() override { this->Disabled(__func__); }
  void LoadFriends() override { this->Disabled(__func__); }

 protected:
  using WithoutUser<Facade>::WithoutUser;
};

}  // namespace Kelvane::Vesk
