// Seeded hostile bytes: the game's own requests, mutated (bytes flipped, cut, repeated,
// odd framing and header values, extreme JSON), each on its own connection. However mangled,
// a request must get a 4xx or a 2xx or a close, never a 5xx, a crash or a hang, and the
// server must not grow without bound. RW_FUZZ_REQUESTS sets the count (the long ctest entry
// runs 10^5), RW_FUZZ_SEED the seed.
#include "tests/server/RawSocket.h"
#include "tests/server/TestSupport.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace rwtest;

namespace {

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::string Post(const std::string& path, const std::string& body, const std::string& extra = {}) {
  return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" + extra +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::vector<std::string> Corpus(std::int64_t id, const std::string& token) {
  const std::string auth = "x-auth-token: " + token + "\r\n", i = std::to_string(id);
  return {
      Post("/api/user/register", R"({"name":"Fuzzy"})"),
      "GET /api/user/get-rank?name=Ann HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET /api/user/get-rank?name=Ann HTTP/1.1\r\nHost: x\r\n" + auth + "\r\n",
      "GET /api/user/leaderboard?limit=20 HTTP/1.1\r\nHost: x\r\n\r\n",
      Post("/api/user/updateScore", R"({"id":)" + i + R"(,"score":1520.5})", auth),
      Post("/api/user/updateCoins", R"({"id":)" + i + R"(,"coins":3400})", auth),
      Post("/api/user/update/notification", R"({"name":"Ann","notify":false,"notification":"Notify Off"})", auth),
      "GET /api/top/fans/getAll?limit=5 HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET / HTTP/1.1\r\nHost: x\r\n\r\n",
      "HEAD /healthz HTTP/1.1\r\nHost: x\r\n\r\n",
      "POST /api/user/register HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n7\r\n{\"name\"\r\n7\r\n:\"Zed\"}\r\n0\r\n\r\n",
  };
}

const char* Oddities[] = {
    "Transfer-Encoding: chunked\r\n", "Transfer-Encoding: gzip\r\n", "Transfer-Encoding: chunked, identity\r\n",
    "Content-Length: -1\r\n", "Content-Length: 99999999999999999999\r\n", "Content-Length: 1, 2\r\n",
    "Content-Length: 0\r\n", "Connection: close\r\n", "Expect: 100-continue\r\n", "x-auth-token: \r\n",
    "x-auth-token: \xff\xfe\r\n", "Host: \r\n", "Upgrade: websocket\r\n", " folded: line\r\n", ":\r\n",
};

const char* Values[] = {"1e309", "-0", "-1", "18446744073709551616", "3.4e38", "null", "true", "\"\\u0000\"",
                        "\"\\ud800\"", "[[[[[[[[[[[[]]]]]]]]]]]]", "{}", "\"\\u202E\"", "0.1e-400", "2147483648"};

std::string Mutate(std::string r, std::mt19937_64& rng) {
  auto pick = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0; };
  int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits && !r.empty(); ++e) {
    switch (pick(9)) {
      case 0: r[pick(r.size())] = static_cast<char>(pick(256)); break;
      case 1: r.insert(pick(r.size()), std::string(1 + pick(8), static_cast<char>(pick(256)))); break;
      case 2: { auto at = pick(r.size()); r.erase(at, pick(r.size() - at + 1)); break; }
      case 3: { auto at = pick(r.size()); auto n = pick(std::min<std::size_t>(64, r.size() - at) + 1); r.insert(at, r.substr(at, n)); break; }
      case 4: r.resize(pick(r.size() + 1)); break;
      case 5: {
        auto end = r.find("\r\n");
        if (end != std::string::npos) r.insert(end + 2, Oddities[pick(std::size(Oddities))]);
        break;
      }
      case 6: {
        auto colon = r.rfind(':');
        if (colon != std::string::npos && colon > r.find("\r\n\r\n")) r.replace(colon + 1, 0, Values[pick(std::size(Values))]);
        break;
      }
      case 7: r.insert(pick(r.size()), "%" + std::string(1, "0g%\xff"[pick(4)])); break;
      default: r.insert(0, std::string("GET POST PUT DELETE OPTIONS X").substr(pick(6) * 4, 4)); break;
    }
  }
  return r;
}

std::size_t ResidentBytes() {
  std::ifstream in("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

class FuzzTest : public ServerTest {};

TEST_F(FuzzTest, MutatedRequestsNeverFailTheServer) {
  const long total = EnvNumber("RW_FUZZ_REQUESTS", 1000);
  const auto seed = static_cast<std::uint64_t>(EnvNumber("RW_FUZZ_SEED", 20261225));
  auto [id, token] = Register("Ann");
  const auto corpus = Corpus(id, token);
  std::atomic<long> next{0}, served{0};
  std::mutex failMutex;
  std::vector<std::string> failures;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      std::mt19937_64 rng(seed + static_cast<std::uint64_t>(t));
      for (long n = next++; n < total; n = next++) {
        std::string request = Mutate(corpus[rng() % corpus.size()], rng);
        RawSocket s(Port);
        if (!s.Connected()) continue;
        s.Send(request);
        s.ShutdownWrite();
        auto reply = s.ReadAll(5);
        bool fiveHundred = reply.find("HTTP/1.1 5") != std::string::npos || reply.find("HTTP/1.0 5") != std::string::npos;
        if (fiveHundred || !s.ClosedByPeer) {
          std::lock_guard lock(failMutex);
          if (failures.size() < 5)
            failures.push_back((fiveHundred ? "5xx for " : "hang for ") + ::testing::PrintToString(request.substr(0, 300)) +
                               " -> " + ::testing::PrintToString(reply.substr(0, 200)));
        }
        if (!reply.empty()) ++served;
      }
    });
  for (auto& t : threads) t.join();
  for (const auto& f : failures) ADD_FAILURE() << f;
  EXPECT_GT(served.load(), total / 2) << "most mutated requests still get an answer";
  EXPECT_EQ(Client->Get("/healthz").Status, 200);
  // The test and the server share this process; the bound is far above what either needs
  // (under AddressSanitizer its quarantine of freed memory and its shadow count as well).
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t bound = std::size_t{1} << 30;
#else
  constexpr std::size_t bound = 400u << 20;
#endif
  EXPECT_LT(ResidentBytes(), bound);
}
