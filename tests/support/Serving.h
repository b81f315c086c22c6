// A loopback HTTP server's thread that ends with its scope, however a test leaves it.
#pragma once

#include <thread>

#include <httplib.h>

namespace Kelvane::Testing {

/// Serves a bound server until it goes out of scope. Declare it after the server and before whatever holds
/// connections to it, so that those close first and a failed assertion doesn't wait for the server's timeouts.
class Serving {
 public:
  explicit Serving(httplib::Server& server) : _server(server), _thread([&server] { server.listen_after_bind(); }) {
    while (!server.is_running()) std::this_thread::yield();
  }
  Serving(const Serving&) = delete;
  Serving& operator=(const Serving&) = delete;
  ~Serving() {
    _server.stop();
    _thread.join();
  }

 private:
  httplib::Server& _server;
  std::thread _thread;
};

}  // namespace Kelvane::Testing
