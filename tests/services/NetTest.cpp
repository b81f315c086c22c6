/*
 * Checks the network code against servers on the loopback interface, along with the event stream
 * parser and the mail checks that need no server. A server answers on a thread of its own while
 * the test's thread runs frames through RunUntil, until the transport or the mailer has reported
 * its end. The callbacks fill locals of the test, which are judged after that. Servers also note
 * what reached them, so a test can tell what was not sent.
 */
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <unistd.h>

#include "framework/util/VeskTools.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/net/EventStream.h"
#include "platform/net/Mail.h"
#include "platform/net/NetworkTransport.h"
#include "tests/services/CloudFixture.h"
#include "tests/support/RawPort.h"
#include "tests/support/Serving.h"
#include "tests/support/Support.h"

namespace Kelvane::Testing {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(EventStream, EventsComeOutWholeWhereverTheStreamIsCut) {
  // Mixes what the format allows: a comment line, CRLF and bare LF, a space after the colon or
  // none. The two data lines are joined by a newline, cancel comes out although it has no data,
  // and half doesn't, since no blank line ends it.
  const std::string_view stream = ": hello\r\nevent: put\r\ndata: {\r\ndata: }\r\n\r\nevent:cancel\n\nevent: half";
  // The bounds take in both ends, where one piece is empty, and some cuts split a CRLF pair. Each
  // cut needs a new reader, because a reader carries an unfinished line or event over to the next
  // Feed.
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    EventStreamReader reader;
    std::string read;
    for (const std::string_view piece : {stream.substr(0, cut), stream.substr(cut)}) {
      for (const StreamEvent& event : reader.Feed(piece)) read += event.name + "=" + event.data + ";";
    }
    EXPECT_EQ(read, "put={\n};cancel=;") << cut;
  }
}

// The byte at each offset of the flood tells whether anything was lost or moved.
char FloodByte(size_t offset) { return static_cast<char>('a' + offset % 23); }

