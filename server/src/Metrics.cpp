#include "server/src/Metrics.h"

#include <fmt/format.h>

namespace rws {

void Metrics::Record(const std::string& endpoint, int status, double seconds) {
  std::lock_guard lock(Mutex_);
  Series& s = Endpoints_[endpoint];
  ++s.ByStatus[status];
  if (status >= 400) ++s.Errors;
  for (std::size_t i = 0; i < Buckets.size(); ++i)
    if (seconds <= Buckets[i]) ++s.BucketCounts[i];
  ++s.Count;
  s.Sum += seconds;
}

std::string Metrics::Render() const {
  std::lock_guard lock(Mutex_);
  std::string out;
  out += "# HELP rugwright_requests_total Requests answered, by endpoint and status.\n";
  out += "# TYPE rugwright_requests_total counter\n";
  for (const auto& [name, s] : Endpoints_)
    for (const auto& [status, n] : s.ByStatus)
      out += fmt::format("rugwright_requests_total{{endpoint=\"{}\",status=\"{}\"}} {}\n", name, status, n);
  out += "# HELP rugwright_request_errors_total Requests answered with a 4xx or 5xx status.\n";
  out += "# TYPE rugwright_request_errors_total counter\n";
  for (const auto& [name, s] : Endpoints_)
    out += fmt::format("rugwright_request_errors_total{{endpoint=\"{}\"}} {}\n", name, s.Errors);
  out += "# HELP rugwright_request_duration_seconds Time from a complete request to its reply.\n";
  out += "# TYPE rugwright_request_duration_seconds histogram\n";
  for (const auto& [name, s] : Endpoints_) {
    for (std::size_t i = 0; i < Buckets.size(); ++i)
      out += fmt::format("rugwright_request_duration_seconds_bucket{{endpoint=\"{}\",le=\"{}\"}} {}\n", name,
                         Buckets[i], s.BucketCounts[i]);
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
