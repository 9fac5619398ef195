// Bounds and operations: oversized requests, unknown routes, rate limits, keep-alive,
// top fans and their pictures, health, metrics and an access log that keeps secrets out.
#include "tests/server/TestSupport.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace rwtest;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

class LimitsTest : public ServerTest {};

TEST_F(LimitsTest, OversizedBodiesAndHeadsGetAClearRefusal) {
  auto big = Client->Post("/api/user/register", json{{"name", std::string(100 * 1024, 'x')}}.dump());
  EXPECT_EQ(big.Status, 413);
  EXPECT_EQ(big.Body, R"({"success":false,"msg":"The request body is too large."})");
  std::string longName;
  for (int i = 0; i < 2500; ++i) longName += "\xF0\x9F\xA7\xBD";  // 10 kB of emoji, 30 kB encoded
  auto head = Client->Get("/api/user/get-rank?name=" + Encode(longName));
  EXPECT_EQ(head.Status, 431);
  EXPECT_EQ(head.Body, R"({"success":false,"msg":"The request head is too large."})");
  // A 10 kB name that fits the head limit is simply unknown.
  Restart([](rws::ServerConfig& c) { c.MaxHeaderBytes = 64 * 1024; });
  auto fits = Client->Get("/api/user/get-rank?name=" + Encode(longName));
  EXPECT_EQ(fits.Status, 404);
  EXPECT_EQ(Client->Get("/healthz").Status, 200) << "the server keeps serving after refusals";
}

TEST_F(LimitsTest, UnknownRoutesAndMethods) {
  for (const char* path : {"/api", "/api/user", "/api/user/register/", "/API/USER/REGISTER", "/../etc/passwd",
                           "/fans/../../etc/passwd", "/favicon.ico"}) {
    auto r = Client->Get(path);
    EXPECT_EQ(r.Status, 404) << path;
    EXPECT_EQ(r.Body, R"({"success":false,"msg":"Not found."})") << path;
  }
  auto get = Client->Get("/api/user/register");
  EXPECT_EQ(get.Status, 405);
  EXPECT_EQ(get.Headers["allow"], "POST");
  EXPECT_EQ(get.Body, R"({"success":false,"msg":"Method not allowed."})");
  auto post = Client->Post("/api/user/leaderboard?limit=20", "{}");
  EXPECT_EQ(post.Status, 405);
  EXPECT_EQ(post.Headers["allow"], "GET");
  auto del = Client->Send("DELETE", "/api/user/get-rank?name=Ann", nullptr, std::nullopt);
  EXPECT_EQ(del.Status, 405);
}

TEST_F(LimitsTest, ClientsOverTheirRateAreAskedToWait) {
  Restart([](rws::ServerConfig& c) {
    c.RateLimit = 0.5;
    c.RateBurst = 3;
  });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Client->Get("/api/user/leaderboard").Status, 200) << i;
  auto r = Client->Get("/api/user/leaderboard");
  EXPECT_EQ(r.Status, 429);
  EXPECT_EQ(r.Headers["retry-after"], "1");
  EXPECT_EQ(r.Body, R"({"success":false,"msg":"Too many requests. Wait a moment and try again."})");
  auto fans = Client->Get("/api/top/fans/getAll?limit=5");
  EXPECT_EQ(fans.Status, 429);
  EXPECT_EQ(fans.Body,
            R"({"success":false,"msg":"Too many requests. Wait a moment and try again.","message":"Too many requests. Wait a moment and try again."})");
  EXPECT_EQ(Client->Get("/healthz").Status, 200) << "health checks are not rate limited";
}

// A rank request first tried on the I/O thread and then handed to a worker (a name the
// index does not know, which the database must look up) counts once against the rate.
TEST_F(LimitsTest, EveryKindOfRequestCountsOnceAgainstTheRate) {
  Restart([](rws::ServerConfig& c) {
    c.RateLimit = 0.01;
    c.RateBurst = 4;
  });
  const char* requests[] = {"/api/user/get-rank?name=Nobody", "/api/user/get-rank?name=Nobody%20Else",
                            "/api/user/leaderboard", "/api/user/get-rank?name=Nobody"};
  for (const char* path : requests) EXPECT_NE(Client->Get(path).Status, 429) << path;
  EXPECT_EQ(Client->Get("/api/user/leaderboard").Status, 429);
}

TEST_F(LimitsTest, ConnectionsStayOpenBetweenRequests) {
  auto first = Client->Get("/api/user/leaderboard");
  EXPECT_EQ(first.NewConnections, 1);
  for (int i = 0; i < 5; ++i) {
    auto r = Client->Post("/api/user/register", json{{"name", "K" + std::to_string(i)}}.dump());
    EXPECT_EQ(r.Status, 201);
    EXPECT_EQ(r.NewConnections, 0) << "request " << i << " opened a new connection";
  }
  // Errors keep the connection too (only refusals of unreadable requests close it).
  EXPECT_EQ(Client->Post("/api/user/register", "junk").NewConnections, 0);
}

