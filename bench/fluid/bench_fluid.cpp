// Fluid numbers on this machine, each backend against a reference run in the same program:
// - the two-level prefix sum of 2^20 and 2^24 values vs single-threaded std::inclusive_scan;
// - whole solver frames (hash, sort, physics) per second for 16,384, 65,536 and 262,144
//   particles, then the time of each kernel and the neighbour candidates per particle.
//
// The solver scene here is settled water: a slab eight particles deep at half-radius
// spacing on the open ground, so every particle count sees the neighbourhoods of a
// resting pool (the default start drops two cubes through the floor, which says more
// about the start than about the solver).
//
//   bench_fluid [benchmark flags] [--profile-frames N] [--no-profile]
//   bench_fluid --dump FILE --dump-step K [--dump-particles N] [--dump-backend cpu|gl]
// --dump writes the particle positions after step K as raw little-endian float triples.

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fluid/Compute.h"
#include "engine/input/Input.h"
#include "game/fluid/Solver.h"

namespace {

using rw::ComputeBackend;

// Splits its own flags from the benchmark ones, then either dumps particle positions and exits, or
// runs the benchmarks, prints ratios and profiles the kernels. The solver benchmark, the profile
// and the dump all start from MakeScene, so they share the same slab after three steps. Timed work
// ends with Finish(), because a dispatch may return before its work is done. Results reach main
// through RatioReporter under the full benchmark name, so a change to registered arguments,
// argument names or minimum times needs the same change in main's lookup strings.
ComputeBackend BackendOf(int64_t arg) { return arg == 0 ? ComputeBackend::Cpu : ComputeBackend::Gl; }

// ---- prefix sum

std::vector<uint32_t> RandomValues(size_t count) {
  // The fixed seed gives the scan and the prefix sum identical input for the same count. Values
  // average 511.5, so 2^24 of them total about 8.6 billion and the 32-bit sums wrap, which is well
  // defined for unsigned integers.
  std::vector<uint32_t> v(count);
  std::mt19937 random(11);
  std::uniform_int_distribution<uint32_t> pick(0, 1023);
  for (auto& x : v) x = pick(random);
  return v;
}

void BM_InclusiveScan(benchmark::State& state) {
  const auto values = RandomValues(static_cast<size_t>(state.range(0)));
  std::vector<uint32_t> out(values.size());
  for (auto _ : state) {
    std::inclusive_scan(values.begin(), values.end(), out.begin());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PrefixSum(benchmark::State& state) {
  const ComputeBackend backend = BackendOf(state.range(0));
  if (backend == ComputeBackend::Gl && !rw::Compute::GlAvailable()) {
    state.SkipWithError("no OpenGL 4.3 compute");
    return;
  }
  // One group per 1024 values: 2^20 gives 1024 groups and 2^24 gives 16,384. The division drops a
  // remainder, so counts should stay multiples of 1024.
  const int count = static_cast<int>(state.range(1)), groups = count / 1024;
  const auto values = RandomValues(static_cast<size_t>(count));
  std::vector<uint32_t> expected(values.size());
  std::inclusive_scan(values.begin(), values.end(), expected.begin());
  rw::ComputeProgram program = rw::ComputeProgram::Load("PrefixSum", backend);
  rw::ComputeBuffer arr(backend, count, 4), groupArr(backend, groups, 4);
  // Buffers are bound per kernel, so each of the three passes needs both.
  for (int k = 0; k < 3; ++k) {
    program.SetBuffer(k, "arr", arr);
    program.SetBuffer(k, "groupArr", groupArr);
  }
  for (auto _ : state) {
    // The sum is done in place, so the input is uploaded again for every iteration, or the next
    // one would sum the previous result. Finishing before the clock resumes keeps the upload out
    // of the measurement.
    state.PauseTiming();
    arr.SetData(values);
    program.Finish();
    state.ResumeTiming();
    // The order is fixed: a pass over all blocks, a single group between, then a pass over all
    // blocks again.
    program.Dispatch(0, groups);
    program.Dispatch(1, 1);
    program.Dispatch(2, groups);
    program.Finish();
  }
  // Checks the output of the last iteration. A mismatch marks the run as failed, so RatioReporter
  // keeps no time for it and main prints no ratio.
  if (arr.GetData<uint32_t>() != expected) state.SkipWithError("prefix sum differs from std::inclusive_scan");
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

// ---- solver scene

struct Scene {
  rw::World World;
  Solver* S = nullptr;

  void Frame() {
    rw::InputFeed::BeginFrame();
    World.Tick(1.0f / 60.0f);
  }
};

// A resting slab: 8 layers at spacing 0.5 on the floor, square in x-z, slight jitter.
std::vector<Solver::Particle> Slab(int n) {
  const int layers = 8;
  // Rounded up so that eight layers hold all n. For n = 16384 a layer has 2048 particles and side
  // is 46, as 45 * 45 = 2025 is too few. Particle 2050 is then layer 1, k = 2, placed near x =
  // -10.5, y = 0.75, z = -11.5.
  const int perLayer = (n + layers - 1) / layers;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perLayer))));
  // A fixed seed gives both backends the same slab. The draws go x, z, y, so reordering those
  // lines changes the positions.
  std::mt19937 random(5);
  std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
  std::vector<Solver::Particle> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    int layer = i / perLayer, k = i % perLayer;
    float x = (static_cast<float>(k % side) - side * 0.5f) * 0.5f + jitter(random);
    float z = (static_cast<float>(k / side) - side * 0.5f) * 0.5f + jitter(random);
    float y = 0.25f + 0.5f * static_cast<float>(layer) + jitter(random);
    out[static_cast<size_t>(i)].pos = glm::vec4(x, y, z, 0);
  }
  return out;
}

