/*
 * Keeps a token bucket per client under one mutex, refilled from elapsed time whenever the client
 * is seen, so no timer runs.
 */
#include "server/src/RateLimiter.h"

#include <algorithm>

namespace rws {

RateLimiter::RateLimiter(double rate, double burst, std::size_t maxClients)
    : Rate_(rate), Burst_(std::max(burst, 1.0)), MaxClients_(maxClients) {}

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
  if (Rate_ <= 0) return true;
  std::lock_guard lock(Mutex_);
  auto [it, fresh] = Buckets_.try_emplace(client, Bucket{Burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    double seconds = std::chrono::duration<double>(now - b.Last).count();
    // With rate 20 and burst 60, an empty bucket seen again after 0.5 s holds 10 tokens.
    b.Tokens = std::min(Burst_, b.Tokens + seconds * Rate_);
    b.Last = now;
  }
  bool allowed = b.Tokens >= 1.0;
  if (allowed) b.Tokens -= 1.0;
  if (fresh && Buckets_.size() > MaxClients_) Prune(now);
  return allowed;
}

// Allow calls this holding Mutex_. A refilled bucket equals a new one, so erasing it changes no
// later answer.
void RateLimiter::Prune(Clock::time_point now) {
  for (auto it = Buckets_.begin(); it != Buckets_.end();) {
    double seconds = std::chrono::duration<double>(now - it->second.Last).count();
    if (it->second.Tokens + seconds * Rate_ >= Burst_) it = Buckets_.erase(it);
    else ++it;
  }
}

}  // namespace rws
