// The singletons that start the outside services, one for each.
#pragma once

#include "framework/lifecycle/VeskSingleton.h"
#include "services/ServiceFacade.h"

namespace Kelvane::Fenwar2 {

/// The steps that every service handler shares.
class ServiceStarter {
 public:
  /// Starts the service unless it runs already. Every scene raises it, so a failed start is tried once a scene.
  bool NeedInit = true;
  /// Only ever cleared: no service can be stopped.
  bool NeedDeinit = false;

 protected:
  virtual ~ServiceStarter() = default;

  Routine Initer();

  /// Null for a handler with nothing to start.
  virtual Vesk::ServiceFacade* Service() const = 0;
  /// Whether the service's keys come from the application's data, so that it has to wait for them.
  virtual bool NeedsSettings() const { return true; }
  virtual void InitService() = 0;
};

template <class T>
class ServiceHandler : public Vesk::VeskSingleton<T>, public ServiceStarter {
 protected:
  void OnLoad() override { this->StartRoutine(Initer()); }
  void OnUnload() override { this->StopAllRoutines(); }
};

/// Asks an address once and logs what came of it: a diagnostic for a service that seems to be away.
Routine UpdateServiceReachability(std::string url, std::string operation);

class ServiceHandler_Facebook final : public ServiceHandler<ServiceHandler_Facebook> {
  Vesk::ServiceFacade* Service() const override;
  void InitService() override;
};

class ServiceHandler_GoogleSignIn final : public ServiceHandler<ServiceHandler_GoogleSignIn> {
  Vesk::ServiceFacade* Service() const override;
  void InitService() override;
};

class ServiceHandler_GooglePlayGames final : public ServiceHandler<ServiceHandler_GooglePlayGames> {
  Vesk::ServiceFacade* Service() const override;
  bool NeedsSettings() const override { return false; }
  void InitService() override;
};

class ServiceHandler_AppleGameCenter final : public ServiceHandler<ServiceHandler_AppleGameCenter> {
  Vesk::ServiceFacade* Service() const override;
  bool NeedsSettings() const override { return false; }
  void InitService() override;
};

class ServiceHandler_AppleSignIn final : public ServiceHandler<ServiceHandler_AppleSignIn> {
  Vesk::ServiceFacade* Service() const override { return nullptr; }
  void InitService() override {}
};

class ServiceHandler_Fyber final : public ServiceHandler<ServiceHandler_Fyber> {
  Vesk::ServiceFacade* Service() const override;
  void InitService() override;
};

class ServiceHandler_IronSource final : public ServiceHandler<ServiceHandler_IronSource> {
  Vesk::ServiceFacade* Service() const override;
  void InitService() override;
  void OnPause(bool paused) override;
};

/// Also signs the player in anonymously, once a run, and links every sign-in that completes to his account.
class ServiceHandler_Firebase final : public ServiceHandler<ServiceHandler_Firebase> {
 public:
  bool NeedAuth = true;
  bool NeedDeauth = false;
  /// These two are only ever cleared: linking follows the providers' events and the settings screen.
  bool NeedLink = true;
  bool NeedUnlink = false;

 private:
  Vesk::ServiceFacade* Service() const override;
  void InitService() override;
  void OnLoad() override;
  void OnBind() override;
  void OnUnbind() override;

  Routine Auther();
  Routine Linker();
  void OnChangeFacebookAuthState();
  void OnChangeGoogleAuthState();
  void OnChangeGooglePlayAuthState();
  void OnChangeAppleGameCenterAuthState();
};

/// Raises NeedInit on every handler that has a service, making those that don't exist yet.
void RequestServicesInit();

}  // namespace Kelvane::Fenwar2
