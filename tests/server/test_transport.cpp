// The connection layer seen from a raw socket: garbage instead of HTTP, idle clients, and
// the cap on open connections.
#include "tests/server/RawSocket.h"
#include "tests/server/TestSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using namespace rwtest;


class TransportTest : public ServerTest {};

TEST_F(TransportTest, GarbageGetsAJsonRefusalAndTheConnectionCloses) {
  RawSocket s(Port);
  ASSERT_TRUE(s.Connected());
  // The blank line ends the header block, so the server has a complete head to judge and need not
  // wait for more.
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
  // The header promises 100 bytes and only 4 follow, so the request stays unfinished.
  slow.Send("POST /api/user/register HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"na");
  idle.ReadAll(2.5);
  EXPECT_TRUE(idle.ClosedByPeer) << "an idle connection must not be held forever";
  // Both sockets were opened together, so the one-second limit for this one has already run out
  // during the wait on the idle socket, and half a second is enough.
  slow.ReadAll(0.5);
  EXPECT_TRUE(slow.ClosedByPeer) << "a request that never completes must not be held forever";
}

TEST_F(TransportTest, ConnectionsBeyondTheCapAreClosed) {
  Restart([](rws::ServerConfig& c) { c.MaxConnections = 2; });
  RawSocket a(Port), b(Port);
  a.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  b.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  // The replies prove that both connections were accepted and fill the cap before the third one
  // arrives.
  EXPECT_THAT(a.ReadAll(0.3), ::testing::HasSubstr("200 OK"));
  EXPECT_THAT(b.ReadAll(0.3), ::testing::HasSubstr("200 OK"));
  RawSocket c(Port);
  c.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  // The extra connection is closed without any HTTP reply.
  EXPECT_EQ(c.ReadAll(1.0), "");
  EXPECT_TRUE(c.ClosedByPeer);
}
