#include "tests/services/CloudFixture.h"

#include <condition_variable>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/net/NetworkTransport.h"
#include "platform/sdk/Tokens.h"
#include "platform/sdk/embedded/EmbeddedCloud.h"
#include "services/cloud/MergeRule.h"
#include "tests/support/Support.h"

namespace Kelvane::Testing {

using namespace std::chrono_literals;

bool RunUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    RunFrames();
    std::this_thread::sleep_for(500us);
  }
  return true;
}

sdk::Outcome Await(const std::function<void(sdk::Completion)>& operation) {
  const auto result = std::make_shared<std::optional<sdk::Outcome>>();
  operation([result](const sdk::Outcome& outcome) { *result = outcome; });
  EXPECT_TRUE(RunUntil([&] { return result->has_value(); }));
  return result->value_or(sdk::Outcome::Canceled());
}

struct LoopbackCloud::Server {
  struct Backlog {
    std::mutex mutex;
    std::string text;
  };

  explicit Server(LoopbackCloud& owner) : owner(owner) {
    constexpr size_t kThreads = 64;  // Each open connection holds one.
    http.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    http.set_keep_alive_max_count(1);
    http.set_tcp_nodelay(true);
    const auto handler = [this](const httplib::Request& request, httplib::Response& reply) { Serve(request, reply); };
    http.Get(".*", handler).Post(".*", handler).Put(".*", handler).Patch(".*", handler).Delete(".*", handler);
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
  }

  void Serve(const httplib::Request& request, httplib::Response& reply) {
    ++owner.requestCount;
    {
      const std::lock_guard lock(targetsMutex);
      targets.push_back(request.target);
    }
    const bool isWrite = request.method != "GET" && request.method != "POST";
    if (isWrite && owner.writesBeforeOutage.fetch_sub(1) == 0) owner.fault = Fault::ServerError;
    while (owner.fault == Fault::Hanging) std::this_thread::sleep_for(1ms);
    if (owner.fault != Fault::None) return Misbehave(request, reply);

    std::string_view target = request.target;
    for (const std::string& mount : owner.mounts) {
      if (target.starts_with(mount + "/")) target.remove_prefix(mount.size());
    }
    const HttpRequest forwarded{request.method, owner.Address() + std::string(target),
                                HttpHeaders(request.headers.begin(), request.headers.end()), request.body};
    if (request.get_header_value("Accept") == "text/event-stream") return Stream(forwarded, reply);
    const HttpResponse response = cloud.Answer(forwarded);
    reply.status = response.status;
    reply.headers.insert(response.headers.begin(), response.headers.end());
    reply.set_content(response.body, "application/json");
  }

  // The bad replies quote the request, as a careless server would.
  void Misbehave(const httplib::Request& request, httplib::Response& reply) const {
    const std::string quote = request.target + " " + request.body;
    reply.set_header("ETag", "tag");
    if (owner.fault == Fault::CutOff) {
      reply.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("1", 1);
        return false;
      });
    } else if (owner.fault == Fault::Garbage) {
      reply.set_content("<html>\xff" + quote + "\n\nevent: put\ndata: {\"path\":[\n\n", "text/html");
    } else {
      reply.status = 500;
      reply.set_content(sdk::WireJson::Object({{"error", sdk::WireJson::Object({{"message", quote}})}}).Dump(),
                        "application/json");
    }
  }

  void Stream(const HttpRequest& request, httplib::Response& reply) {
    const auto backlog = std::make_shared<Backlog>();
    reply.status = cloud
                       .Listen(request,
                               [weak = std::weak_ptr(backlog)](const std::string& data) {
                                 const auto open = weak.lock();
                                 if (!open) return false;
                                 const std::lock_guard lock(open->mutex);
                                 open->text += data;
                                 return true;
                               })
                       .status;
    if (reply.status != 200) return;
    reply.set_chunked_content_provider("text/event-stream", [this, backlog](size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(1ms);
      if (owner.fault != Fault::None) return false;
      const std::lock_guard lock(backlog->mutex);
      const std::string text = std::exchange(backlog->text, {});
      if (text.empty()) return true;
      return sink.write(text.data(), text.size()) && !owner.dropsStreams;
    });
  }

  LoopbackCloud& owner;
  std::mutex targetsMutex;
  std::vector<std::string> targets;
  sdk::EmbeddedCloud cloud{ScratchFolder() / "server.sqlite"};
  httplib::Server http;
  int port = 0;
  std::thread thread;
};

LoopbackCloud::LoopbackCloud() : _server(std::make_unique<Server>(*this)) {}

LoopbackCloud::~LoopbackCloud() { GoDown(); }

std::vector<std::string> LoopbackCloud::Targets() const {
  const std::lock_guard lock(_server->targetsMutex);
  return _server->targets;
}

std::string LoopbackCloud::Address() const { return "http://127.0.0.1:" + std::to_string(_server->port); }

void LoopbackCloud::WriteCloudJson() const {
  const auto json = sdk::WireJson::Object(
      {{"apiKey", "key"}, {"databaseUrl", Address() + "/"}, {"authUrl", Address()}, {"tokenUrl", Address()}});
  ASSERT_FALSE(Files::Replace(Device::ConfigFolder() / "cloud.json", json.Dump(), Files::kSaveFile));
}

void LoopbackCloud::GoDown() {
  if (!_server->thread.joinable()) return;
  fault = Fault::ServerError;
  _server->http.stop();
  _server->thread.join();
}

OtherDevice::OtherDevice(const LoopbackCloud& cloud, const std::string& name)
    : client(std::make_unique<NetworkTransport>(), cloud.Settings(), ScratchFolder() / name) {}

void OtherDevice::SignIn(const sdk::Credential& credential) {
  ASSERT_TRUE(Await([&](auto done) { client.auth.SignIn(credential, done); }).IsCompleted());
}

void OtherDevice::Send(const std::string& key, const sdk::WireJson& value, const std::string& func) {
  ++_pending;
  client.database.RunTransaction(
      {"Users", UserId(), key},
      [=](const auto& stored) { return Vesk::ShouldWrite(stored, value, func) ? std::optional(value) : std::nullopt; },
      [this](const sdk::Outcome& outcome) {
        EXPECT_TRUE(outcome.IsCompleted()) << outcome.message;
        --_pending;
      });
}

void OtherDevice::Write(const std::string& key, const sdk::WireJson& value) {
  Send(key, value, "");
  ASSERT_TRUE(RunUntil([this] { return IsIdle(); }));
}

std::string OtherDevice::Read(const std::string& key) {
  std::string text = "unread";
  const auto look = [&](const sdk::WireJson& stored) {
    text = stored.Dump();
    return std::optional<sdk::WireJson>();
  };
  Await([&](auto done) { client.database.RunTransaction({"Users", UserId(), key}, look, done); });
  return text;
}

std::string TokenFor(const std::string& subject) {
  return sdk::MakeUnsignedToken(sdk::WireJson::Object({{"sub", subject}, {"name", "Name of " + subject}}));
}

}  // namespace Kelvane::Testing