std::unique_ptr<Scene> MakeScene(ComputeBackend backend, int n) {
  auto scene = std::make_unique<Scene>();
  scene->S = scene->World.CreateObject("Water")->AddComponent<Solver>();
  // Set before the first frame, so that start-up already finds the program of the wanted backend.
  scene->S->solverShader = rw::ComputeProgram::Load("FluidSolver", backend);
  scene->S->numParticles = n;
  scene->S->boundsState = 2;  // open ground: floor and ceiling, no walls
  // Paused for the start-up frame, so the default particles are not stepped before the slab
  // replaces them. The upload has to follow that frame, since start-up prepares the buffer.
  scene->S->paused = true;
  scene->Frame();  // start-up
  scene->S->particlesBuffer.SetData(Slab(n));
  scene->S->paused = false;
  for (int i = 0; i < 3; ++i) scene->Frame();
  // Waits for the three warm-up steps, so they are not charged to whatever the caller times first.
  scene->S->solverShader.Finish();
  return scene;
}

void BM_SolverFrame(benchmark::State& state) {
  const ComputeBackend backend = BackendOf(state.range(0));
  if (backend == ComputeBackend::Gl && !rw::Compute::GlAvailable()) {
    state.SkipWithError("no OpenGL 4.3 compute");
    return;
  }
  auto scene = MakeScene(backend, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    scene->Frame();
    scene->S->solverShader.Finish();
  }
  // kIsRate divides the iteration count by the elapsed time; one iteration is one solver step.
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["particles"] = static_cast<double>(state.range(1));
}

// ---- per-kernel profile

