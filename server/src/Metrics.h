#pragma once
// Request counters and latency histograms per endpoint, printed in the Prometheus text
// format. Endpoints are the fixed route names (never raw paths), so the label set stays small.

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace rws {

class Metrics {
 public:
  void Record(const std::string& endpoint, int status, double seconds);
  void ConnectionOpened() { ++OpenConnections_; }
  void ConnectionClosed() { --OpenConnections_; }
  std::string Render() const;

 private:
  static constexpr std::array<double, 12> Buckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                     0.05,   0.1,   0.25,   0.5,   1.0,  2.5};
  struct Series {
    std::map<int, std::uint64_t> ByStatus;
    std::uint64_t Errors = 0;
    std::array<std::uint64_t, Buckets.size()> BucketCounts{};
    std::uint64_t Count = 0;
    double Sum = 0;
  };
  // Counted in shards, one picked per thread, and summed when printed: threads answering
  // requests side by side never wait on one lock.
  struct alignas(64) Shard {
    std::mutex Mutex;
    std::map<std::string, Series, std::less<>> Endpoints;
  };
  static constexpr std::size_t ShardCount = 16;
  mutable std::array<Shard, ShardCount> Shards_;
  std::atomic<long> OpenConnections_{0};
};

}  // namespace rws
