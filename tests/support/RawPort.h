// A loopback port that speaks no protocol, for what a client does with a server that makes no sense or none at all.
#pragma once

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include "platform/core/Files.h"

namespace Kelvane::Testing {

/// Takes every connection, writes `answer` into it if there is one, and then says nothing until it goes out of scope.
/// It counts the connections.
class RawPort {
 public:
  explicit RawPort(const char* address, int port = 0, std::string answer = "")
      : _socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)), _answer(std::move(answer)) {
    sockaddr_in place{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, address, &place.sin_addr);
    socklen_t size = sizeof(place);
    auto* generic = reinterpret_cast<sockaddr*>(&place);
    if (bind(_socket.Get(), generic, size) + listen(_socket.Get(), 64) + getsockname(_socket.Get(), generic, &size)) {
      throw std::runtime_error("the raw port can't listen");
    }
    this->port = ntohs(place.sin_port);
    _thread = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
  }

  int port = 0;

  int Connections() const { return _connections; }

 private:
  void Serve(const std::stop_token& stop) {
    std::vector<FileDescriptor> held;
    while (!stop.stop_requested()) {
      pollfd waiting{.fd = _socket.Get(), .events = POLLIN};
      if (poll(&waiting, 1, 10) <= 0) continue;
      FileDescriptor connection(accept(_socket.Get(), nullptr, nullptr));
      if (!connection) continue;
      ++_connections;
      if (!_answer.empty()) send(connection.Get(), _answer.data(), _answer.size(), MSG_NOSIGNAL);
      held.push_back(std::move(connection));
    }
  }

  FileDescriptor _socket;
  std::string _answer;
  std::atomic<int> _connections = 0;
  std::jthread _thread;
};

}  // namespace Kelvane::Testing
