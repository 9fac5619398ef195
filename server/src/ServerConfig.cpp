/*
 * Fills a ServerConfig from the command line and decides whether it can be served.
 * AddServerOptions ties each option to a field, so parsing writes straight into the struct and an
 * option that is not given leaves its default. CheckServerConfig then applies the rules that
 * parsing does not, and returns the first one broken as text. The address helpers serve those
 * checks.
 */
#include "server/src/ServerConfig.h"

#include "server/src/Db.h"

#include <CLI/CLI.hpp>
#include <boost/asio/ip/address.hpp>

#include <filesystem>

namespace rws {

std::string ServerConfig::DatabaseLocation() const {
  // A given Database wins outright; DataDir matters only for the default file.
  if (!Database.empty()) return Database;
  return (std::filesystem::path(DataDir) / "rugwright.db").string();
}

bool IsLoopbackAddress(const std::string& address) {
  if (address == "localhost") return true;
  boost::system::error_code ec;
  auto a = boost::asio::ip::make_address(address, ec);
  return !ec && a.is_loopback();
}

// The options hold references to the fields of `c`, so it must outlive the parse.
// capture_default_str records the value as it is now, so defaults have to be changed before this
// call.
void AddServerOptions(CLI::App& app, ServerConfig& c) {
  app.add_option("--listen", c.Listen, "Address to listen on")->capture_default_str();
  app.add_option("--port", c.Port, "TCP port (0 picks a free one)")->capture_default_str();
  app.add_option("--tls-cert", c.TlsCert, "PEM certificate chain for HTTPS");
  app.add_option("--tls-key", c.TlsKey, "PEM private key for HTTPS");
  app.add_option("--data-dir", c.DataDir, "Folder for the SQLite database")->capture_default_str();
  app.add_option("--database", c.Database,
                 "Database: an SQLite file path or a postgresql:// address (default: DATA_DIR/rugwright.db)");
  app.add_option("--fans", c.FansFile, "JSON file listing the top fans and their pictures");
  app.add_option("--threads", c.Threads, "I/O threads (0 = one per core)")->capture_default_str();
  // Zero is refused here, unlike --threads. Such range checks act during parsing; a struct filled
  // in by code meets only CheckServerConfig.
  app.add_option("--db-workers", c.DbWorkers, "Database worker threads and connections")
      ->capture_default_str()
      ->check(CLI::Range(1u, 256u));
  app.add_option("--max-body", c.MaxBodyBytes, "Largest request body in bytes")->capture_default_str();
  app.add_option("--max-header", c.MaxHeaderBytes, "Largest request head in bytes")->capture_default_str();
  app.add_option("--max-connections", c.MaxConnections, "Open client connections at most")->capture_default_str();
  app.add_option("--max-connections-per-address", c.MaxConnectionsPerAddress,
                 "Open connections at most from one address (IPv6: one /64); 0 = no cap")
      ->capture_default_str();
  app.add_option("--idle-timeout", c.IdleTimeoutSeconds, "Seconds before an idle connection is closed")
      ->capture_default_str();
  app.add_option("--rate-limit", c.RateLimit, "Requests per second per client address (0 = no limit)")
      ->capture_default_str();
  app.add_option("--rate-burst", c.RateBurst, "Requests a client may send at once")->capture_default_str();
  app.add_option("--leaderboard-max", c.LeaderboardMax, "Largest leaderboard limit served")
      ->capture_default_str()
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{10000}));
  app.add_option("--max-score", c.MaxScore, "Highest score a player may report")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 3.4028235e38));
  app.add_option("--max-coins", c.MaxCoins, "Largest coin balance a player may report")
      ->capture_default_str()
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{2147483647}));
  app.add_option("--metrics-listen", c.MetricsListen,
                 "ADDRESS:PORT of a separate plain-HTTP listener for /metrics (default: /metrics only to loopback clients)");
  app.add_option("--rank-refresh", c.RankRefreshSeconds,
                 "PostgreSQL: seconds before ranks pick up scores written by other servers")
      ->capture_default_str()
      ->check(CLI::Range(0.05, 3600.0));
  app.add_option("--log-level", c.LogLevel, "trace, debug, info, warn, error or off")
      ->capture_default_str()
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  // The name marked with "!" sets the same field to false.
  app.add_flag("--access-log,!--no-access-log", c.AccessLog, "Log one line per request (never tokens or bodies)");
  app.add_option("--port-file", c.PortFile, "Write the bound port to this file once listening");
}

std::string CheckServerConfig(const ServerConfig& c) {
  // True when exactly one of the two is set. Past this line an empty certificate means that the
  // key is empty too.
  if (c.TlsCert.empty() != c.TlsKey.empty()) return "--tls-cert and --tls-key go together";
  if (c.TlsCert.empty() && !IsLoopbackAddress(c.Listen))
    return "plain HTTP is only served on loopback; give --tls-cert and --tls-key to listen on " + c.Listen;
  if (c.MaxBodyBytes < 256) return "--max-body must be at least 256 bytes";
  if (c.MaxHeaderBytes < 1024) return "--max-header must be at least 1024 bytes";
  if (!c.MetricsListen.empty() && !ParseHostPort(c.MetricsListen))
    return "--metrics-listen must be ADDRESS:PORT, e.g. 127.0.0.1:9100";
  return {};
}

std::optional<std::pair<std::string, std::uint16_t>> ParseHostPort(const std::string& text) {
  // Splitting at the last colon keeps those of an IPv6 address in the host: "[::1]:9100" gives
  // "[::1]" and "9100".
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
  std::string host = text.substr(0, colon);
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  unsigned port = 0;
  for (char ch : text.substr(colon + 1)) {
    // Testing the port so far stops long input before the multiplication can overflow: 999999 ends
    // at its sixth digit, while 99999 leaves the loop and is refused below.
    if (ch < '0' || ch > '9' || port > 65535) return std::nullopt;
    port = port * 10 + static_cast<unsigned>(ch - '0');
  }
  boost::system::error_code ec;
  // The comma expression parses the host just to fill `ec`, then tests it. Port 0 is accepted.
  if (port > 65535 || (host != "localhost" && (boost::asio::ip::make_address(host, ec), ec))) return std::nullopt;
  return std::make_pair(host, static_cast<std::uint16_t>(port));
}

}  // namespace rws
