// The base of the host at the top of the model tree.
#pragma once

#include "framework/model/IModelHost.h"
#include "framework/model/RecordCatalogue.h"
#include "platform/core/Immortal.h"

namespace Kelvane::Vesk {

template <class TMODELBODY>
class ModelRoot : public IModelHost {
 public:
  /// The host's name is in no key, so that every edition of the application reads the same save.
  static constexpr std::string_view kRootPath = "Application<Default>:";

  static TMODELBODY& Body() { return Immortal<TMODELBODY>(); }

  /// Without `forceload`, the name that was loaded last is left as it is.
  Routine Load(std::string hostName, bool forceload) {
    if (hostName.empty()) {
      TraceError("::Load head is null");
    } else if (!forceload && hostName == HostName()) {
      Trace("::Load already loaded " + hostName);
    } else {
      Unload();
      SetIdentity(nullptr, std::move(hostName), std::string(kRootPath));
      RecordCatalogue::SetRoot(HostType(), HostName(), HostPath());
      co_await LoadResources();
    }
  }

 protected:
  ModelRoot() : IModelHost(ModelTypeOf<TMODELBODY>()) { SetIdentity(nullptr, {}, std::string(kRootPath)); }
};

}  // namespace Kelvane::Vesk
