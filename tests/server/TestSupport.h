#pragma once
// Test helpers: a libcurl client that keeps its connection alive, a fixture that runs the
// real server on a free loopback port against a fresh database, and the database choice.
// With RW_TEST_PG_URL_FILE set (by ctest, for the "pg." copies) the tests run against the
// throwaway PostgreSQL cluster whose address the fixture script wrote to that file; each test
// gets its own schema there, so tests can run in parallel. Otherwise each uses an SQLite file.

#include "server/src/RugServer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rwtest {

struct Reply {
  long Status = 0;
  std::string Body;
  std::map<std::string, std::string> Headers;  // lower-case names
  long NewConnections = 0;
};

class HttpClient {
 public:
  explicit HttpClient(std::string base, std::string caFile = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  Reply Get(const std::string& path, const std::optional<std::string>& token = std::nullopt);
  Reply Post(const std::string& path, const std::string& body, const std::optional<std::string>& token = std::nullopt);
  Reply Send(const std::string& method, const std::string& path, const std::string* body,
             const std::optional<std::string>& token);
  const std::string& Base() const { return Base_; }

 private:
  std::string Base_, CaFile_;
  void* Curl_;
};

std::string Encode(const std::string& text);  // RFC 3986 percent-encoding, as the game does
bool UsingPostgres();
// A database location for one test: an SQLite file in `folder`, or a fresh PostgreSQL schema.
std::string FreshDatabase(const std::string& folder);
void DropDatabase(const std::string& location);
std::string TempFolder();

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Restart with a changed configuration (same database).
  void Restart(const std::function<void(rws::ServerConfig&)>& change);
  void StartServer();
  void StopServer();

  // Registers `name`, expects success, returns {id, token}.
  std::pair<std::int64_t, std::string> Register(const std::string& name);
  void SetScore(std::int64_t id, const std::string& token, const std::string& scoreText);

  rws::ServerConfig Config;
  std::unique_ptr<rws::RugServer> Server;
  std::unique_ptr<HttpClient> Client;
  std::string Folder;
  std::uint16_t Port = 0;
};

}  // namespace rwtest
