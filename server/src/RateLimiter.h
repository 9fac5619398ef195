#pragma once
// Per-client token buckets (one per remote address): `rate` requests a second on average,
// bursts up to `burst`. A rate of 0 switches limiting off. The table is bounded: when it
// grows past its cap, clients whose bucket has refilled are forgotten.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rws {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  RateLimiter(double rate, double burst, std::size_t maxClients = 100000);
  bool Allow(const std::string& client, Clock::time_point now = Clock::now());
  bool Enabled() const { return Rate_ > 0; }

 private:
  struct Bucket {
    double Tokens;
    Clock::time_point Last;
  };
  void Prune(Clock::time_point now);
  double Rate_, Burst_;
  std::size_t MaxClients_;
  std::mutex Mutex_;
  std::unordered_map<std::string, Bucket> Buckets_;
};

}  // namespace rws
