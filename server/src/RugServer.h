#pragma once
// The whole backend in one object: database (migrated at start), top fans, metrics, rate
// limits, the protocol and the transport. The rugwright-server program uses this, and so can
// a process that embeds the backend on loopback:
//   rws::RugServer server(config);   // throws std::runtime_error with a clear reason
//   auto port = server.Start();
//   ... server.Stop(); server.Wait();

#include "server/src/ServerConfig.h"

#include <memory>

namespace rws {

class RugServer {
 public:
  explicit RugServer(ServerConfig config);
  ~RugServer();
  std::uint16_t Start();
  void Stop();
  void Wait();
  std::uint16_t MetricsPort() const;  // the --metrics-listen port once started, else 0
  const ServerConfig& Config() const { return Config_; }

 private:
  struct Parts;
  ServerConfig Config_;
  std::unique_ptr<Parts> Parts_;
};

// Log lines through spdlog at the configured level ("info" etc.).
void SetUpLogging(const std::string& level);
const char* ServerVersion();

}  // namespace rws
