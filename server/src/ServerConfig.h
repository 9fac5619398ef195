#pragma once
// Everything an operator can set, from the command line or a config file (CLI11 INI/TOML
// form, same names as the long options). Defaults suit an embedded, loopback use.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace CLI {
class App;
}

namespace rws {

struct ServerConfig {
  std::string Listen = "127.0.0.1";
  std::uint16_t Port = 8080;
  std::string TlsCert, TlsKey;  // both or neither; without them only loopback is served
  std::string DataDir = "rugwright-data";
  std::string Database;  // empty: SQLite file rugwright.db in DataDir; or postgresql://...
  std::string FansFile;  // empty: no top fans
  unsigned Threads = 0;  // I/O threads; 0 = one per core
  unsigned DbWorkers = 16;  // also the most writes one SQLite commit can group
  std::size_t MaxBodyBytes = 16 * 1024;
  std::size_t MaxHeaderBytes = 16 * 1024;
  std::size_t MaxConnections = 10000;
  std::size_t MaxConnectionsPerAddress = 128;  // IPv6 counted per /64; 0 = no cap
  unsigned IdleTimeoutSeconds = 30;
  double RateLimit = 20;  // requests per second per client address; 0 = off
  double RateBurst = 60;
  std::int64_t LeaderboardMax = 100;
  // Far above what a player reaches honestly; a request beyond them is refused.
  double MaxScore = 1e9;
  std::int64_t MaxCoins = 100000000;
  std::string MetricsListen;  // "address:port" of a separate listener for /metrics; empty: /metrics only to loopback peers
  double RankRefreshSeconds = 1.0;  // PostgreSQL only: how stale other servers' scores may be in ranks
  std::string LogLevel = "info";
  bool AccessLog = true;
  std::string PortFile;  // written with the bound port once listening (for scripts and tests)

  std::string DatabaseLocation() const;  // Database or the default SQLite file
};

// Adds the serving options to `app` (and to its subcommands through fallthrough).
void AddServerOptions(CLI::App& app, ServerConfig& config);
// Empty when the configuration can be served, else the reason (one line).
std::string CheckServerConfig(const ServerConfig& config);
bool IsLoopbackAddress(const std::string& address);
// "127.0.0.1:9100", "[::1]:9100" or "localhost:9100" split into address and port.
std::optional<std::pair<std::string, std::uint16_t>> ParseHostPort(const std::string& text);

}  // namespace rws