void Profile(ComputeBackend backend, int n, int frames) {
  // After this the kernels are dispatched directly, not through Frame(), so the table below has to
  // spell out a whole step itself.
  auto scene = MakeScene(backend, n);
  Solver& s = *scene->S;
  rw::ComputeProgram& p = s.solverShader;
  struct K {
    const char* Name;
    int Groups;
  };
  const int bucketGroups = s.HashCount() / Solver::numThreads;
  // Both the order and the positions matter: the statistics below rely on entries 0 and 1 filling
  // the buckets and 2 to 6 building the ranges. Group counts round up so a partial group still
  // runs: n = 1000 needs 1 group of 1024 or 8 groups of 128.
  const K order[] = {{"ResetCounter", bucketGroups},  {"InsertToBucket", (n + 1023) / 1024},
                     {"PrefixSum1", bucketGroups},    {"PrefixSum2", 1},
                     {"PrefixSum3", bucketGroups},    {"Sort", (n + 1023) / 1024},
                     {"CalcHashRange", bucketGroups}, {"CalcPressure", (n + 127) / 128},
                     {"CalcForces", (n + 127) / 128}, {"CalcPCA", (n + 1023) / 1024},
                     {"Step", (n + 1023) / 1024}};
  std::vector<double> total(std::size(order), 0.0);
  for (int f = 0; f < frames; ++f)
    for (size_t k = 0; k < std::size(order); ++k) {
      // Finishing after every kernel charges its work to its own row, not to the next one. The
      // kernel lookup by name is inside the timed span too.
      auto t0 = std::chrono::steady_clock::now();
      p.Dispatch(p.FindKernel(order[k].Name), order[k].Groups);
      p.Finish();
      total[k] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
  // Neighbour statistics of the last state, by the DebugHash kernel: bucket use right
  // after insertion (before the prefix sum overwrites the counts), neighbour visits once
  // the ranges are there.
  auto debugHash = [&] {
    // Each call starts from zeroed counters, so the two readings stay separate.
    std::array<uint32_t, 4> c{0, 0, 0, 0};
    s.hashDebugBuffer.SetData(c.data(), sizeof c);
    p.Dispatch(p.FindKernel("DebugHash"), bucketGroups);
    s.hashDebugBuffer.GetData(c.data(), sizeof c);
    return c;
  };
  // Resets and refills the buckets, because the last profiled frame left them in their end-of-step
  // state.
  for (size_t k = 0; k < 2; ++k) p.Dispatch(p.FindKernel(order[k].Name), order[k].Groups);
  const auto buckets = debugHash();
  for (size_t k = 2; k < 7; ++k) p.Dispatch(p.FindKernel(order[k].Name), order[k].Groups);
  auto c = debugHash();
  // Bucket use comes from the first reading, neighbour counts c[2] and c[3] from the second.
  c[0] = buckets[0];
  c[1] = buckets[1];

  double sum = std::accumulate(total.begin(), total.end(), 0.0);
  std::printf("\nkernel times, %s backend, %d particles, mean of %d frames (ms per frame):\n",
              rw::ComputeBackendName(backend), n, frames);
  for (size_t k = 0; k < std::size(order); ++k)
    std::printf("  %-15s %9.3f  %5.1f%%\n", order[k].Name, total[k] / frames, 100.0 * total[k] / sum);
  // Ten frames totalling 250 ms print as 25 ms per frame and 40 steps/s.
  std::printf("  %-15s %9.3f  -> %.1f steps/s\n", "all", sum / frames, 1000.0 * frames / sum);
  std::printf(
      "  neighbour candidates visited per particle %.1f, within the radius %.1f (%.1f%%), "
      "used buckets %u, largest bucket %u\n",
      static_cast<double>(c[2]) / n, static_cast<double>(c[3]) / n, c[2] ? 100.0 * c[3] / c[2] : 0.0, c[0], c[1]);
}

// ---- positions dump

int Dump(const std::string& file, int step, int n, ComputeBackend backend) {
  // Three steps are already done here, so step 100 runs 97 more, while a request below 3 still
  // writes the state after step 3.
  auto scene = MakeScene(backend, n);
  // MakeScene ran 3 steps of the slab.
  for (int i = 3; i < step; ++i) scene->Frame();
  auto particles = scene->S->particlesBuffer.GetData<Solver::Particle>();
  std::ofstream out(file, std::ios::binary);
  if (!out) {
    std::fprintf(stderr, "bench_fluid: cannot write %s\n", file.c_str());
    return 1;
  }
  static_assert(std::endian::native == std::endian::little, "the dump is little-endian floats");
  // Writes x, y and z and leaves out the fourth component: 12 bytes per particle, 196,608 for
  // 16,384 of them.
  for (const auto& p : particles) out.write(reinterpret_cast<const char*>(&p.pos), 3 * sizeof(float));
  std::printf("wrote %zu positions after step %d (%s backend) to %s\n", particles.size(), std::max(step, 3),
              rw::ComputeBackendName(backend), file.c_str());
  return out ? 0 : 1;
}

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Failed or skipped runs leave no entry, which is how main knows to omit a row. Times are in
  // each benchmark's own unit; all here use milliseconds, so they divide directly. Repetitions
  // share a name, so a later one replaces the earlier.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred && r.iterations > 0) Times[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> Times;
};

}  // namespace

