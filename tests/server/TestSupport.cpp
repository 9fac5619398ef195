/*
 * Runs each server test against an in-process server and a database of its own, and talks to it
 * over HTTP through libcurl. SetUp makes a folder and a database location, puts both in Config and
 * starts the server, whose chosen port then goes into the client's base address. Requests pass
 * through HttpClient::Send, which gathers body and headers by callback into a Reply. Restart
 * reuses Config, so the data outlives the server object. TearDown undoes this in reverse, ending
 * with the database and the folder.
 */
#include "tests/server/TestSupport.h"

#include <curl/curl.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace rwtest {
namespace {

// libcurl may deliver one body in several pieces, so each is appended. Returning any other count
// than size * n would make libcurl abort the transfer.
size_t CollectBody(char* data, size_t size, size_t n, void* user) {
  static_cast<std::string*>(user)->append(data, size * n);
  return size * n;
}

// Called once per header line. The status line and the blank end line hold no colon and are
// skipped. "Content-Type: text/html\r\n" is stored as "content-type" with "text/html"; a repeated
// name keeps its last value.
size_t CollectHeader(char* data, size_t size, size_t n, void* user) {
  std::string line(data, size * n);
  auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
    (*static_cast<std::map<std::string, std::string>*>(user))[name] = value;
  }
  return size * n;
}

std::string PgAdminUrl() {
  const char* file = std::getenv("RW_TEST_PG_URL_FILE");
  if (!file) throw std::runtime_error("RW_TEST_PG_URL_FILE is not set (the ctest fixture sets it)");
  std::ifstream in(file);
  std::string url;
  if (!(in >> url)) throw std::runtime_error(std::string("no PostgreSQL address in ") + file);
  return url;
}

// Opens a connection for this one statement. Only PGRES_COMMAND_OK counts as success, so a query
// that returns rows would throw.
void PgRun(const std::string& sql) {
  PGconn* conn = PQconnectdb(PgAdminUrl().c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    std::string msg = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("test PostgreSQL unreachable: " + msg);
  }
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  PGresult* r = PQexec(conn, sql.c_str());
  bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  // Copied before PQclear, which frees the text the result points to.
  std::string msg = PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(conn);
  if (!ok) throw std::runtime_error("test PostgreSQL: " + msg);
}

}  // namespace

HttpClient::HttpClient(std::string base, std::string caFile)
    : Base_(std::move(base)), CaFile_(std::move(caFile)), Curl_(curl_easy_init()) {}

HttpClient::~HttpClient() { curl_easy_cleanup(static_cast<CURL*>(Curl_)); }

Reply HttpClient::Get(const std::string& path, const std::optional<std::string>& token) {
  return Send("GET", path, nullptr, token);
}

Reply HttpClient::Post(const std::string& path, const std::string& body, const std::optional<std::string>& token) {
  return Send("POST", path, &body, token);
}

// One handle serves all requests of a client, so a client must not be shared between threads. A
// failed transfer gives Status -1 and libcurl's error text in Body instead of throwing.
Reply HttpClient::Send(const std::string& method, const std::string& path, const std::string* body,
                       const std::optional<std::string>& token) {
  CURL* c = static_cast<CURL*>(Curl_);
  // Clears the options of the last request but keeps live connections, so NewConnections is 0 when
  // one was reused.
  curl_easy_reset(c);
  Reply reply;
  std::string url = Base_ + path;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.Body);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, CollectHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &reply.Headers);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Keeps libcurl from folding "/../" and "/./", so the server gets the path as the test wrote it.
  curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
  if (!CaFile_.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, CaFile_.c_str());
  struct curl_slist* headers = nullptr;
  std::string tokenHeader;
  if (token) {
    tokenHeader = "x-auth-token: " + *token;
    headers = curl_slist_append(headers, tokenHeader.c_str());
  }
  if (body) {
    headers = curl_slist_append(headers, "Content-Type: application/json");
    // libcurl does not copy this buffer, so body must live until the transfer ends. The explicit
    // size lets it hold NUL bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
  }
  if (method != "GET" && method != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  CURLcode rc = curl_easy_perform(c);
  curl_slist_free_all(headers);
  if (rc != CURLE_OK) {
    reply.Status = -1;
    reply.Body = curl_easy_strerror(rc);
    return reply;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.Status);
  curl_easy_getinfo(c, CURLINFO_NUM_CONNECTS, &reply.NewConnections);
  return reply;
}

