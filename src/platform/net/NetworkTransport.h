// The transport that reaches real servers, through libcurl on a thread of its own.
#pragma once

#include <memory>

#include "platform/net/Http.h"

namespace Kelvane {

/// Validates certificates, and follows a redirect only on the server that the request was addressed to: the same
/// scheme, host and port. Destroying it drops the running calls at once.
class NetworkTransport final : public HttpTransport {
 public:
  NetworkTransport();
  ~NetworkTransport() override;

 private:
  void Begin(std::shared_ptr<HttpExchange> exchange) override;

  class Worker;
  std::unique_ptr<Worker> _worker;
};

}  // namespace Kelvane
