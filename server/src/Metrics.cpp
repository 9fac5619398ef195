/*
 * Counts answered requests per endpoint and prints the totals for Prometheus. Record adds to the
 * shard assigned to its thread, and Render merges the shards into a local map before formatting.
 * Render locks one shard at a time, so requests recorded meanwhile may be partly included and the
 * output is not a single instant's picture.
 */
#include "server/src/Metrics.h"

#include <fmt/format.h>

namespace rws {

namespace {

// Threads are numbered from 0 on their first call and keep that number. With 16 shards, threads 0
// and 16 both get shard 0, so each shard still needs its mutex.
std::size_t ThisThreadsShard(std::size_t count) {
  static std::atomic<std::size_t> next{0};
  thread_local const std::size_t mine = next++;
  return mine % count;
}

}  // namespace

void Metrics::Record(const std::string& endpoint, int status, double seconds) {
  Shard& shard = Shards_[ThisThreadsShard(ShardCount)];
  std::lock_guard lock(shard.Mutex);
  auto it = shard.Endpoints.find(endpoint);
  if (it == shard.Endpoints.end()) it = shard.Endpoints.emplace(endpoint, Series{}).first;
  Series& s = it->second;
  ++s.ByStatus[status];
  if (status >= 400) ++s.Errors;
  // Buckets are cumulative, as Prometheus expects: 0.003 s is added to the 0.005 bucket and every
  // larger one. A request of 3 s enters none of them and shows only in Count and Sum.
  for (std::size_t i = 0; i < Buckets.size(); ++i)
    if (seconds <= Buckets[i]) ++s.BucketCounts[i];
  ++s.Count;
  s.Sum += seconds;
}

std::string Metrics::Render() const {
  std::map<std::string, Series> endpoints;
  for (auto& shard : Shards_) {
    std::lock_guard lock(shard.Mutex);
    for (const auto& [name, part] : shard.Endpoints) {
      Series& s = endpoints[name];
      for (const auto& [status, n] : part.ByStatus) s.ByStatus[status] += n;
      s.Errors += part.Errors;
      for (std::size_t i = 0; i < Buckets.size(); ++i) s.BucketCounts[i] += part.BucketCounts[i];
      s.Count += part.Count;
      s.Sum += part.Sum;
    }
  }
  std::string out;
  out += "# HELP rugwright_requests_total Requests answered, by endpoint and status.\n";
  out += "# TYPE rugwright_requests_total counter\n";
  // Doubled braces in these format strings are fmt's escape for one literal brace.
  for (const auto& [name, s] : endpoints)
    for (const auto& [status, n] : s.ByStatus)
      out += fmt::format("rugwright_requests_total{{endpoint=\"{}\",status=\"{}\"}} {}\n", name, status, n);
  out += "# HELP rugwright_request_errors_total Requests answered with a 4xx or 5xx status.\n";
  out += "# TYPE rugwright_request_errors_total counter\n";
  for (const auto& [name, s] : endpoints)
    out += fmt::format("rugwright_request_errors_total{{endpoint=\"{}\"}} {}\n", name, s.Errors);
  out += "# HELP rugwright_request_duration_seconds Time from a complete request to its reply.\n";
  out += "# TYPE rugwright_request_duration_seconds histogram\n";
  for (const auto& [name, s] : endpoints) {
    for (std::size_t i = 0; i < Buckets.size(); ++i)
      out += fmt::format("rugwright_request_duration_seconds_bucket{{endpoint=\"{}\",le=\"{}\"}} {}\n", name,
                         Buckets[i], s.BucketCounts[i]);
    // The +Inf bucket must equal the total count, so it is printed from Count instead of being
    // stored.
    out += fmt::format("rugwright_request_duration_seconds_bucket{{endpoint=\"{}\",le=\"+Inf\"}} {}\n", name,
                       s.Count);
    out += fmt::format("rugwright_request_duration_seconds_sum{{endpoint=\"{}\"}} {}\n", name, s.Sum);
    out += fmt::format("rugwright_request_duration_seconds_count{{endpoint=\"{}\"}} {}\n", name, s.Count);
  }
  out += "# HELP rugwright_open_connections Client connections currently open.\n";
  out += "# TYPE rugwright_open_connections gauge\n";
  out += fmt::format("rugwright_open_connections {}\n", OpenConnections_.load());
  return out;
}

}  // namespace rws
