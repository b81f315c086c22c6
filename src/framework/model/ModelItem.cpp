/*
 * Gives a record its place under a host, and raises its events around loading and unloading.
 * Handlers run after OnLoad and before OnUnload, so both kinds find the name, the parent and the
 * fields in place.
 */
#include "framework/model/ModelItem.h"

#include "framework/model/IModelHost.h"
#include "platform/core/Log.h"

namespace Kelvane::Vesk {

std::string IModelItem::ItemPath() const {
  // Under the path "Game<Default>:" a Faction named Druids gets "Game<Default>:Faction<Druids>:".
  // Without a parent the path is just its own part.
  return fmt::format("{}{}<{}>:", _parent ? _parent->HostPath() : "", _type, Name());
}

void IModelItem::Load(IModelHost* parent, const Json& node) {
  OnLoad(parent, node);
  LoadEvent._handlers();
}

void IModelItem::FromJSON(std::string_view jsonString) {
  std::string error;
  if (const std::optional<Json> node = Json::Parse(jsonString, &error)) {
    Load(nullptr, *node);
  } else {
    Log::Error("{}::FromJSON {}", _type, error);
  }
}

void IModelItem::Unload() {
  UnloadEvent._handlers();
  OnUnload();
}

void IModelItem::OnLoad(IModelHost* parent, const Json& node) {
  // The parent and the name are set before an override opens fields, because the field keys are
  // built from both.
  _parent = parent;
  node.Read("Name", _name);
}

void IModelItem::OnUnload() {
  FreeFields();
  _parent = nullptr;
}

void ReportRepeatedName(const IModelItem& record, const Json& node) {
  // The parent is used unchecked, so the record must be reported before it is unloaded.
  Log::Error("{}, line {}: a second {} named \"{}\" is ignored", record.Parent()->CurrentResource(), node.Line(),
             record.Type(), record.Name());
}

void ReportStandIn(const VeskFieldString& current, const IModelItem& record, bool isNamed) {
  if (isNamed) {
    Log::Warning("{} names the {} \"{}\", which isn't open, so \"{}\" is used", current.Key(), record.Type(),
                 current.Value(), record.Name());
    return;
  }
  Log::Warning("{} names no {} \"{}\", so \"{}\" is used", current.Key(), record.Type(), current.Value(),
               record.Name());
}

}  // namespace Kelvane::Vesk
