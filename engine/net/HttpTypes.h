#pragma once
// What the network service sends and what it hands back. Plain data, no library types, so
// game code can build requests and tests can compare them field by field.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rw {

// How a finished request ended, as the caller sorts it: any 2xx (and other non-error
// statuses) is Success; a status of 400 or more is ProtocolError, with the body kept;
// no answer at all (no route, refused, time-out, TLS failure, a reply cut off or too
// large) is ConnectionError with a one-line reason.
enum class HttpOutcome { Success, ConnectionError, ProtocolError };

// One section of a multipart form post: a field (Data) or a file part (FileName set).
struct FormPart {
  std::string Name;
  std::string Data;
  std::string FileName;
  std::string ContentType;
};

struct HttpRequest {
  std::string Method = "GET";  // GET, POST or DELETE
  std::string Url;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;             // sent when Method is POST and Form is empty
  std::string ContentType;      // of Body; empty sends none
  std::vector<FormPart> Form;   // non-empty: a multipart post instead of Body
  int TimeoutMs = 15000;        // the whole exchange
  int ConnectTimeoutMs = 5000;  // reaching the server, TLS included
};

struct HttpReply {
  HttpOutcome Outcome = HttpOutcome::ConnectionError;
  long Status = 0;    // 0 when the server never answered
  std::string Body;   // the reply body, also for error statuses
  std::string Error;  // the transport's reason, for ConnectionError
};

using RequestId = std::uint64_t;

}  // namespace rw
