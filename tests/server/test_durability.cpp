// The real rugwright-server program: acknowledged writes survive kill -9 under load, SIGTERM
// stops it cleanly, and the operator commands and configuration work from the command line.
#include "tests/server/TestSupport.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace rwtest;
using nlohmann::json;

namespace {

class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args) {
    Args_.push_back(RW_SERVER_EXE);
    for (auto& a : args) Args_.push_back(std::move(a));
  }
  ~ServerProcess() {
    if (Pid_ > 0) {
      kill(Pid_, SIGKILL);
      waitpid(Pid_, nullptr, 0);
    }
  }
  // Starts with --port 0 and waits for the port file; returns the port.
  int Start(const std::string& portFile) {
    std::filesystem::remove(portFile);
    std::vector<std::string> full = Args_;
    for (const char* a : {"--port", "0", "--port-file"}) full.emplace_back(a);
    full.push_back(portFile);
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&Pid_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    for (int i = 0; i < 400; ++i) {
      std::ifstream in(portFile);
      int port = 0;
      if (in >> port && port > 0) return port;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ADD_FAILURE() << "server did not start";
    return 0;
  }
  int Signal(int sig) {
    kill(Pid_, sig);
    int status = 0;
    waitpid(Pid_, &status, 0);
    Pid_ = -1;
    return status;
  }

 private:
  std::vector<std::string> Args_;
  pid_t Pid_ = -1;
};

// Runs the program to completion; returns {exit code, stdout+stderr}.
std::pair<int, std::string> RunProgram(const std::string& args) {
  std::string cmd = std::string(RW_SERVER_EXE) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[512];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

}  // namespace

class DurabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = TempFolder();
    Database = FreshDatabase(Folder);
  }
  void TearDown() override {
    DropDatabase(Database);
    std::filesystem::remove_all(Folder);
  }
  std::vector<std::string> ServeArgs() {
    return {"--database", Database, "--rate-limit", "0", "--no-access-log", "--log-level", "warn", "--threads", "2"};
  }
  std::string Folder, Database;
};

TEST_F(DurabilityTest, AcknowledgedWritesSurviveKillNine) {
  struct Acked {
    std::string Name;
    std::int64_t Id = 0;
    std::string Token;
    int LastScore = -1;    // last score the server acknowledged
    int TriedScore = -1;   // last score sent
  };
  ServerProcess server(ServeArgs());
  int port = server.Start(Folder + "/port");
  ASSERT_GT(port, 0);
  std::string base = "http://127.0.0.1:" + std::to_string(port);
  std::mutex mutex;
  std::vector<Acked> acked;
  std::atomic<bool> stop{false};
  std::atomic<int> writes{0};
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&, t] {
      HttpClient c(base);
      for (int n = 0; !stop; ++n) {
        Acked a;
        a.Name = "w" + std::to_string(t) + "_" + std::to_string(n);
        auto r = c.Post("/api/user/register", json{{"name", a.Name}}.dump());
        if (r.Status != 201) return;
        auto doc = json::parse(r.Body);
        a.Id = doc["data"]["id"].get<std::int64_t>();
        a.Token = doc["data"]["token"].get<std::string>();
        for (int s = 1; s <= 5 && !stop; ++s) {
          a.TriedScore = s * 10;
          auto u = c.Post("/api/user/updateScore",
                          "{\"id\":" + std::to_string(a.Id) + ",\"score\":" + std::to_string(s * 10) + ".0}", a.Token);
          if (u.Status != 200) break;
          a.LastScore = s * 10;
          ++writes;
        }
        std::lock_guard lock(mutex);
        acked.push_back(a);
      }
    });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (writes < 200 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (writes < 200) {
    stop = true;
    for (auto& w : writers) w.join();
    FAIL() << "the server stopped taking writes before the kill";
  }
  int status = server.Signal(SIGKILL);
  EXPECT_TRUE(WIFSIGNALED(status));
  stop = true;
  for (auto& w : writers) w.join();
  ASSERT_GT(acked.size(), 10u);

  ServerProcess again(ServeArgs());
  int port2 = again.Start(Folder + "/port2");
  HttpClient c("http://127.0.0.1:" + std::to_string(port2));
  for (const auto& a : acked) {
    auto r = c.Get("/api/user/get-rank?name=" + a.Name);
    ASSERT_EQ(r.Status, 200) << "acknowledged registration of " << a.Name << " was lost";
    auto data = json::parse(r.Body)["data"];
    int score = static_cast<int>(data["score"].get<double>());
    if (a.LastScore >= 0) {
      EXPECT_GE(score, a.LastScore) << a.Name << ": acknowledged score lost";
      EXPECT_LE(score, a.TriedScore) << a.Name;
    }
    // The token issued before the crash still works afterwards.
    auto u = c.Post("/api/user/updateCoins", "{\"id\":" + std::to_string(a.Id) + ",\"coins\":1}", a.Token);
    EXPECT_EQ(u.Status, 200) << a.Name;
  }
  EXPECT_EQ(WEXITSTATUS(again.Signal(SIGTERM)), 0);
}

