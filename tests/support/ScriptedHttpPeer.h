#pragma once
// A tiny HTTP peer on a loopback port for the replies a real server never gives: it records
// each request exactly as it arrived (request line, headers, body) and answers from a
// script: a ready reply, garbage, a hang until the peer stops, or a reply cut off halfway.
// One connection per request (the client may keep it open; the peer closes after answering).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rwtest {

struct SeenRequest {
  std::string RequestLine;                     // "GET /api/user/get-rank?name=Ann HTTP/1.1"
  std::map<std::string, std::string> Headers;  // lower-case names
  std::string Body;
  std::string Method() const { return RequestLine.substr(0, RequestLine.find(' ')); }
  std::string Target() const;
  bool Has(const std::string& header) const { return Headers.count(header) > 0; }
};

struct PeerAction {
  enum class Kind { Reply, Garbage, Hang, CloseMidReply } What = Kind::Reply;
  int Status = 200;
  std::string Body;
  std::string ContentType = "application/json";
  static PeerAction Json(int status, std::string body) { return {Kind::Reply, status, std::move(body)}; }
  static PeerAction Raw(std::string bytes) { return {Kind::Garbage, 0, std::move(bytes)}; }
  static PeerAction Hang() { return {Kind::Hang, 0, {}}; }
  static PeerAction CutOff(std::string body) { return {Kind::CloseMidReply, 200, std::move(body)}; }
};

class ScriptedHttpPeer {
 public:
  ScriptedHttpPeer();
  ~ScriptedHttpPeer();
  ScriptedHttpPeer(const ScriptedHttpPeer&) = delete;
  ScriptedHttpPeer& operator=(const ScriptedHttpPeer&) = delete;

  std::uint16_t Port() const { return Port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(Port_); }
  // Answers for the next requests, in order; after the script runs out, `Default`.
  void Then(PeerAction action);
  void SetDefault(PeerAction action);
  // Answers by path (without the query), checked first: each call queues one answer for
  // that path; the last one queued keeps answering once the others are used up. `replace`
  // drops what was queued for the path before.
  void OnPath(const std::string& path, PeerAction action, bool replace = false);
  // Requests seen for one path, in order.
  std::vector<SeenRequest> RequestsTo(const std::string& path) const;
  std::vector<SeenRequest> Requests() const;
  std::size_t RequestCount() const;
  void Stop();

 private:
  void Serve();
  void Handle(int fd);
  PeerAction Next(const SeenRequest& request);

  int Listen_ = -1;
  std::uint16_t Port_ = 0;
  std::atomic<bool> Stopping_{false};
  std::thread Thread_;
  std::vector<std::thread> Handlers_;
  mutable std::mutex Mutex_;
  std::condition_variable Stopped_;
  std::deque<PeerAction> Script_;
  std::map<std::string, std::deque<PeerAction>> ByPath_;
  PeerAction Default_ = PeerAction::Json(200, "{}");
  std::vector<SeenRequest> Seen_;
};

}  // namespace rwtest
