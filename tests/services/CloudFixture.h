// The embedded cloud served on loopback, and devices that reach it through the network transport.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/cloud/CloudClient.h"

namespace Kelvane::Testing {

/// Runs frames until the condition holds; false if it doesn't within a generous real time.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition);

/// Runs frames until the operation has completed.
sdk::Outcome Await(const std::function<void(sdk::Completion)>& operation);

class LoopbackCloud {
 public:
  enum class Fault { None, Hanging, CutOff, Garbage, ServerError };

  LoopbackCloud();
  ~LoopbackCloud();

  /// How every request is answered from now on. Any fault also ends the open streams.
  std::atomic<Fault> fault = Fault::None;
  std::atomic<int> requestCount = 0;
  /// Cuts each event stream off after its first event, as a server that can't keep one open.
  std::atomic<bool> dropsStreams = false;
  /// How many more writes it takes before it fails as a server that has gone down would; negative for no end.
  std::atomic<int> writesBeforeOutage = -1;
  /// Path prefixes under which it serves as well, as the emulators do. Set before the first request.
  std::vector<std::string> mounts;

  /// The path and query of every request so far.
  std::vector<std::string> Targets() const;

  std::string Address() const;
  sdk::CloudSettings Settings() const { return {"key", Address(), Address(), Address()}; }
  /// Makes it the cloud of this process's own services.
  void WriteCloudJson() const;
  /// Stops listening for good.
  void GoDown();

 private:
  struct Server;
  std::unique_ptr<Server> _server;
};

/// Another device. One with the same name is the same device after a restart.
class OtherDevice {
 public:
  OtherDevice(const LoopbackCloud& cloud, const std::string& name);

  sdk::CloudClient client;

  std::string UserId() const { return client.auth.CurrentUser()->userId; }
  void SignIn(const sdk::Credential& credential);
  /// Starts a write by a merge rule; IsIdle tells when all have ended.
  void Send(const std::string& key, const sdk::WireJson& value, const std::string& func);
  bool IsIdle() const { return _pending == 0; }
  void Write(const std::string& key, const sdk::WireJson& value);
  /// The stored value as JSON.
  std::string Read(const std::string& key);

 private:
  int _pending = 0;
};

/// What the Google stand-in would issue for that profile.
std::string TokenFor(const std::string& subject);

}  // namespace Kelvane::Testing
