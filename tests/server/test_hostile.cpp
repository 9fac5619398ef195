// A hostile client's bytes: framing that hides a second request, requests that never end,
// refusals the client must still be able to read, connections hoarded from one address, a
// stop with requests already sent, and the operations endpoints kept to operators.
#include "tests/server/RawSocket.h"
#include "tests/server/TestSupport.h"

#include "server/src/AccessLog.h"

#include <gmock/gmock.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <thread>
#include <vector>

using namespace rwtest;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class HostileTest : public ServerTest {};

namespace {

const std::string ChunkedRegister =
    "POST /api/user/register HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";

// Sends `head`, then `filler` over and over until the server answers (or 8 MiB went out);
// returns what was sent.
std::size_t SendUntilAnswered(RawSocket& s, const std::string& head, const std::string& filler) {
  std::size_t sent = 0;
  if (!s.Send(head)) return sent;
  sent += head.size();
  while (sent < 8u << 20 && !s.Readable(1)) {
    if (!s.Send(filler)) break;
    sent += filler.size();
  }
  return sent;
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

TEST_F(HostileTest, FramingThatNeverEndsIsRefusedAtTheLimits) {
  struct Case {
    const char* What;
    std::string Head, Filler;
    std::vector<std::string> Statuses;  // acceptable first lines
  };
  const std::string piece(4096, 'a');
  const std::vector<Case> cases = {
      {"a chunk extension", ChunkedRegister + "1;ext=", piece, {"HTTP/1.1 413"}},
      {"a trailer", ChunkedRegister + "1\r\n{\r\n0\r\nX-Trailer: ", piece, {"HTTP/1.1 413"}},
      {"many small chunks", ChunkedRegister, Repeat("1\r\n \r\n", 512), {"HTTP/1.1 413"}},
      {"leading zeros in a chunk size", ChunkedRegister, std::string(4096, '0'), {"HTTP/1.1 413", "HTTP/1.1 400"}},
      {"whitespace in a chunk size", ChunkedRegister + "1", std::string(4096, ' '), {"HTTP/1.1 413", "HTTP/1.1 400"}},
      {"a header line", "GET /healthz HTTP/1.1\r\nX-Long: ", piece, {"HTTP/1.1 431"}},
      {"many header lines", "GET /healthz HTTP/1.1\r\n", Repeat("X-A: b\r\n", 512), {"HTTP/1.1 431"}},
  };
  for (const auto& c : cases) {
    RawSocket s(Port);
    ASSERT_TRUE(s.Connected());
    std::size_t sent = SendUntilAnswered(s, c.Head, c.Filler);
    auto reply = s.ReadAll(3);
    bool known = false;
    for (const auto& status : c.Statuses) known |= reply.rfind(status, 0) == 0;
    EXPECT_TRUE(known) << c.What << ": " << reply.substr(0, 60);
    EXPECT_LT(sent, 4u << 20) << c.What << ": the server kept reading";
  }
  EXPECT_EQ(Client->Get("/healthz").Status, 200);
}

TEST_F(HostileTest, ChunkedBodiesWithinTheLimitsAreServed) {
  RawSocket s(Port);
  s.Send(ChunkedRegister + "5\r\n{\"nam\r\n9;x=y\r\ne\":\"Ann\"}\r\n0\r\nX-Trailer: ok\r\n\r\n");
  auto reply = s.ReadAll(0.5);
  EXPECT_THAT(reply, StartsWith("HTTP/1.1 201"));
  EXPECT_THAT(reply, HasSubstr(R"("name":"Ann")"));
}

TEST_F(HostileTest, AmbiguousBodyFramingIsRefusedAndTheConnectionCloses) {
  const std::string smuggled = "GET /api/user/leaderboard HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::vector<std::string> heads = {
      "Transfer-Encoding: gzip\r\n",
      "Transfer-Encoding: identity\r\n",
      "Transfer-Encoding: xchunked\r\n",
      "Transfer-Encoding: chunked, gzip\r\n",
      "Transfer-Encoding: gzip, chunked\r\n",
      "Transfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n",
      "Transfer-Encoding: chunked,\r\n",
      "Transfer-Encoding: \r\n",
      "Content-Length: 48\r\nTransfer-Encoding: chunked\r\n",
      "Transfer-Encoding: chunked\r\nContent-Length: 48\r\n",
      "Content-Length: 48\r\nTransfer-Encoding: gzip\r\n",
      "Transfer-Encoding: gzip\r\nContent-Length: 48\r\n",
  };
  for (const auto& head : heads) {
    RawSocket s(Port);
    s.Send("POST /api/user/register HTTP/1.1\r\nHost: x\r\n" + head + "\r\n" + smuggled);
    auto reply = s.ReadAll(2);
    EXPECT_THAT(reply, StartsWith("HTTP/1.1 400")) << head;
    EXPECT_EQ(ReplyCount(reply), 1) << head << ": the body was served as a request";
    EXPECT_TRUE(s.ClosedByPeer) << head;
  }
  RawSocket upper(Port);
  upper.Send("POST /api/user/register HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: Chunked\r\n\r\nd\r\n{\"name\":\"Bo\"}\r\n0\r\n\r\n");
  EXPECT_THAT(upper.ReadAll(0.5), StartsWith("HTTP/1.1 201")) << "coding names are case-insensitive";
}

TEST_F(HostileTest, AClientStillSendingReadsItsRefusal) {
  struct Case {
    std::string Head;
    const char* Status;
  };
  const std::vector<Case> cases = {
      {"POST /api/user/register HTTP/1.1\r\nHost: x\r\nContent-Length: 10000000\r\n\r\n", "HTTP/1.1 413"},
      {"GET /healthz HTTP/1.1\r\nX-Big: " + std::string(40000, 'h'), "HTTP/1.1 431"},
  };
  for (const auto& c : cases) {
    RawSocket s(Port);
    s.Send(c.Head);
    // The client goes on sending before it looks for a reply, as an uploading client does.
    for (int i = 0; i < 16; ++i) s.Send(std::string(16 * 1024, 'b'));
    auto reply = s.ReadAll(4);
    EXPECT_THAT(reply, StartsWith(c.Status)) << "reset before the status could be read";
    EXPECT_FALSE(s.Reset);
  }
}

TEST_F(HostileTest, AStopAnswersEveryRequestAlreadySent) {
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<RawSocket>> sockets;
    for (int i = 0; i < 64; ++i) {
      sockets.push_back(std::make_unique<RawSocket>(Port));
      sockets.back()->Send("GET /api/user/leaderboard HTTP/1.1\r\nHost: x\r\n\r\n");
    }
    Server->Stop();
    int answered = 0;
    for (std::size_t i = 0; i < sockets.size(); ++i) {
      auto reply = sockets[i]->ReadAll(3);
      bool ok = reply.rfind("HTTP/1.1 200", 0) == 0;
      answered += ok;
      if (!ok) ADD_FAILURE() << "round " << round << " connection " << i << " got \"" << reply.substr(0, 40) << "\"";
      // A stopping server closes once it has answered, also a connection whose reply was
      // still being written when the stop began: it must not wait for the client to go.
      EXPECT_TRUE(sockets[i]->ClosedByPeer) << "round " << round << " connection " << i << " left open";
    }
    EXPECT_EQ(answered, 64) << "round " << round;
    sockets.clear();
    Client.reset();
    StopServer();
    StartServer();
  }
}

