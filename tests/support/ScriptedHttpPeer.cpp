/*
 * Runs a scripted HTTP server on a loopback socket with one accepting thread and one handler
 * thread per connection. A handler reads a single request, has it recorded and matched to an
 * answer in one locked step, carries that answer out and closes the socket. Tests queue answers
 * and read the recorded requests from their own thread while handlers run, so one mutex guards the
 * queues, the default answer and the record. Blocking waits on sockets are cut into 50 ms polls so
 * that the threads notice the stop flag.
 */
#include "tests/support/ScriptedHttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace rwtest {

std::string SeenRequest::Target() const {
  // Takes what lies between the first and the last space: "GET /a?x=1 HTTP/1.1" has them at 3 and
  // 10, giving the six characters "/a?x=1". With one space or none the result is empty.
  auto a = RequestLine.find(' ');
  auto b = RequestLine.rfind(' ');
  return a == std::string::npos || b <= a ? "" : RequestLine.substr(a + 1, b - a - 1);
}

ScriptedHttpPeer::ScriptedHttpPeer() {
  Listen_ = socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(Listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // The port stays zero, so the system picks a free one; getsockname below reads back which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(Listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(Listen_, 128) != 0)
    throw std::runtime_error("scripted peer: cannot listen on loopback");
  socklen_t len = sizeof addr;
  getsockname(Listen_, reinterpret_cast<sockaddr*>(&addr), &len);
  Port_ = ntohs(addr.sin_port);
  // Started last, since Serve needs the listening socket ready.
  Thread_ = std::thread([this] { Serve(); });
}

ScriptedHttpPeer::~ScriptedHttpPeer() { Stop(); }

void ScriptedHttpPeer::Stop() {
  // The exchange lets only the first call do the shutdown, so an explicit Stop followed by the
  // destructor is harmless.
  if (Stopping_.exchange(true)) return;
  Stopped_.notify_all();
  // The accepting thread is joined first because it alone appends to Handlers_; after that the
  // list can be walked without a lock.
  if (Thread_.joinable()) Thread_.join();
  for (auto& t : Handlers_)
    if (t.joinable()) t.join();
  close(Listen_);
}

void ScriptedHttpPeer::Then(PeerAction action) {
  std::lock_guard lock(Mutex_);
  Script_.push_back(std::move(action));
}
void ScriptedHttpPeer::SetDefault(PeerAction action) {
  std::lock_guard lock(Mutex_);
  Default_ = std::move(action);
}
void ScriptedHttpPeer::OnPath(const std::string& path, PeerAction action, bool replace) {
  std::lock_guard lock(Mutex_);
  if (replace) ByPath_[path].clear();
  ByPath_[path].push_back(std::move(action));
}
std::vector<SeenRequest> ScriptedHttpPeer::RequestsTo(const std::string& path) const {
  std::lock_guard lock(Mutex_);
  std::vector<SeenRequest> out;
  for (const SeenRequest& r : Seen_) {
    std::string target = r.Target();
    if (target.substr(0, target.find('?')) == path) out.push_back(r);
  }
  return out;
}
std::vector<SeenRequest> ScriptedHttpPeer::Requests() const {
  std::lock_guard lock(Mutex_);
  return Seen_;
}
std::size_t ScriptedHttpPeer::RequestCount() const {
  std::lock_guard lock(Mutex_);
  return Seen_.size();
}

void ScriptedHttpPeer::Serve() {
  while (!Stopping_) {
    pollfd p{Listen_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    int fd = accept(Listen_, nullptr, nullptr);
    if (fd < 0) continue;
    Handlers_.emplace_back([this, fd] { Handle(fd); });
  }
}

PeerAction ScriptedHttpPeer::Next(const SeenRequest& request) {
  std::lock_guard lock(Mutex_);
  // Recorded before any answer is sent, so a client that has its reply finds its request already
  // counted.
  Seen_.push_back(request);
  std::string target = request.Target();
  std::string path = target.substr(0, target.find('?'));
  if (auto it = ByPath_.find(path); it != ByPath_.end() && !it->second.empty()) {
    PeerAction a = it->second.front();
    // The last answer stays in the queue: with A and B queued, three requests get A, B, B. A path
    // answer leaves the general script untouched.
    if (it->second.size() > 1) it->second.pop_front();
    return a;
  }
  if (Script_.empty()) return Default_;
  PeerAction a = std::move(Script_.front());
  Script_.pop_front();
  return a;
}

namespace {
// Appends one chunk of at most 4096 bytes. False means the peer is stopping, the client closed, or
// the poll or read failed.
bool ReadSome(int fd, std::string& into, const std::atomic<bool>& stopping) {
  while (!stopping) {
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, 50);
    if (r < 0) return false;
    if (r == 0) continue;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    into.append(buf, static_cast<size_t>(n));
    return true;
  }
  return false;
}
void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client's early
    // close into an error return instead of a SIGPIPE that would end the test process.
    ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}
const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}
}  // namespace

void ScriptedHttpPeer::Handle(int fd) {
  std::string in;
  size_t headEnd;
  while ((headEnd = in.find("\r\n\r\n")) == std::string::npos)
    if (!ReadSome(fd, in, Stopping_)) {
      close(fd);
      return;
    }
  SeenRequest req;
  std::string head = in.substr(0, headEnd);
  size_t lineEnd = head.find("\r\n");
  req.RequestLine = head.substr(0, lineEnd);
  size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    size_t e = head.find("\r\n", pos);
    if (e == std::string::npos) e = head.size();
    std::string line = head.substr(pos, e - pos);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      // Header names are case-insensitive in HTTP, so lookups use lower case; a repeated header
      // keeps its last value.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      req.Headers[name] = value;
    }
    pos = e + 2;
  }
  size_t length = req.Headers.count("content-length") ? std::stoul(req.Headers["content-length"]) : 0;
  // The read that completed the head may have brought part of the body along.
  std::string body = in.substr(headEnd + 4);
  while (body.size() < length)
    if (!ReadSome(fd, body, Stopping_)) break;
  req.Body = body.substr(0, length);
  PeerAction a = Next(req);
  switch (a.What) {
    case PeerAction::Kind::Reply:
      WriteAll(fd, "HTTP/1.1 " + std::to_string(a.Status) + " " + Reason(a.Status) + "\r\nContent-Type: " +
                       a.ContentType + "\r\nContent-Length: " + std::to_string(a.Body.size()) +
                       "\r\nConnection: close\r\n\r\n" + a.Body);
      break;
    case PeerAction::Kind::Garbage:
      WriteAll(fd, a.Body);
      break;
    case PeerAction::Kind::CloseMidReply:
      // Promises more than it sends, even for an empty body: "{}" is 2 bytes but announces 14, so
      // the client sees the connection end early.
      WriteAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                       std::to_string(a.Body.size() * 2 + 10) + "\r\n\r\n" + a.Body);
      break;
    case PeerAction::Kind::Hang: {
      // Waiting releases the mutex, so other connections are still answered while this one hangs.
      std::unique_lock lock(Mutex_);
      Stopped_.wait(lock, [this] { return Stopping_.load(); });
      break;
    }
  }
  shutdown(fd, SHUT_RDWR);
  close(fd);
}

}  // namespace rwtest
