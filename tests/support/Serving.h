// A loopback HTTP server's thread that ends with its scope, however a test leaves it.
#pragma once

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <httplib.h>

namespace Kelvane::Testing {

/// Serves a bound server until it goes out of scope. Declare it after the server and before whatever holds
/// connections to it, so that those close first and a failed assertion doesn't wait for the server's timeouts.
class Serving {
 public:
  /// A server that hasn't started within this time, or whose listen has ended before it was seen running, fails the
  /// test rather than holding it for ever.
  static constexpr std::chrono::seconds kStartLimit{10};

  explicit Serving(httplib::Server& server)
      : _server(server), _thread([this] {
          _server.listen_after_bind();
          _hasListened = true;
        }) {
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!server.is_running()) {
      if (_hasListened || std::chrono::steady_clock::now() > deadline) {
        _server.stop();
        _thread.join();
        throw std::runtime_error("the loopback server didn't start listening");
      }
      std::this_thread::yield();
    }
  }
  Serving(const Serving&) = delete;
  Serving& operator=(const Serving&) = delete;
  ~Serving() {
    _server.stop();
    _thread.join();
  }

 private:
  httplib::Server& _server;
  std::atomic<bool> _hasListened = false;
  std::thread _thread;
};

}  // namespace Kelvane::Testing
