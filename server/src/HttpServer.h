#pragma once
// The transport: HTTP/1.1 with keep-alive over TCP, or over TLS when a certificate is given.
// I/O runs on one thread per core, each with its own connections; a request that may wait
// (on PostgreSQL, on a commit) is handed to a pool of database workers and the reply is
// written back on the connection's own thread; quick ones (Api::AnswerAtOnce) are answered
// on the I/O thread. Bounded request heads and
// bodies, an idle timeout and a cap on open connections keep slow or hostile clients cheap.
// Stop() is graceful: no new connections, idle ones close, requests in flight get their reply.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace rws {

struct ServerConfig;
class Api;
class Metrics;

class HttpServer {
 public:
  HttpServer(const ServerConfig& config, Api& api, Metrics& metrics);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and starts serving; returns the bound port. Throws std::runtime_error on failure.
  std::uint16_t Start();
  void Stop();
  // Returns once stopped and drained (requests in flight get up to `drainSeconds`).
  void Wait(double drainSeconds = 10.0);
  bool IsTls() const;
  // The --metrics-listen port once started (0 without one).
  std::uint16_t MetricsPort() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> Impl_;
};

}  // namespace rws
