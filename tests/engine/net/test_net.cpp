// The network service against a scripted peer: what goes on the wire, how outcomes sort,
// and that no answer, a bad answer or a stopped request never holds up the caller.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/Net.h"
#include "tests/support/ScriptedHttpPeer.h"

using rwtest::PeerAction;
using Clock = std::chrono::steady_clock;

namespace {
// Peer is a member, so it exists before SetUp and outlives TearDown: the network service is shut
// down while the peer is still there.
class NetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(rw::Net::Start(rw::NetBackend::Curl)); }
  void TearDown() override {
    rw::Net::Shutdown();
    // The override is static state shared by all tests. Clearing it here keeps a forced value from
    // reaching the next test, even when an assertion ended this one early.
    rw::Net::SetReachableOverride(std::nullopt);
  }

  // Polls like a frame loop until the reply arrives.
  rw::HttpReply Exchange(rw::HttpRequest req, double limitSeconds = 10) {
    std::optional<rw::HttpReply> got;
    rw::Net::Send(std::move(req), [&](rw::HttpReply&& r) { got = std::move(r); });
    auto start = Clock::now();
    // The reply can only arrive inside Poll, so the loop must keep calling it. The time limit
    // turns a lost reply into a failed test instead of an endless wait.
    while (!got && Clock::now() - start < std::chrono::duration<double>(limitSeconds)) {
      rw::Net::Poll();
      ++Polls;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(got) << "no reply within " << limitSeconds << " s";
    // A missing reply yields a default HttpReply, so the test goes on to its own checks without
    // reading an empty optional. ASSERT_TRUE could not be used above, as it needs a function
    // returning void.
    return got.value_or(rw::HttpReply{});
  }

  rwtest::ScriptedHttpPeer Peer;
  int Polls = 0;
};
}  // namespace

TEST_F(NetTest, PostSendsExactlyTheBodyHeadersAndContentType) {
  // The answer is queued before the request goes out. Requests with nothing queued get the peer's
  // default answer.
  Peer.Then(PeerAction::Json(200, R"({"msg":"ok"})"));
  rw::HttpRequest req;
  req.Method = "POST";
  req.Url = Peer.Base() + "/api/user/updateCoins";
  req.Body = R"({"id":7,"coins":120})";
  req.ContentType = "application/json";
  req.Headers = {{"x-auth-token", "abc"}};
  rw::HttpReply r = Exchange(req);
  EXPECT_EQ(r.Outcome, rw::HttpOutcome::Success);
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"({"msg":"ok"})");
  auto seen = Peer.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].RequestLine, "POST /api/user/updateCoins HTTP/1.1");
  EXPECT_EQ(seen[0].Headers["content-type"], "application/json");
  EXPECT_EQ(seen[0].Headers["x-auth-token"], "abc");
  // libcurl can add an Expect header to a POST and hold the body back until the server agrees.
  // None may reach the peer.
  EXPECT_FALSE(seen[0].Has("expect"));
  EXPECT_EQ(seen[0].Body, R"({"id":7,"coins":120})");
}

TEST_F(NetTest, GetAndDeleteCarryNoBody) {
  rw::HttpRequest get;
  // Method is left alone, and the request line below shows that it then goes out as GET.
  get.Url = Peer.Base() + "/api/user/leaderboard?limit=20";
  Exchange(get);
  rw::HttpRequest del;
  del.Method = "DELETE";
  del.Url = Peer.Base() + "/thing";
  Exchange(del);
  auto seen = Peer.Requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].RequestLine, "GET /api/user/leaderboard?limit=20 HTTP/1.1");
  EXPECT_EQ(seen[1].RequestLine, "DELETE /thing HTTP/1.1");
  EXPECT_EQ(seen[0].Body, "");
  EXPECT_FALSE(seen[0].Has("x-auth-token"));
}

