#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "framework/util/VeskTools.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/net/EventStream.h"
#include "platform/net/Mail.h"
#include "tests/services/CloudFixture.h"
#include "tests/support/Support.h"

namespace Kelvane::Testing {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(EventStream, EventsComeOutWholeWhereverTheStreamIsCut) {
  const std::string_view stream = ": hello\r\nevent: put\r\ndata: {\r\ndata: }\r\n\r\nevent:cancel\n\nevent: half";
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    EventStreamReader reader;
    std::string read;
    for (const std::string_view piece : {stream.substr(0, cut), stream.substr(cut)}) {
      for (const StreamEvent& event : reader.Feed(piece)) read += event.name + "=" + event.data + ";";
    }
    EXPECT_EQ(read, "put={\n};cancel=;") << cut;
  }
}

TEST(Mail, NeitherAddressNorIdCanAddAHeaderOrARecipient) {
  ASSERT_FALSE(Files::Replace(Device::ConfigFolder() / "mail.json", R"({"relay":"127.0.0.1","sender":"g@a.example"})"));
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
                  ntohs(address.sin_port))));

  const LogCapture log;
  EXPECT_TRUE(VeskTools::SendMail("ann@a.example", "id"));
  EXPECT_TRUE(RunUntil([&] { return log.Count("SendMail failed") == 1; }));
  relay.join();
  EXPECT_THAT(heard, testing::AllOf(HasSubstr("EHLO"), Not(HasSubstr("AUTH")), Not(HasSubstr("MAIL"))));
}

}  // namespace
}  // namespace Kelvane::Testing
