#pragma once
// A benchmark main that, after the usual table, prints each measured benchmark as a
// ratio against a reference measured in the same run. Absolute times on a shared machine
// are noise; ratios against a neighbour run moments apart are what we compare.
//
//   int main(int argc, char** argv) {
//     return rwbench::RunWithRatios(argc, argv, {{"WorldFrame10kUpdates", "PlainVirtualLoop"}});
//   }

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rwbench {

struct Ratio {
  std::string Measured;
  std::string Reference;
  // Wall-clock time instead of this thread's CPU time: for work done by other threads
  // (the software rasterizer draws on its own).
  bool RealTime = false;
};

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Per iteration; with --benchmark_repetitions the fastest repetition, the one least
  // disturbed by whatever else the machine was doing.
  std::map<std::string, double> CpuTimes, RealTimes;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      std::string name = r.run_name.str();
      auto keepFastest = [&](std::map<std::string, double>& m, double t) {
        auto it = m.find(name);
        if (it == m.end() || t < it->second) m[name] = t;
      };
      keepFastest(CpuTimes, r.GetAdjustedCPUTime());
      keepFastest(RealTimes, r.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

inline int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\nratios (measured / reference, time per iteration, fastest repetition; lower is better)\n");
  for (const Ratio& r : ratios) {
    const auto& times = r.RealTime ? reporter.RealTimes : reporter.CpuTimes;
    auto m = times.find(r.Measured);
    auto ref = times.find(r.Reference);
    if (m == times.end() || ref == times.end() || ref->second <= 0) continue;
    std::printf("  %-40s / %-28s = %6.2f (%s time)\n", r.Measured.c_str(), r.Reference.c_str(), m->second / ref->second,
                r.RealTime ? "wall" : "CPU");
  }
  return 0;
}

}  // namespace rwbench