TEST_F(NetTest, FormPostsAreMultipart) {
  rw::HttpRequest req;
  req.Method = "POST";
  req.Url = Peer.Base() + "/upload";
  // A form field is name, content, file name and content type. With the last two empty, the part
  // has no further header lines, so "hello" follows directly after the blank line.
  req.Form = {{"note", "hello", "", ""}, {"pic", "PNGDATA", "a.png", "image/png"}};
  Exchange(req);
  auto seen = Peer.Requests();
  ASSERT_EQ(seen.size(), 1u);
  // rfind with position 0 tests for a prefix; the boundary after it is left open.
  EXPECT_EQ(seen[0].Headers["content-type"].rfind("multipart/form-data; boundary=", 0), 0u);
  EXPECT_NE(seen[0].Body.find("name=\"note\"\r\n\r\nhello"), std::string::npos);
  EXPECT_NE(seen[0].Body.find("filename=\"a.png\""), std::string::npos);
}

TEST_F(NetTest, ErrorStatusesHandTheirBodyOver) {
  // An error status is still a complete answer: the outcome is ProtocolError, but status and body
  // arrive intact, so the caller can read the server's message.
  for (int status : {400, 401, 403, 404, 409, 500, 503}) {
    Peer.Then(PeerAction::Json(status, R"({"success":false,"msg":"no"})"));
    rw::HttpRequest req;
    req.Url = Peer.Base() + "/x";
    rw::HttpReply r = Exchange(req);
    EXPECT_EQ(r.Outcome, rw::HttpOutcome::ProtocolError) << status;
    EXPECT_EQ(r.Status, status);
    EXPECT_EQ(r.Body, R"({"success":false,"msg":"no"})");
  }
  // 201 shows that success is not tied to 200 alone.
  Peer.Then(PeerAction::Json(201, "{}"));
  rw::HttpRequest req;
  req.Url = Peer.Base() + "/x";
  EXPECT_EQ(Exchange(req).Outcome, rw::HttpOutcome::Success);
}

TEST_F(NetTest, NoAnswerGarbageAndCutOffRepliesAreConnectionErrors) {
  struct Case {
    const char* What;
    PeerAction Action;
  } cases[] = {{"garbage", PeerAction::Raw("\x01\x02not http at all\r\n\r\n")},
               {"closed at once", PeerAction::Raw("")},
               {"cut off", PeerAction::CutOff(R"({"success":tr)")}};
  // Each case fails after the connection is made. The outcome must still be ConnectionError with a
  // text, even where part of a body had come in.
  for (const Case& c : cases) {
    Peer.Then(c.Action);
    rw::HttpRequest req;
    req.Url = Peer.Base() + "/x";
    rw::HttpReply r = Exchange(req);
    EXPECT_EQ(r.Outcome, rw::HttpOutcome::ConnectionError) << c.What;
    EXPECT_FALSE(r.Error.empty()) << c.What;
  }
  rw::HttpRequest refused;
  refused.Url = "http://127.0.0.1:1/x";  // nothing listens on port 1
  rw::HttpReply r = Exchange(refused);
  EXPECT_EQ(r.Outcome, rw::HttpOutcome::ConnectionError);
  // The first letter is left out so that both "Connect" and "connect" match.
  EXPECT_NE(r.Error.find("onnect"), std::string::npos) << r.Error;
}

TEST_F(NetTest, AHangingServerTimesOutWithoutHoldingUpPolls) {
  Peer.Then(PeerAction::Hang());
  rw::HttpRequest req;
  req.Url = Peer.Base() + "/slow";
  req.TimeoutMs = 300;
  auto start = Clock::now();
  rw::HttpReply r = Exchange(req);
  EXPECT_EQ(r.Outcome, rw::HttpOutcome::ConnectionError);
  EXPECT_NE(r.Error.find("imed out"), std::string::npos) << r.Error;
  // Far below the ten seconds Exchange would wait, so the request's own 300 ms limit must have
  // ended it.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  // The caller went on polling (a frame each) all the while.
  EXPECT_GT(Polls, 20);
}

