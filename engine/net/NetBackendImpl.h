#pragma once
// Behind the network service's front: a backend moves requests; the front keeps the
// callbacks and runs them on the game thread. Backends push finished replies into the
// front's queue from any thread through the `finish` function they are given.

#include <functional>
#include <memory>

#include "engine/net/HttpTypes.h"

namespace rw::net_detail {

using FinishFn = std::function<void(RequestId, HttpReply&&)>;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void Send(RequestId id, HttpRequest&& request) = 0;
  virtual void Cancel(RequestId id) = 0;
  // Aborts everything and joins any thread; no finish call happens afterwards.
  virtual void Stop() = 0;
};

std::unique_ptr<Backend> MakeNullBackend(FinishFn finish);
// Null when libcurl cannot be set up.
std::unique_ptr<Backend> MakeCurlBackend(FinishFn finish, std::string extraCaFile);

}  // namespace rw::net_detail