TEST_F(LimitsTest, TopFansAndTheirPicturesAreConfiguredData) {
  std::filesystem::create_directories(Folder + "/fans/pics");
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300, '\x07');
  for (const char* f : {"mia.png", "leo.png", "zoe.jpg"}) std::ofstream(Folder + "/fans/pics/" + f, std::ios::binary) << png;
  std::ofstream(Folder + "/fans/fans.json") << R"({"fans":[{"name":"Mia","image":"pics/mia.png"},)"
                                               R"({"name":"Leo \"L\"","image":"pics/leo.png"},)"
                                               R"({"name":"Zoë","image":"pics/zoe.jpg"}]})";
  Restart([&](rws::ServerConfig& c) { c.FansFile = Folder + "/fans/fans.json"; });
  auto all = Client->Get("/api/top/fans/getAll?limit=5");
  EXPECT_EQ(all.Status, 200);
  EXPECT_EQ(all.Body,
            R"({"success":true,"data":[{"name":"Mia","image":"pics/mia.png"},{"name":"Leo \"L\"","image":"pics/leo.png"},{"name":"Zoë","image":"pics/zoe.jpg"}]})");
  auto two = json::parse(Client->Get("/api/top/fans/getAll?limit=2").Body);
  EXPECT_EQ(two["data"].size(), 2u);
  auto pic = Client->Get("/pics/mia.png");
  EXPECT_EQ(pic.Status, 200);
  EXPECT_EQ(pic.Headers["content-type"], "image/png");
  EXPECT_EQ(pic.Body, png);
  EXPECT_EQ(Client->Get("/pics/zoe.jpg").Headers["content-type"], "image/jpeg");
  EXPECT_EQ(Client->Get("/fans.json").Status, 404) << "only the listed pictures are served";
  EXPECT_EQ(Client->Get("/pics/../fans.json").Status, 404);
  auto bad = Client->Get("/api/top/fans/getAll?limit=zero");
  EXPECT_EQ(bad.Status, 400);
  EXPECT_EQ(bad.Body,
            R"({"success":false,"msg":"limit must be a whole number of at least 1.","message":"limit must be a whole number of at least 1."})");
}

TEST_F(LimitsTest, NoFansConfiguredIsAnEmptyList) {
  auto r = Client->Get("/api/top/fans/getAll?limit=5");
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, R"({"success":true,"data":[]})");
}

TEST_F(LimitsTest, HealthAndMetrics) {
  auto health = Client->Get("/healthz");
  EXPECT_EQ(health.Status, 200);
  EXPECT_EQ(health.Body, R"({"status":"ok"})");
  Register("Ann");
  Client->Post("/api/user/register", R"({"name":"Ann"})");
  Client->Get("/api/user/get-rank?name=Ann");
  Client->Get("/nope");
  auto m = Client->Get("/metrics");
  EXPECT_EQ(m.Status, 200);
  EXPECT_THAT(m.Headers["content-type"], HasSubstr("text/plain; version=0.0.4"));
  EXPECT_THAT(m.Body, HasSubstr("# TYPE rugwright_requests_total counter\n"));
  EXPECT_THAT(m.Body, HasSubstr("rugwright_requests_total{endpoint=\"register\",status=\"201\"} 1\n"));
  EXPECT_THAT(m.Body, HasSubstr("rugwright_requests_total{endpoint=\"register\",status=\"409\"} 1\n"));
  EXPECT_THAT(m.Body, HasSubstr("rugwright_request_errors_total{endpoint=\"register\"} 1\n"));
  EXPECT_THAT(m.Body, HasSubstr("rugwright_requests_total{endpoint=\"not_found\",status=\"404\"} 1\n"));
  EXPECT_THAT(m.Body, HasSubstr("rugwright_request_duration_seconds_count{endpoint=\"get_rank\"} 1\n"));
  EXPECT_THAT(m.Body, HasSubstr("rugwright_request_duration_seconds_bucket{endpoint=\"get_rank\",le=\"+Inf\"} 1\n"));
  EXPECT_THAT(m.Body, HasSubstr("rugwright_open_connections 1\n"));
}

TEST_F(LimitsTest, AccessLogNamesTheRequestButNeverTokensBodiesOrNames) {
  std::ostringstream captured;
  auto previous = spdlog::default_logger();
  auto logger = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(captured));
  spdlog::set_default_logger(logger);
  Restart([](rws::ServerConfig& c) { c.AccessLog = true; });
  auto [id, token] = Register("SecretName");
  SetScore(id, token, "1234.5");
  Client->Get("/api/user/get-rank?name=SecretName", token);
  StopServer();
  spdlog::set_default_logger(previous);
  std::string log = captured.str();
  EXPECT_THAT(log, HasSubstr("access 127.0.0.1 \"POST /api/user/register\" 201"));
  EXPECT_THAT(log, HasSubstr("access 127.0.0.1 \"POST /api/user/updateScore\" 200"));
  EXPECT_THAT(log, HasSubstr("access 127.0.0.1 \"GET /api/user/get-rank\" 200"));
  EXPECT_THAT(log, Not(HasSubstr(token)));
  EXPECT_THAT(log, Not(HasSubstr("SecretName")));
  EXPECT_THAT(log, Not(HasSubstr("1234.5")));
  StartServer();
}
