/*
 * Keeps a body's events and the default names its data gives, for the length of one load. Parse
 * runs once for each resource that is valid JSON; OnLoad then opens the name field with the
 * collected default, and OnUnload empties both tables so that nothing reaches the next record's
 * load.
 */
#include "framework/model/ModelBody.h"

#include <ranges>

namespace Kelvane::Vesk {

IModelBody::IModelBody(std::string_view hostType) : IModelHost(hostType) {
  VeskPrefs::Declare(std::string(hostType) + ":CurrentEventName", {"=", "-"}, VeskValueKind::Text);
  VeskPrefs::Declare("Event:State", {"=", "-"}, VeskValueKind::Whole);
}

void IModelBody::UpdateEvents() {
  for (const auto& event : _events.All()) event->Update();
}

void IModelBody::Parse(const Json& node) {
  // Backwards, so that the first of a repeated key wins.
  for (const Json& member : node.Items() | std::views::reverse) {
    if (member.IsString()) _defaultNames[member.Key()] = member.AsString();
  }
  // Unlike the texts, an event from the earlier resource stays when the later one repeats its
  // name.
  _events.Parse(*this, node);
}

void IModelBody::OnLoad() { OpenName(currentEventName, "CurrentEventName"); }

void IModelBody::OnUnload() {
  _events.Unload();
  _defaultNames.clear();
  IModelHost::OnUnload();
}

void IModelBody::OpenName(VeskFieldString& field, std::string_view name, std::string_view fallback) {
  OpenField(field, name, DefaultName(name, fallback));
}

std::string IModelBody::DefaultName(std::string_view name, std::string_view fallback) const {
  const auto given = _defaultNames.find(name);
  return given == _defaultNames.end() ? std::string(fallback) : given->second;
}

}  // namespace Kelvane::Vesk