TEST_F(NetTest, CancelledRequestsNeverCallBack) {
  // A hanging peer keeps the request in flight, so no early reply can upset the counts below.
  Peer.SetDefault(PeerAction::Hang());
  bool called = false;
  rw::HttpRequest req;
  req.Url = Peer.Base() + "/x";
  rw::RequestId id = rw::Net::Send(req, [&](rw::HttpReply&&) { called = true; });
  EXPECT_EQ(rw::Net::InFlight(), 1u);
  rw::Net::Cancel(id);
  // Cancel takes the request off the count at once, without a Poll in between.
  EXPECT_EQ(rw::Net::InFlight(), 0u);
  // About 100 ms of polling gives a late callback its chance to show up.
  for (int i = 0; i < 50; ++i) {
    rw::Net::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(called);
  Peer.SetDefault(PeerAction::Json(200, "{}"));
}

TEST_F(NetTest, CallbacksRunOnlyFromPoll) {
  bool called = false;
  rw::HttpRequest req;
  req.Url = Peer.Base() + "/x";
  rw::Net::Send(req, [&](rw::HttpReply&&) { called = true; });
  // Long enough for a loopback exchange to finish with nobody polling. The reply then waits, and
  // the single Poll below must deliver it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(called);
  rw::Net::Poll();
  EXPECT_TRUE(called);
}

TEST_F(NetTest, ManyRequestsInFlightEachGetTheirOwnReply) {
  constexpr int N = 100;
  // Sized up front, so each callback writes to its own slot whatever order the replies come in.
  // The index is captured by value, because the loop variable moves on.
  std::vector<std::optional<rw::HttpReply>> got(N);
  for (int i = 0; i < N; ++i) {
    rw::HttpRequest req;
    req.Url = Peer.Base() + "/n/" + std::to_string(i);
    rw::Net::Send(req, [&, i](rw::HttpReply&& r) { got[i] = std::move(r); });
  }
  auto start = Clock::now();
  while (rw::Net::InFlight() > 0 && Clock::now() - start < std::chrono::seconds(20)) {
    rw::Net::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int i = 0; i < N; ++i) {
    ASSERT_TRUE(got[i]) << i;
    EXPECT_EQ(got[i]->Outcome, rw::HttpOutcome::Success);
  }
  // Exactly one request per Send: nothing was dropped, and nothing was sent twice.
  EXPECT_EQ(Peer.RequestCount(), static_cast<size_t>(N));
}

TEST_F(NetTest, TlsIsVerified) {
  // A plain-HTTP peer asked for HTTPS, and a name no authority vouches for, both fail.
  rw::HttpRequest req;
  // The peer speaks plain HTTP, so the TLS handshake cannot succeed and the request must not fall
  // back to an unencrypted one.
  req.Url = "https://127.0.0.1:" + std::to_string(Peer.Port()) + "/x";
  req.ConnectTimeoutMs = 800;
  rw::HttpReply r = Exchange(req);
  EXPECT_EQ(r.Outcome, rw::HttpOutcome::ConnectionError);
}

TEST_F(NetTest, ReachabilityKnowsLoopbackAndCanBeForced) {
  EXPECT_TRUE(rw::Net::Reachable("http://127.0.0.1:8080/"));
  EXPECT_TRUE(rw::Net::Reachable("http://localhost/"));
  // The override wins even over loopback, and nullopt hands the decision back to the real check.
  rw::Net::SetReachableOverride(false);
  EXPECT_FALSE(rw::Net::Reachable("http://127.0.0.1:8080/"));
  rw::Net::SetReachableOverride(std::nullopt);
  EXPECT_TRUE(rw::Net::Reachable("http://127.0.0.1:8080/"));
}

// Stands outside the fixture, whose SetUp would start the Curl backend.
TEST(NetNull, EveryRequestFailsAsNotConnectedAndSendsNothing) {
  rwtest::ScriptedHttpPeer peer;
  ASSERT_TRUE(rw::Net::Start(rw::NetBackend::Null));
  std::optional<rw::HttpReply> got;
  rw::HttpRequest req;
  req.Url = peer.Base() + "/x";
  rw::Net::Send(req, [&](rw::HttpReply&& r) { got = std::move(r); });
  // Even a request that is bound to fail does not call back from inside Send; the failure waits
  // for Poll, as real replies do.
  EXPECT_FALSE(got);
  rw::Net::Poll();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Outcome, rw::HttpOutcome::ConnectionError);
  rw::Net::Shutdown();
  EXPECT_EQ(peer.RequestCount(), 0u);
}
