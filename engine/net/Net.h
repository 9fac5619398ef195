#pragma once
// The network service: HTTP and HTTPS requests that never hold up a frame. Requests are
// handed to a worker thread that drives every transfer at once; finished replies wait in
// a queue until Poll(), which the frame loop calls once a frame, runs their callbacks on
// the game thread. So a callback always runs in a later frame than its Send, on the
// thread that polls, and a cancelled request's callback never runs.
//
// Backends: Curl (the real one: TLS verification always on, time-outs from the request,
// replies capped at MaxReplyBytes) and Null (every request fails as not connected, for
// offline play and machines without a network stack).
//
// Reachability answers "could a request to this address leave the machine": loopback
// addresses always can; others need an interface that is up with an address. It says
// nothing about the server itself; a request's outcome does.
//
// Does not: retry, follow redirects, keep cookies, or log anything of a request (tokens
// travel in headers and bodies carry player data).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/HttpTypes.h"

namespace rw {

enum class NetBackend { Null, Curl };

namespace Net {
constexpr std::size_t MaxReplyBytes = 8u << 20;

// Starts the service (a second Start replaces the first, cancelling what was in flight).
// False when the backend could not start; the service then runs the Null backend.
bool Start(NetBackend backend);
// Cancels everything in flight and stops the worker. Safe to call when not started.
void Shutdown();
bool Running();
NetBackend Backend();

// Queues a request; `done` runs from a later Poll(). Without a started service the reply
// is a ConnectionError, still delivered from Poll().
RequestId Send(HttpRequest request, std::function<void(HttpReply&&)> done);
// The request stops (its transfer is aborted) and its callback will not run.
void Cancel(RequestId id);
// Runs the callbacks of every reply that has arrived. Cheap when nothing did.
void Poll();
// Requests sent and not yet delivered or cancelled.
std::size_t InFlight();

bool Reachable(const std::string& url);
// Forces the reachability answer (tests, and a player's "offline" switch); nullopt asks
// the machine again.
void SetReachableOverride(std::optional<bool> reachable);

// A PEM file of extra certificate authorities trusted besides the system's (a server
// with its own certificate). Empty: the system's only.
void SetExtraCaFile(const std::string& path);
const std::string& ExtraCaFile();
}  // namespace Net

}  // namespace rw
