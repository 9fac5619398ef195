#pragma once
// What a handler of the protocol is given: the request, its parsed query and body, the
// route it came by (whose error shape every failure takes) and a database lease taken on
// first use. Private to the Api's files.

#include "server/src/Api.h"
#include "server/src/DbPool.h"
#include "server/src/Query.h"

#include <nlohmann/json.hpp>

namespace rws {

// What a route parses before its handler runs.
enum class RouteInput { None, Query, QueryAndJsonBody };

struct Api::Route {
  const char* Method;
  const char* Path;  // matched exactly; nullptr for the fan pictures and "not found"
  const char* Endpoint;  // metrics label
  ErrorShape Errors;
  RouteInput Takes;
  bool RateLimited;
  bool NeedsNoDatabase;  // answered on the I/O thread, never waits
  ApiResponse (Api::*Handler)(Call&);
};

struct Api::Context {
  std::optional<DbPool::Lease> Lease;
  Db& Database(DbPool& pool) {
    if (!Lease) Lease.emplace(pool.Acquire());
    return **Lease;
  }
};

struct Api::Call {
  const ApiRequest& Req;
  Context& Ctx;
  const Route& On;
  std::string Path;
  QueryParams Query;
  nlohmann::json Body;
  bool AtOnce = false;       // answering on the I/O thread: the handler may not wait
  bool NeedsWorker = false;  // set by a handler that, AtOnce, would have to wait

  ApiResponse Fail(int status, const std::string& msg) const {
    ApiResponse r;
    r.Status = status;
    r.Body = FailureBody(msg, On.Errors);
    return r;
  }
  static ApiResponse Ok(std::string body, int status = 200) {
    ApiResponse r;
    r.Status = status;
    r.Body = std::move(body);
    return r;
  }
};

}  // namespace rws
