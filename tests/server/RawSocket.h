#pragma once
// A plain TCP client for the tests that must control every byte a client library would hide:
// framing, half-sent requests, silent connections, and what happens after the server refuses.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace rwtest {

class RawSocket {
 public:
  // Connects to `port` on 127.0.0.1, from `from` (another loopback address) when given.
  explicit RawSocket(std::uint16_t port, const char* from = nullptr) : Fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    if (from) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      inet_pton(AF_INET, from, &local.sin_addr);
      bind(Fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Connected_ = connect(Fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawSocket() { close(Fd_); }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;
  bool Connected() const { return Connected_; }
  // False once the peer stops taking bytes (closed or reset).
  bool Send(const std::string& data) {
    return send(Fd_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
  }
  void ShutdownWrite() { shutdown(Fd_, SHUT_WR); }
  bool Readable(int ms = 0) {
    pollfd p{Fd_, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  }
  // Everything until the peer closes or `seconds` pass; sets ClosedByPeer (and Reset).
  std::string ReadAll(double seconds) {
    std::string out;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (!Readable(20)) continue;
      char buf[4096];
      ssize_t n = recv(Fd_, buf, sizeof buf, 0);
      if (n <= 0) {
        ClosedByPeer = true;
        Reset = n < 0;
        break;
      }
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
  bool ClosedByPeer = false;
  bool Reset = false;

 private:
  int Fd_;
  bool Connected_ = false;
};

// Number of HTTP replies in what a connection received.
inline int ReplyCount(const std::string& received) {
  int n = 0;
  for (auto pos = received.find("HTTP/1."); pos != std::string::npos; pos = received.find("HTTP/1.", pos + 1)) ++n;
  return n;
}

}  // namespace rwtest
