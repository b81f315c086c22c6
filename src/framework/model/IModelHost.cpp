/*
 * Takes a host through one load and back: identity, texts, parsing, load event, then unload event
 * and release. SetIdentity has to come before LoadResources, which builds its second path from the
 * name, and before OnLoad, whose fields take their keys from the path. In both directions the
 * loaded flag changes only after the handlers have run.
 */
#include "framework/model/IModelHost.h"

#include "framework/util/VeskDebug.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Kelvane::Vesk {

IModelHost::IModelHost(std::string_view hostType) : _hostType(hostType) { Trace("::Instantiate done"); }

void IModelHost::SetIdentity(IModelHost* parent, std::string name, std::string path) {
  _parent = parent;
  _hostName = std::move(name);
  _hostPath = std::move(path);
}

// Nothing is parsed until both texts are there, so a load that is stopped halfway leaves no records behind.
Routine IModelHost::LoadResources() {
  const std::array paths{fmt::format("Hosts/{}", _hostType), fmt::format("Hosts/{}/{}", _hostType, _hostName)};
  const std::array requests{Resources::LoadAsync<TextResource>(paths[0]), Resources::LoadAsync<TextResource>(paths[1])};
  // The wait comes before the test, so a load takes at least one frame even when both requests
  // finish at once.
  do {
    co_await NextFrame{};
  } while (!requests[0].IsDone() || !requests[1].IsDone());

  // The type's resource is parsed before the named one, so an override of Parse can let the more
  // specific data replace the general.
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::shared_ptr<TextResource> resource = requests[i].Get();
    if (resource && !resource->fault.empty()) {
      _currentResource = paths[i];
      OnMalformed(resource->fault);
    } else if (resource) {
      ParseText(paths[i], resource->text);
    }
    Resources::Unload<TextResource>(paths[i]);
    Trace(fmt::format("::Load {} {}", paths[i], resource ? "parsed" : "not found"));
  }
  FinishLoad();
}

void IModelHost::ParseText(std::string resource, std::string_view text) {
  _currentResource = std::move(resource);
  std::string reason;
  if (text.size() > MaxTextBytes()) {
    OnMalformed(fmt::format("the file holds {} bytes, more than the {} allowed", text.size(), MaxTextBytes()));
  } else if (const std::optional<Json> node = Json::Parse(text, &reason)) {
    Parse(*node);
  } else {
    OnMalformed(reason);
  }
}

void IModelHost::OnMalformed(const std::string& reason) { Log::Error("{} is ignored: {}", _currentResource, reason); }

void IModelHost::FinishLoad() {
  OnLoad();
  // The flag is still false here, so a handler added during OnLoad isn't replayed on joining and
  // is called just once, by this line.
  LoadEvent._handlers();
  _isLoaded = true;
  Loading = {};
  Trace("::Load done");
}

void IModelHost::Unload() {
  if (!_isLoaded) {
    Trace("::Unload was not loaded");
    return;
  }
  // Handlers run before OnUnload, while the records, the fields and the parent are still there to
  // be read.
  UnloadEvent._handlers();
  OnUnload();
  _isLoaded = false;
  Trace("::Unload done");
}

void IModelHost::OnUnload() {
  FreeFields();
  _parent = nullptr;
}

void IModelHost::Trace(std::string_view message) const { VeskDebug::Log(std::string(_hostType).append(message)); }

void IModelHost::TraceError(std::string_view message) const {
  VeskDebug::LogError(std::string(_hostType).append(message));
}

}  // namespace Kelvane::Vesk