TEST(NetworkTransport, AFloodingStreamIsReadNoFasterThanTheFramesTakeIt) {
  constexpr size_t kTotal = 48 << 20;
  constexpr size_t kPiece = 1 << 10;
  std::atomic<size_t> sent = 0;
  httplib::Server server;
  // The server blocks in its write while the client holds back. A timeout shorter than that pause
  // would end the stream early.
  server.set_write_timeout(std::chrono::minutes(1));
  server.Get("/flood", [&](const httplib::Request&, httplib::Response& reply) {
    reply.set_content_provider(kTotal, "text/event-stream", [&](size_t offset, size_t, httplib::DataSink& sink) {
      std::string piece(std::min(kPiece, kTotal - offset), ' ');
      for (size_t at = 0; at < piece.size(); ++at) piece[at] = FloodByte(offset + at);
      sent = offset + piece.size();
      return sink.write(piece.data(), piece.size());
    });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  const Serving serving(server);

  NetworkTransport transport;
  size_t received = 0;
  size_t mostInOneFrame = 0;
  size_t inThisFrame = 0;
  bool isIntact = true;
  std::optional<bool> end;
  transport.Stream(
      {.url = fmt::format("http://127.0.0.1:{}/flood", port)},
      [&](std::string_view data) {
        // received doubles as the offset of the next byte. A lost piece of 1024 bytes would shift
        // the letters by 1024 % 23 = 12 and show here; a loss of a multiple of 23 could keep them
        // in step, so the end compares the total too.
        for (const char byte : data) isIntact = isIntact && byte == FloodByte(received++);
        mostInOneFrame = std::max(mostInOneFrame, inThisFrame += data.size());
      },
      [&](const HttpResponse& response) { end = response.IsSuccess() && received == kTotal; });

  // While no frame runs, the client must stop taking what the server sends.
  for (size_t before = kTotal; before != sent && sent < kTotal;) {
    // Starting from kTotal gets the loop going. It ends when two looks half a second apart find
    // the same count, as the server is then stuck in a write, or when everything has been sent.
    before = sent;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  EXPECT_LT(sent, kTotal);
  ASSERT_TRUE(RunUntil([&] {
    inThisFrame = 0;
    return end.has_value();
  }));
  EXPECT_TRUE(*end);
  EXPECT_TRUE(isIntact);
  EXPECT_LT(mostInOneFrame, size_t{1} << 20);
}

// Whatever it carries, a request is sent on only to the server that it was addressed to.
TEST(NetworkTransport, ARedirectIsFollowedOnlyOnTheSameServer) {
  httplib::Server server;
  server.Post("/go", [](const httplib::Request& request, httplib::Response& reply) {
    reply.status = std::stoi(request.get_param_value("status"));
    reply.set_header("Location", request.get_param_value("to"));
  });
  const auto landed = [](const httplib::Request& request, httplib::Response& reply) {
    reply.set_content(request.method + " " + request.body, "text/plain");
  };
  server.Get("/landed", landed);
  server.Post("/landed", landed);
  const int port = server.bind_to_any_port("127.0.0.1");
  const Serving serving(server);
  // These listen where a followed redirect would arrive: the same port on another loopback
  // address, and another port on this one. The https target on the server's own port has no such
  // counter, so only the response shows that case.
  const RawPort otherHost("127.0.0.2", port);
  const RawPort otherPort("127.0.0.1");

  const std::string sameServer = fmt::format("http://127.0.0.1:{}/landed", port);
  const struct {
    std::string to;
    bool isFollowed;
  } targets[] = {
      {"/landed", true},
      {sameServer, true},
      {fmt::format("http://127.0.0.2:{}/landed", port), false},
      {fmt::format("https://127.0.0.2:{}/landed", port), false},
      {fmt::format("http://127.0.0.1:{}/landed", otherPort.port), false},
      {fmt::format("https://127.0.0.1:{}/landed", otherPort.port), false},
      {fmt::format("https://127.0.0.1:{}/landed", port), false},
  };
  // A 301, 302 or 303 turns the POST into a GET without a body, hence the bare space at the end of
  // the echo; 307 and 308 repeat method and body.
  const std::pair<int, const char*> statuses[] = {{301, "GET "},
                                                  {302, "GET "},
                                                  {303, "GET "},
                                                  {307, "POST grant_type=refresh_token&refresh_token=secret"},
                                                  {308, "POST grant_type=refresh_token&refresh_token=secret"}};
  NetworkTransport transport;
  for (const auto& [to, isFollowed] : targets) {
    for (const auto& [status, followedBy] : statuses) {
      SCOPED_TRACE(fmt::format("{} to {}", status, to));
      std::optional<HttpResponse> response;
      transport.Send(
          {.method = "POST",
           .url = fmt::format("http://127.0.0.1:{}/go?status={}&to={}", port, status, Text::PercentEncode(to)),
           .body = "grant_type=refresh_token&refresh_token=secret",
           .timeoutSeconds = 2},
          [&](const HttpResponse& reply) { response = reply; });
      ASSERT_TRUE(RunUntil([&] { return response.has_value(); }));
      EXPECT_EQ(response->ErrorText(), isFollowed ? "" : fmt::format("HTTP {}", status));
      EXPECT_EQ(response->body, isFollowed ? followedBy : "");
      EXPECT_EQ(otherHost.Connections() + otherPort.Connections(), 0);
    }
  }
}

TEST(Mail, NeitherAddressNorIdCanAddAHeaderOrARecipient) {
  ASSERT_FALSE(Files::Replace(Device::ConfigFolder() / "mail.json", R"({"relay":"127.0.0.1","sender":"g@a.example"})",
                              Files::kSaveFile));
  const LogCapture log;
  for (const char* good : {"ann@a.example", "o'a+b.c@x-y.example", "ann@localhost"}) {
    EXPECT_TRUE(VeskTools::IsValidEmail(good)) << good;
  }
  for (const char* bad : {"", "ann", "@a.example", "ann@", "a..b@a.example", "Ann <ann@a.example>", " ann@a.example",
                          "a@a.example,b@a.example", "a@a.example\r\nBcc: b@a.example", "a@a.example> NOTIFY=x"}) {
    EXPECT_FALSE(VeskTools::IsValidEmail(bad)) << bad;
    EXPECT_FALSE(VeskTools::SendMail(bad, "id")) << bad;
  }
  EXPECT_FALSE(VeskTools::SendMail("ann@a.example", "id\r\nBcc: b@a.example"));
  // ComposeMail takes texts with line breaks instead of refusing them. Since Bcc may not appear
  // anywhere in the result, body included, such texts can't be copied in as they are.
  EXPECT_THAT(ComposeMail("g@a.example", {"ann@a.example", "é\r\nBcc: x", "\r\n.\r\nBcc: x"}), Not(HasSubstr("Bcc")));
}

TEST(Mail, ARelayWithoutTlsGetsNeitherThePasswordNorTheMail) {
  const FileDescriptor listener(socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof(address);
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  ASSERT_EQ(
      bind(listener.Get(), generic, size) + listen(listener.Get(), 1) + getsockname(listener.Get(), generic, &size), 0);
  std::string heard;
  std::jthread relay([&] {
    const FileDescriptor client(accept(listener.Get(), nullptr, nullptr));
    char buffer[512];
    // Greets first, then answers whatever arrives with the same EHLO reply, which offers AUTH but
    // no STARTTLS. The loop ends when the client hangs up. MSG_NOSIGNAL turns a write to a closed
    // connection into an error instead of a SIGPIPE that would end the whole test process.
    for (std::string_view reply = "220 hello\r\n"; send(client.Get(), reply.data(), reply.size(), MSG_NOSIGNAL) > 0;
         reply = "250-hello\r\n250 AUTH PLAIN\r\n") {
      const ssize_t count = read(client.Get(), buffer, sizeof(buffer));
      if (count <= 0) break;
      heard.append(buffer, count);
    }
  });
  EXPECT_FALSE(Files::Replace(
      Device::ConfigFolder() / "mail.json",
      fmt::format(R"({{"relay":"127.0.0.1","port":{},"sender":"g@a.example","user":"g","password":"secret"}})",
                  ntohs(address.sin_port)),
      Files::kSaveFile));

  const LogCapture log;
  EXPECT_TRUE(VeskTools::SendMail("ann@a.example", "id"));
  EXPECT_TRUE(RunUntil([&] { return log.Count("SendMail failed") == 1; }));
  // The relay's thread writes to heard until it ends, so the join has to come before the check.
  // EHLO shows that the client did talk to the relay.
  relay.join();
  EXPECT_THAT(heard, testing::AllOf(HasSubstr("EHLO"), Not(HasSubstr("AUTH")), Not(HasSubstr("MAIL"))));
}

}  // namespace
}  // namespace Kelvane::Testing
