// The one client of the cloud: account and database over a transport.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/sdk/cloud/CloudAuth.h"
#include "platform/sdk/cloud/CloudDatabase.h"

namespace Kelvane::sdk {

class CloudClient {
  std::unique_ptr<HttpTransport> _transport;

 public:
  /// Each project's sign-in is kept in a file of its own in `dataFolder`.
  CloudClient(std::unique_ptr<HttpTransport> transport, const CloudSettings& settings,
              const std::filesystem::path& dataFolder);

  /// The client of the project that cloud.json in `configFolder` names, or of the embedded cloud when there is no
  /// such file. Null, after one line in the log, when the file is broken.
  static std::unique_ptr<CloudClient> Open(const std::filesystem::path& configFolder,
                                           const std::filesystem::path& dataFolder);

  CloudAuth auth;
  CloudDatabase database;
};

/// The level at which a failure of the cloud is told: `level` the first time in a run that its cause is, and a trace
/// after that, so that a cloud that keeps failing for one cause says so once and fills no log.
Log::Level LevelOfTelling(const std::string& cause, Log::Level level);

}  // namespace Kelvane::sdk
