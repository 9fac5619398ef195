// The connection layer seen from a raw socket: garbage instead of HTTP, idle clients, and
// the cap on open connections.
#include "tests/server/TestSupport.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace rwtest;

namespace {

class RawSocket {
 public:
  explicit RawSocket(std::uint16_t port) : Fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Connected_ = connect(Fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawSocket() { close(Fd_); }
  bool Connected() const { return Connected_; }
  void Send(const std::string& data) { ASSERT_EQ(send(Fd_, data.data(), data.size(), MSG_NOSIGNAL), static_cast<ssize_t>(data.size())); }
  // Everything until the peer closes or `seconds` pass; sets ClosedByPeer.
  std::string ReadAll(double seconds) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{Fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      char buf[4096];
      ssize_t n = recv(Fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        ClosedByPeer = true;
        break;
      }
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
  bool ClosedByPeer = false;

 private:
  int Fd_;
  bool Connected_ = false;
};

}  // namespace

class TransportTest : public ServerTest {};

TEST_F(TransportTest, GarbageGetsAJsonRefusalAndTheConnectionCloses) {
  RawSocket s(Port);
  ASSERT_TRUE(s.Connected());
  s.Send("HELLO THERE\r\n\r\n");
  auto reply = s.ReadAll(3);
  EXPECT_TRUE(s.ClosedByPeer);
  EXPECT_THAT(reply, ::testing::StartsWith("HTTP/1.1 400 Bad Request\r\n"));
  EXPECT_THAT(reply, ::testing::EndsWith(R"({"success":false,"msg":"The request is not valid HTTP."})"));
  EXPECT_EQ(Client->Get("/healthz").Status, 200);
}

TEST_F(TransportTest, IdleAndHalfSentRequestsAreDropped) {
  Restart([](rws::ServerConfig& c) { c.IdleTimeoutSeconds = 1; });
  RawSocket idle(Port), slow(Port);
  slow.Send("POST /api/user/register HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"na");
  idle.ReadAll(2.5);
  EXPECT_TRUE(idle.ClosedByPeer) << "an idle connection must not be held forever";
  slow.ReadAll(0.5);
  EXPECT_TRUE(slow.ClosedByPeer) << "a request that never completes must not be held forever";
}

TEST_F(TransportTest, ConnectionsBeyondTheCapAreClosed) {
  Restart([](rws::ServerConfig& c) { c.MaxConnections = 2; });
  RawSocket a(Port), b(Port);
  a.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  b.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_THAT(a.ReadAll(0.3), ::testing::HasSubstr("200 OK"));
  EXPECT_THAT(b.ReadAll(0.3), ::testing::HasSubstr("200 OK"));
  RawSocket c(Port);
  c.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(c.ReadAll(1.0), "");
  EXPECT_TRUE(c.ClosedByPeer);
}