TEST_F(HostileTest, OneAddressCannotTakeEveryConnection) {
  Restart([](rws::ServerConfig& c) { c.MaxConnectionsPerAddress = 3; });
  Client.reset();  // its kept-alive connection would count
  std::vector<std::unique_ptr<RawSocket>> silent;
  for (int i = 0; i < 3; ++i) silent.push_back(std::make_unique<RawSocket>(Port));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  RawSocket extra(Port);
  extra.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(extra.ReadAll(1), "");
  EXPECT_TRUE(extra.ClosedByPeer);
  RawSocket neighbour(Port, "127.0.0.2");
  ASSERT_TRUE(neighbour.Connected());
  neighbour.Send("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_THAT(neighbour.ReadAll(1), StartsWith("HTTP/1.1 200")) << "another address still gets in";
  silent.pop_back();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  RawSocket again(Port);
  again.Send("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_THAT(again.ReadAll(1), StartsWith("HTTP/1.1 200")) << "a closed connection frees its slot";
}

TEST_F(HostileTest, MetricsGoOnlyToTheOperationsListener) {
  EXPECT_EQ(Client->Get("/metrics").Status, 200) << "a loopback client is this machine's operator";
  Restart([](rws::ServerConfig& c) { c.MetricsListen = "127.0.0.1:0"; });
  auto main = Client->Get("/metrics");
  EXPECT_EQ(main.Status, 404);
  EXPECT_EQ(main.Body, R"({"success":false,"msg":"Not found."})");
  HttpClient ops("http://127.0.0.1:" + std::to_string(Server->MetricsPort()));
  auto metrics = ops.Get("/metrics");
  EXPECT_EQ(metrics.Status, 200);
  EXPECT_THAT(metrics.Body, HasSubstr("rugwright_requests_total"));
  EXPECT_EQ(ops.Get("/healthz").Status, 200);
  EXPECT_EQ(ops.Get("/api/user/leaderboard").Status, 404) << "the operations listener serves no players";
}

TEST_F(HostileTest, TheAccessLogEscapesWhatThePathHolds) {
  std::ostringstream captured;
  auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(captured)));
  Restart([](rws::ServerConfig& c) { c.AccessLog = true; });
  RawSocket s(Port);
  s.Send("GET /a\"b\\c\xff\xfe HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  s.ReadAll(1);
  StopServer();
  spdlog::set_default_logger(previous);
  std::string log = captured.str();
  EXPECT_THAT(log, Not(HasSubstr("\xff"))) << log;
  EXPECT_THAT(log, Not(HasSubstr("/a\"b")));
  EXPECT_EQ(rws::EscapeForLog("/a\"b\\c\xff\x01 ok"), "/a\\x22b\\x5cc\\xff\\x01 ok");
  StartServer();
}
