#include "platform/sdk/cloud/CloudClient.h"

#include <mutex>
#include <set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkTransport.h"
#include "platform/sdk/Tokens.h"
#include "platform/sdk/embedded/EmbeddedCloud.h"

namespace Kelvane::sdk {
namespace {

// A token must never be shown to a project other than the one that issued it.
std::string SessionFileName(const CloudSettings& settings) {
  constexpr size_t kDigits = 12;
  const std::string project =
      settings.apiKey + "\n" + settings.databaseUrl + "\n" + settings.authUrl + "\n" + settings.tokenUrl;
  return "CloudSession-" + Sha256Hex(project).substr(0, kDigits) + ".json";
}

}  // namespace

CloudClient::CloudClient(std::unique_ptr<HttpTransport> transport, const CloudSettings& settings,
                         const std::filesystem::path& dataFolder)
    : _transport(std::move(transport)),
      auth(*_transport, settings, dataFolder / SessionFileName(settings)),
      database(*_transport, auth, settings.databaseUrl) {}

std::unique_ptr<CloudClient> CloudClient::Open(const std::filesystem::path& configFolder,
                                               const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = configFolder / "cloud.json";
  // Only a file that isn't there at all chooses the embedded cloud: one that is there but can't be read, such as a
  // link that leads nowhere or one in a folder that can't be searched, names a cloud that can't be reached.
  const Files::Found found = Files::Look(file, Files::kSettingFile);
  if (found.IsMissing()) {
    return std::make_unique<CloudClient>(MakeEmbeddedTransport(dataFolder / "EmbeddedCloud.sqlite"),
                                         CloudSettings::Embedded(), dataFolder);
  }
  std::string problem = found.problem;
  if (const auto settings = found.bytes ? CloudSettings::Parse(*found.bytes, problem) : std::nullopt) {
    return std::make_unique<CloudClient>(std::make_unique<NetworkTransport>(), *settings, dataFolder);
  }
  Log::Error("{}: {}; playing without a cloud", file.string(), problem);
  return nullptr;
}

Log::Level LevelOfTelling(const std::string& cause, Log::Level level) {
  static std::mutex mutex;
  static std::set<std::string> told;
  const std::lock_guard lock(mutex);
  return told.insert(cause).second ? level : Log::Level::Trace;
}

}  // namespace Kelvane::sdk
