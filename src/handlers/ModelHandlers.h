// The six singletons that load the hosts of the model tree on request, each after its parent.
#pragma once

#include "framework/lifecycle/VeskSingleton.h"
#include "framework/model/ModelBody.h"
#include "model/ModelFoot_Message.h"

namespace Kelvane::Fenwar2 {

/// Scenes and screens never load a host themselves: they raise a flag here and wait for the host's load event.
template <class THANDLER>
class ModelHandler : public Vesk::VeskSingleton<THANDLER> {
 public:
  /// Served once the parent host is loaded. It stands from the start, so the whole tree loads once by itself.
  bool NeedLoad = true;
  /// Served first, so raising both flags reloads the host.
  bool NeedUnload = false;

 protected:
  void OnLoad() override { _loader = this->StartRoutine(ServeRequests()); }

  void OnBind() override {
    Host().LoadEvent += {this, &ModelHandler::OnLoadModel};
    Host().UnloadEvent += {this, &ModelHandler::OnUnloadModel};
  }

  void OnUnbind() override {
    Host().LoadEvent -= {this, &ModelHandler::OnLoadModel};
    Host().UnloadEvent -= {this, &ModelHandler::OnUnloadModel};
  }

  void OnUnload() override { _loader.Stop(); }

  void OnFrame() override {
    if (auto* body = dynamic_cast<Vesk::IModelBody*>(&Host())) body->UpdateEvents();
  }

  virtual void OnLoadModel() {}
  virtual void OnUnloadModel() {}

 private:
  virtual Vesk::IModelHost& Host() const = 0;
  /// Loads the host if its parent allows, and clears NeedLoad once the request is dealt with.
  virtual Routine ServeLoad() = 0;

  Routine ServeRequests() {
    for (;;) {
      if (std::exchange(NeedUnload, false)) Host().Unload();
      if (NeedLoad) co_await ServeLoad();
      co_await NextFrame{};
    }
  }

  RoutineHandle _loader;
};

class ModelHandler_Application final : public ModelHandler<ModelHandler_Application> {
  Vesk::IModelHost& Host() const override;
  Routine ServeLoad() override;
};

class ModelHandler_Player final : public ModelHandler<ModelHandler_Player> {
  Vesk::IModelHost& Host() const override;
  Routine ServeLoad() override;
};

class ModelHandler_Game final : public ModelHandler<ModelHandler_Game> {
  Vesk::IModelHost& Host() const override;
  Routine ServeLoad() override;
};

/// While a faction is loaded, it also answers the requests for the game's messages.
class ModelHandler_Faction final : public ModelHandler<ModelHandler_Faction> {
  Vesk::IModelHost& Host() const override;
  Routine ServeLoad() override;

  void OnLoadModel() override;
  void OnUnloadModel() override;
  void OnChangeMessageState(Vesk::IModel& owner, int state);

  /// The game may have let go of them by the time the faction unloads.
  Vesk::Records<Vesk::ModelFoot_Message> _messages;
};

class ModelHandler_Campaign final : public ModelHandler<ModelHandler_Campaign> {
  Vesk::IModelHost& Host() const override;
  Routine ServeLoad() override;
};

/// Every request loads the level afresh, because its host is also the running battle.
class ModelHandler_Level final : public ModelHandler<ModelHandler_Level> {
  Vesk::IModelHost& Host() const override;
  Routine ServeLoad() override;
};

}  // namespace Kelvane::Fenwar2