std::string Encode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes from 0x80 up positive for isalnum and the shift: 0xC3 gives 12
  // and 3, hence "%C3".
  for (unsigned char ch : text) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

bool UsingPostgres() {
  const char* file = std::getenv("RW_TEST_PG_URL_FILE");
  return file && *file;
}

std::string TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("rw-server-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string FreshDatabase(const std::string& folder) {
  if (!UsingPostgres()) return folder + "/players.db";
  std::random_device rd;
  // The leading "t" is needed because an unquoted SQL name cannot start with a digit.
  std::string schema = "t" + std::to_string(rd()) + std::to_string(rd() % 100000);
  PgRun("CREATE SCHEMA " + schema);
  std::string url = PgAdminUrl();
  url += (url.find('?') == std::string::npos ? "?" : "&");
  // The search path makes unqualified table names resolve to this schema. Its "=" is written %3D,
  // being inside a URL parameter value; DropDatabase looks for this same text.
  url += "options=-csearch_path%3D" + schema;
  return url;
}

void DropDatabase(const std::string& location) {
  if (location.rfind("postgresql://", 0) != 0) return;
  auto pos = location.find("search_path%3D");
  if (pos == std::string::npos) return;
  try {
    // 14 is the length of "search_path%3D", so the rest of the location is the schema name. This
    // works only while FreshDatabase puts the schema last.
    PgRun("DROP SCHEMA " + location.substr(pos + 14) + " CASCADE");
  } catch (const std::exception&) {
    // A schema left behind dies with the throwaway cluster.
  }
}

void ServerTest::SetUp() {
  Folder = TempFolder();
  Config.Port = 0;
  Config.DataDir = Folder;
  Config.Database = FreshDatabase(Folder);
  Config.RateLimit = 0;
  Config.AccessLog = false;
  Config.Threads = 2;
  Config.DbWorkers = 4;
  rws::SetUpLogging("warn");
  StartServer();
}

void ServerTest::StartServer() {
  Server = std::make_unique<rws::RugServer>(Config);
  Port = Server->Start();
  // A new client each time, since port 0 may yield another port after a restart.
  Client = std::make_unique<HttpClient>("http://127.0.0.1:" + std::to_string(Port));
}

void ServerTest::StopServer() {
  // Makes a second call harmless, as when a test has stopped the server itself before TearDown.
  if (!Server) return;
  Server->Stop();
  Server->Wait();
  Server.reset();
}

void ServerTest::Restart(const std::function<void(rws::ServerConfig&)>& change) {
  StopServer();
  change(Config);
  StartServer();
}

void ServerTest::TearDown() {
  Client.reset();
  StopServer();
  DropDatabase(Config.Database);
  std::error_code ec;
  std::filesystem::remove_all(Folder, ec);
}

std::pair<std::int64_t, std::string> ServerTest::Register(const std::string& name) {
  nlohmann::json body = {{"name", name}};
  auto r = Client->Post("/api/user/register", body.dump());
  // EXPECT, not ASSERT, because ASSERT can only be used in functions returning void.
  EXPECT_EQ(r.Status, 201) << r.Body;
  auto doc = nlohmann::json::parse(r.Body, nullptr, false);
  if (doc.is_discarded() || !doc.contains("data")) return {0, ""};
  return {doc["data"]["id"].get<std::int64_t>(), doc["data"]["token"].get<std::string>()};
}

void ServerTest::SetScore(std::int64_t id, const std::string& token, const std::string& scoreText) {
  auto r = Client->Post("/api/user/updateScore",
                        "{\"id\":" + std::to_string(id) + ",\"score\":" + scoreText + "}", token);
  EXPECT_EQ(r.Status, 200) << r.Body;
}

}  // namespace rwtest