TEST_F(DurabilityTest, SigtermFinishesInFlightRequestsAndExitsCleanly) {
  ServerProcess server(ServeArgs());
  int port = server.Start(Folder + "/port");
  std::string base = "http://127.0.0.1:" + std::to_string(port);
  std::atomic<int> ok{0}, bad{0};
  std::atomic<bool> go{true};
  std::vector<std::thread> clients;
  for (int t = 0; t < 4; ++t)
    clients.emplace_back([&, t] {
      HttpClient c(base);
      for (int n = 0; go; ++n) {
        auto r = c.Post("/api/user/register", json{{"name", "s" + std::to_string(t) + "_" + std::to_string(n)}}.dump());
        if (r.Status == 201) ++ok;
        else if (r.Status > 0) ++bad;  // a reply that is an error would be a fault; no reply is fine
        else return;
      }
    });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ok < 50 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (ok < 50) {
    go = false;
    for (auto& c : clients) c.join();
    FAIL() << "the server stopped answering before SIGTERM";
  }
  auto started = std::chrono::steady_clock::now();
  int status = server.Signal(SIGTERM);
  go = false;
  for (auto& c : clients) c.join();
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
  EXPECT_EQ(bad, 0);
}

TEST_F(DurabilityTest, OperatorCommandsFromTheCommandLine) {
  {
    ServerProcess server(ServeArgs());
    int port = server.Start(Folder + "/port");
    HttpClient c("http://127.0.0.1:" + std::to_string(port));
    auto registered = c.Post("/api/user/register", R"({"name":"Ann Lee"})");
    ASSERT_EQ(registered.Status, 201);
    std::string token = json::parse(registered.Body)["data"]["token"];
    // The operator works on the database while the server runs.
    auto [code, out] = RunProgram("--database " + Quote(Database) + " admin bonus --name 'Ann Lee' --coins 30");
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out, "Ann Lee: 30 bonus coins pending\n");
    auto [code2, out2] = RunProgram("--database " + Quote(Database) + " admin notify --name 'Ann Lee' --text 'Hello!'");
    EXPECT_EQ(code2, 0) << out2;
    auto rank = json::parse(c.Get("/api/user/get-rank?name=Ann%20Lee", token).Body)["data"];
    EXPECT_EQ(rank["notification"].get<std::string>(), "Hello!");
    EXPECT_EQ(rank["notify"].get<bool>(), true);
    EXPECT_EQ(rank["bonusCoins"].get<int>(), 30) << "the player's own rank request delivers the bonus";
    EXPECT_EQ(WEXITSTATUS(server.Signal(SIGTERM)), 0);
  }
  auto [code, out] = RunProgram("--database " + Quote(Database) + " admin show --name 'Ann Lee'");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out,
            R"({"id":1,"name":"Ann Lee","rank":1,"score":0.0,"coins":0,"bonusCoins":0,"notification":"Hello!","notify":true})"
            "\n");
  auto [missCode, missOut] = RunProgram("--database " + Quote(Database) + " admin bonus --name Nobody --coins 5");
  EXPECT_EQ(missCode, 1);
  EXPECT_THAT(missOut, ::testing::HasSubstr("no player named Nobody"));
}

TEST(ServerProgram, HelpVersionAndRefusedConfigurations) {
  auto [helpCode, help] = RunProgram("--help");
  EXPECT_EQ(helpCode, 0);
  for (const char* opt : {"--listen", "--port", "--tls-cert", "--tls-key", "--database", "--fans", "--rate-limit",
                          "--log-level", "--config", "admin"})
    EXPECT_THAT(help, ::testing::HasSubstr(opt));
  auto [versionCode, version] = RunProgram("--version");
  EXPECT_EQ(versionCode, 0);
  // The number, then the commit when the build came from a checkout.
  EXPECT_THAT(version, ::testing::StartsWith(std::string("rugwright-server ") + rws::ServerVersion()));
  EXPECT_THAT(version, ::testing::MatchesRegex("rugwright-server [0-9]+\\.[0-9]+\\.[0-9]+( \\(commit [0-9a-f]+(\\+dirty)?\\))?\n"));
  auto dir = TempFolder();
  auto [openCode, open] = RunProgram("--listen 0.0.0.0 --data-dir " + dir);
  EXPECT_EQ(openCode, 1);
  EXPECT_THAT(open, ::testing::HasSubstr("plain HTTP is only served on loopback"));
  auto [halfCode, half] = RunProgram("--tls-cert x.pem --data-dir " + dir);
  EXPECT_EQ(halfCode, 1);
  EXPECT_THAT(half, ::testing::HasSubstr("--tls-cert and --tls-key go together"));
  std::ofstream(dir + "/fans.json") << "{\"fans\": [{\"name\": \"Mia\", \"image\": \"../secret.png\"}]}";
  auto [fansCode, fans] = RunProgram("--fans " + dir + "/fans.json --data-dir " + dir);
  EXPECT_EQ(fansCode, 1);
  EXPECT_THAT(fans, ::testing::HasSubstr("must be a plain relative path"));
  auto [badDbCode, badDb] = RunProgram("--database postgresql://user:hunter2@127.0.0.1:1/none --data-dir " + dir);
  EXPECT_EQ(badDbCode, 1);
  EXPECT_THAT(badDb, ::testing::HasSubstr("cannot connect to postgresql://127.0.0.1:1/none"));
  EXPECT_THAT(badDb, ::testing::Not(::testing::HasSubstr("hunter2"))) << "passwords stay out of the log";
  std::filesystem::remove_all(dir);
}

TEST(ServerProgram, ReadsAConfigFile) {
  auto dir = TempFolder();
  std::ofstream(dir + "/server.ini") << "data-dir = " << dir << "/data\nrate-limit = 0\nlog-level = warn\n";
  ServerProcess server({"--config", dir + "/server.ini"});
  int port = server.Start(dir + "/port");
  HttpClient c("http://127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(c.Get("/healthz").Status, 200);
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/rugwright.db"));
  EXPECT_EQ(WEXITSTATUS(server.Signal(SIGTERM)), 0);
  std::filesystem::remove_all(dir);
}
