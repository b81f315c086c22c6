// The base of every host that is loaded for a record of the host above it.
#pragma once

#include "framework/model/IModelHost.h"
#include "framework/model/ModelFoot_Event.h"
#include "framework/model/ModelItem.h"
#include "platform/core/Immortal.h"

namespace Kelvane::Vesk {

/// The part of a body that doesn't depend on its class: above all, its events.
class IModelBody : public IModelHost {
 public:
  [[nodiscard]] const Records<ModelFoot_Event>& Events() const { return _events.All(); }
  [[nodiscard]] std::shared_ptr<ModelFoot_Event> GetEventByName(std::string_view name) const {
    return _events.Find(name);
  }
  [[nodiscard]] std::shared_ptr<ModelFoot_Event> CurrentEvent() const { return _events.Find(currentEventName.Value()); }
  /// Once a frame.
  void UpdateEvents();

  VeskFieldString currentEventName;

 protected:
  explicit IModelBody(std::string_view hostType);

  void Parse(const Json& node) override;
  void OnLoad() override;
  void OnUnload() override;

  /// Opens a field that holds a record's name. It starts at DefaultName(name, fallback).
  void OpenName(VeskFieldString& field, std::string_view name, std::string_view fallback = "Default");
  /// What the data says under `name`, else `fallback`.
  [[nodiscard]] std::string DefaultName(std::string_view name, std::string_view fallback = "Default") const;

 private:
  RecordTable<ModelFoot_Event> _events;
  /// The texts at the top level of the resources of this load, the later resource's over the earlier one's.
  TextMap<std::string> _defaultNames;
};

template <class TMODELBODY, class TMODELHEAD>
class ModelBody : public IModelBody {
 public:
  static TMODELBODY& Body() { return Immortal<TMODELBODY>(); }
  /// The record that the body is loaded or loading for; empty while it is unloaded.
  static const std::shared_ptr<TMODELHEAD>& Head() { return static_cast<ModelBody&>(Body())._head; }

  /// Without `force`, the very record that is already loaded is left as it is. Only one load may run at a time.
  Routine Load(std::shared_ptr<TMODELHEAD> head, bool force) {
    if (!head) {
      TraceError("::Load head is null");
    } else if (!force && IsLoaded() && head == _head) {
      Trace("::Load already loaded " + head->Name());
    } else {
      BeginLoad(std::move(head));
      co_await LoadResources();
    }
  }

  /// Loads at once, from `text` in place of the resources: for tools and tests that run no frames.
  void LoadFromText(std::shared_ptr<TMODELHEAD> head, std::string_view text) {
    BeginLoad(std::move(head));
    ParseText("Hosts/" + std::string(HostType()) + "/" + HostName(), text);
    FinishLoad();
  }

 protected:
  ModelBody() : IModelBody(ModelTypeOf<TMODELBODY>()) {}

  void OnUnload() override {
    IModelBody::OnUnload();
    _head.reset();
  }

 private:
  void BeginLoad(std::shared_ptr<TMODELHEAD> head) {
    Unload();
    _head = std::move(head);
    SetIdentity(_head->Parent(), _head->Name(), _head->ItemPath());
  }

  std::shared_ptr<TMODELHEAD> _head;
};

}  // namespace Kelvane::Vesk
