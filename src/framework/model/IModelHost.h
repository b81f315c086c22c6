// A loadable node of the model tree.
#pragma once

#include <limits>

#include "framework/model/IModel.h"
#include "platform/core/Routine.h"

namespace Kelvane::Vesk {

/// Loads itself from the resources "Hosts/<type>" and "Hosts/<type>/<name>", in that order; either may be missing.
/// There is one host of each class, which is reused and never destroyed.
class IModelHost : public IModel {
 public:
  /// True from after the load event until after the unload event.
  [[nodiscard]] bool IsLoaded() const { return _isLoaded; }
  /// Null for the root and for a body that is unloaded.
  [[nodiscard]] IModelHost* Parent() const { return _parent; }
  [[nodiscard]] const std::string& HostName() const { return _hostName; }
  [[nodiscard]] std::string_view HostType() const { return _hostType; }
  /// What the keys of this host's fields and records begin with. It is fixed when a load begins, so that whatever
  /// happens to the hosts above can't send a write to another faction's keys.
  [[nodiscard]] const std::string& HostPath() const { return _hostPath; }
  /// The path of the resource being parsed, for error messages.
  [[nodiscard]] const std::string& CurrentResource() const { return _currentResource; }

  /// Does nothing when the host isn't loaded.
  void Unload();

  /// A handler added to a loaded host is called at once.
  ModelEvent LoadEvent{ModelEvent::Replay::OnAdd, _isLoaded};
  /// A handler removed from a loaded host is called at once.
  ModelEvent UnloadEvent{ModelEvent::Replay::OnRemove, _isLoaded};
  /// Where whoever starts a load may keep its routine. Emptied when a load ends.
  RoutineHandle Loading;

 protected:
  explicit IModelHost(std::string_view hostType);

  /// Takes in one resource. Overrides call the base first.
  virtual void Parse(const Json& /*node*/) {}
  /// Called in place of Parse for a resource that can't be read, isn't JSON or is longer than MaxTextBytes. The base
  /// logs it.
  virtual void OnMalformed(const std::string& reason);
  /// A longer resource is not parsed: its tree would take many times its size.
  [[nodiscard]] virtual size_t MaxTextBytes() const { return std::numeric_limits<size_t>::max(); }
  /// Reserved: no host writes its data back.
  virtual void Write(Json& /*node*/) {}
  /// After both resources: opens the host's fields. Overrides call the base first.
  virtual void OnLoad() {}
  /// Overrides unload their records, then call the base, which frees the fields.
  virtual void OnUnload();

  void SetIdentity(IModelHost* parent, std::string name, std::string path);
  Routine LoadResources();
  void ParseText(std::string resource, std::string_view text);
  void FinishLoad();
  /// A diagnostic that begins with the host's type.
  void Trace(std::string_view message) const;
  void TraceError(std::string_view message) const;

 private:
  [[nodiscard]] std::string FieldPath() const override { return _hostPath; }

  IModelHost* _parent = nullptr;
  std::string _hostName;
  std::string_view _hostType;
  std::string _hostPath;
  std::string _currentResource;
  bool _isLoaded = false;
};

}  // namespace Kelvane::Vesk
