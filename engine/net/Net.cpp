/*
 * Keeps the callbacks on the game thread while a backend does the transfers. Send files the
 * callback under a new id and passes the request on; the backend pushes its reply into a locked
 * ReplyQueue, and Poll matches replies to callbacks by id. A reply whose id has no callback is
 * dropped, which is how cancelling works even after the answer has arrived. Apart from the queue,
 * the shared State has no lock.
 */
#include "engine/net/Net.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/net/NetBackendImpl.h"
#include "engine/net/Url.h"

namespace rw::Net {
namespace {

// Finished replies cross from the worker to the game thread here.
struct ReplyQueue {
  std::mutex Mutex;
  std::deque<std::pair<RequestId, HttpReply>> Replies;
  void Push(RequestId id, HttpReply&& reply) {
    std::lock_guard lock(Mutex);
    Replies.emplace_back(id, std::move(reply));
  }
};

struct State {
  std::shared_ptr<ReplyQueue> Queue = std::make_shared<ReplyQueue>();
  std::unique_ptr<net_detail::Backend> Impl;
  NetBackend Kind = NetBackend::Null;
  std::unordered_map<RequestId, std::function<void(HttpReply&&)>> Callbacks;  // game thread only
  // Not reset by Shutdown, so an id from before a restart cannot match a newer request.
  RequestId NextId = 1;
  std::optional<bool> ReachableOverride;
  std::string ExtraCa;
};

State& S() {
  static State s;
  return s;
}

// The function holds its own share of the queue, so a push from a backend being replaced still
// lands in a live object.
net_detail::FinishFn FinishInto(std::shared_ptr<ReplyQueue> queue) {
  return [queue](RequestId id, HttpReply&& reply) { queue->Push(id, std::move(reply)); };
}

bool MachineHasNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return true;  // cannot tell: let the request find out
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // Interfaces without an address come with a null ifa_addr, which must be ruled out before the
    // family is read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP)) continue;
    int family = a->ifa_addr->sa_family;
    found = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return found;
}
}  // namespace

// If Curl cannot start, the result is false but a Null backend is installed, so later requests
// still get their failure replies. The extra authority file is read here, so a changed path takes
// effect at the next Start.
bool Start(NetBackend backend) {
  Shutdown();
  State& s = S();
  // A fresh queue: anything a stopped backend still pushed stays in the old one.
  s.Queue = std::make_shared<ReplyQueue>();
  s.Kind = backend;
  if (backend == NetBackend::Curl) {
    s.Impl = net_detail::MakeCurlBackend(FinishInto(s.Queue), s.ExtraCa);
    if (s.Impl) return true;
    Log::Error("net: the HTTP client could not start; playing offline");
    s.Kind = NetBackend::Null;
  }
  s.Impl = net_detail::MakeNullBackend(FinishInto(s.Queue));
  return backend == NetBackend::Null;
}

void Shutdown() {
  State& s = S();
  // Stopping comes first: once it returns the backend pushes nothing more, so the queue cleared
  // below stays empty. The dropped callbacks are not run.
  if (s.Impl) s.Impl->Stop();
  s.Impl.reset();
  s.Callbacks.clear();
  std::lock_guard lock(s.Queue->Mutex);
  s.Queue->Replies.clear();
}

bool Running() { return S().Impl != nullptr; }
NetBackend Backend() { return S().Kind; }

RequestId Send(HttpRequest request, std::function<void(HttpReply&&)> done) {
  State& s = S();
  RequestId id = s.NextId++;
  s.Callbacks[id] = std::move(done);
  if (s.Impl) {
    s.Impl->Send(id, std::move(request));
  } else {
    HttpReply reply;
    reply.Error = "the network service is not running";
    s.Queue->Push(id, std::move(reply));
  }
  return id;
}

void Cancel(RequestId id) {
  State& s = S();
  // The erase finds nothing for an id that is unknown, delivered or already cancelled, and the
  // backend is then left alone.
  if (s.Callbacks.erase(id) && s.Impl) s.Impl->Cancel(id);
}

void Poll() {
  State& s = S();
  std::deque<std::pair<RequestId, HttpReply>> ready;
  {
    std::lock_guard lock(s.Queue->Mutex);
    if (s.Queue->Replies.empty()) return;
    // Taking the whole batch lets callbacks run without the lock. A Send made inside a callback
    // may push its reply at once, and that reply waits for the next Poll instead of extending this
    // loop.
    ready.swap(s.Queue->Replies);
  }
  for (auto& [id, reply] : ready) {
    auto it = s.Callbacks.find(id);
    if (it == s.Callbacks.end()) continue;  // cancelled
    // The entry is removed before the call, so the callback may itself Send, Cancel or Shutdown
    // without disturbing an iterator in use.
    auto done = std::move(it->second);
    s.Callbacks.erase(it);
    if (!done) continue;
    try {
      done(std::move(reply));
    } catch (const std::exception& e) {
      Log::Error("net: a reply's handler failed: {}", e.what());
    }
  }
}

std::size_t InFlight() { return S().Callbacks.size(); }

bool Reachable(const std::string& url) {
  State& s = S();
  // The override is asked before the loopback test, so a forced false also covers localhost.
  if (s.ReachableOverride) return *s.ReachableOverride;
  if (IsLoopbackHost(UrlHost(url))) return true;
  return MachineHasNetwork();
}

void SetReachableOverride(std::optional<bool> reachable) { S().ReachableOverride = reachable; }

void SetExtraCaFile(const std::string& path) { S().ExtraCa = path; }
const std::string& ExtraCaFile() { return S().ExtraCa; }

}  // namespace rw::Net
