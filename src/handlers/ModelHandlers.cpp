/*
 * Gives each handler its host and its load step, along the chain application, player, game,
 * faction, campaign, level. Below the root, a load takes the current record from the parent's
 * loaded host and hands it to the child's, so a raised NeedLoad waits frame by frame for the
 * parent. While a faction is loaded, its handler also listens to the game's messages and queues
 * those that start running.
 */
#include "handlers/ModelHandlers.h"

#include <algorithm>

#include "engine/ModelBody_Level.h"
#include "model/ModelBody_Campaign.h"
#include "model/ModelBody_Faction.h"
#include "model/ModelBody_Game.h"
#include "model/ModelBody_Player.h"
#include "model/ModelRoot_Application.h"

namespace Kelvane::Fenwar2 {

using namespace Vesk;

namespace {

constexpr const char* kEdition = "GooglePlay-Mobile-Free";

/// Loads `Body` for the record that `current` finds in the parent host.
template <class Body, class Parent, class Head>
Routine LoadForCurrent(bool& needLoad, std::shared_ptr<Head> (Parent::*current)() const, bool force = false) {
  const Parent& parent = Parent::Body();
  // Leaving here keeps needLoad raised, so the request is tried again next frame.
  if (!parent.IsLoaded()) co_return;
  // Held across the wait to compare with the parent's choice afterwards. Null compares like any
  // record: if the parent had none and still has none, the request is cleared.
  const std::shared_ptr<Head> head = (parent.*current)();
  co_await Body::Body().Load(head, force);
  // The choice may have moved on while the load ran, and then the request still stands.
  needLoad = !parent.IsLoaded() || (parent.*current)() != head;
}

}  // namespace

IModelHost& ModelHandler_Application::Host() const { return ModelRoot_Application::Body(); }
IModelHost& ModelHandler_Player::Host() const { return ModelBody_Player::Body(); }
IModelHost& ModelHandler_Game::Host() const { return ModelBody_Game::Body(); }
IModelHost& ModelHandler_Faction::Host() const { return ModelBody_Faction::Body(); }
IModelHost& ModelHandler_Campaign::Host() const { return ModelBody_Campaign::Body(); }
IModelHost& ModelHandler_Level::Host() const { return Zelt::ModelBody_Level::Body(); }

Routine ModelHandler_Application::ServeLoad() {
  // The root skips the name it had last even after an unload, unless it is forced.
  co_await ModelRoot_Application::Body().Load(kEdition, !Host().IsLoaded());
  // The name is fixed and no parent's choice can move on meanwhile, so one pass settles the
  // request.
  NeedLoad = false;
}

Routine ModelHandler_Player::ServeLoad() {
  return LoadForCurrent<ModelBody_Player>(NeedLoad, &ModelRoot_Application::CurrentUser);
}

Routine ModelHandler_Game::ServeLoad() {
  return LoadForCurrent<ModelBody_Game>(NeedLoad, &ModelBody_Player::CurrentGame);
}

Routine ModelHandler_Faction::ServeLoad() {
  return LoadForCurrent<ModelBody_Faction>(NeedLoad, &ModelBody_Game::CurrentFaction);
}

Routine ModelHandler_Campaign::ServeLoad() {
  return LoadForCurrent<ModelBody_Campaign>(NeedLoad, &ModelBody_Faction::CurrentCampaign);
}

Routine ModelHandler_Level::ServeLoad() {
  return LoadForCurrent<Zelt::ModelBody_Level>(NeedLoad, &ModelBody_Campaign::CurrentLevel, true);
}

void ModelHandler_Faction::OnLoadModel() {
  // OnUnloadModel must have run before this list is replaced, since it unsubscribes only from the
  // messages listed here.
  _messages = ModelBody_Game::Body().Messages();
  for (const auto& message : _messages)
    message->state.ChangeEvent += {this, &ModelHandler_Faction::OnChangeMessageState};
}

void ModelHandler_Faction::OnUnloadModel() {
  for (const auto& message : _messages)
    message->state.ChangeEvent -= {this, &ModelHandler_Faction::OnChangeMessageState};
  _messages.clear();
}

void ModelHandler_Faction::OnChangeMessageState(IModel& owner, int state) {
  // Only Running gets past this line, so setting Shown below can't compose or queue the message a
  // second time.
  if (state != static_cast<int>(ModelFoot_Message::StateType::Running)) return;
  // The event gives a bare reference, but the queue takes the pointer held in the list, so it is
  // looked up by address.
  const auto message = std::ranges::find_if(_messages, [&](const auto& each) { return each.get() == &owner; });
  if (message == _messages.end()) return;
  (*message)->Compose();
  (*message)->SetState(ModelFoot_Message::StateType::Shown);
  ModelBody_Messages::Instance().EnqueueMessage(*message);
}

}  // namespace Kelvane::Fenwar2