BENCHMARK(BM_InclusiveScan)->Arg(1 << 20)->Arg(1 << 24)->Unit(benchmark::kMillisecond);
// Wall time, because work on the GPU or on other threads does not show in this thread's CPU time.
// It also adds "/real_time" to the name, giving for example
// "BM_PrefixSum/gl:1/n:1048576/real_time".
BENCHMARK(BM_PrefixSum)
    ->ArgsProduct({{0, 1}, {1 << 20, 1 << 24}})
    ->ArgNames({"gl", "n"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SolverFrame)
    ->Args({0, 16384})
    ->Args({1, 16384})
    ->Args({0, 65536})
    ->Args({1, 65536})
    ->Args({0, 262144})
    ->Args({1, 262144})
    ->ArgNames({"gl", "n"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

int main(int argc, char** argv) {
  rw::Log::SetPrintLevel(rw::LogLevel::Warning);
  std::string dumpFile;
  int dumpStep = 100, dumpParticles = 16384, profileFrames = 10;
  bool profile = true;
  ComputeBackend dumpBackend = ComputeBackend::Cpu;
  // Collects what the benchmark library should parse; the program name must stay first.
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument and moves i past it. At the end of the line it yields an empty
    // string, which atoi reads as 0.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--dump")
      dumpFile = next();
    else if (a == "--dump-step")
      dumpStep = std::atoi(next().c_str());
    else if (a == "--dump-particles")
      dumpParticles = std::atoi(next().c_str());
    else if (a == "--dump-backend")
      dumpBackend = next() == "gl" ? ComputeBackend::Gl : ComputeBackend::Cpu;
    else if (a == "--profile-frames")
      profileFrames = std::max(1, std::atoi(next().c_str()));
    else if (a == "--no-profile")
      profile = false;
    else
      rest.push_back(argv[i]);
  }
  if (!dumpFile.empty()) return Dump(dumpFile, dumpStep, std::max(1, dumpParticles), dumpBackend);

  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nprefix sum speed-up over single-threaded std::inclusive_scan (same run):\n");
  for (int n : {1 << 20, 1 << 24}) {
    auto ref = reporter.Times.find("BM_InclusiveScan/" + std::to_string(n));
    for (const char* b : {"0", "1"}) {
      auto run = reporter.Times.find(std::string("BM_PrefixSum/gl:") + b + "/n:" + std::to_string(n) + "/real_time");
      if (ref == reporter.Times.end() || run == reporter.Times.end()) continue;
      // Reference over measured, so above 1 means the prefix sum is faster: 12 ms against 4 ms
      // prints 3.00x.
      std::printf("  %-4s n=%-9d %6.2fx\n", b[0] == '0' ? "cpu" : "gl", n, ref->second / run->second);
    }
  }
  std::printf("\nsolver frames, gl against cpu (same run):\n");
  for (int n : {16384, 65536, 262144}) {
    auto cpu = reporter.Times.find("BM_SolverFrame/gl:0/n:" + std::to_string(n) + "/min_time:2.000/real_time");
    auto gl = reporter.Times.find("BM_SolverFrame/gl:1/n:" + std::to_string(n) + "/min_time:2.000/real_time");
    // The other way round from the speed-up above: below 1 means gl is faster, as 5 ms against 20
    // ms gives 0.25.
    if (cpu != reporter.Times.end() && gl != reporter.Times.end())
      std::printf("  n=%-7d cpu %8.2f ms, gl %8.2f ms, gl/cpu time %.2f\n", n, cpu->second, gl->second,
                  gl->second / cpu->second);
  }
  if (profile) {
    for (int n : {16384, 65536, 262144}) {
      Profile(ComputeBackend::Cpu, n, profileFrames);
      // Profile does not test for GL itself, so the check belongs here.
      if (rw::Compute::GlAvailable()) Profile(ComputeBackend::Gl, n, profileFrames);
    }
  }
  benchmark::Shutdown();
  return 0;
}
