/*
 * Uploads one set of random values, sums it on both processors and logs the two times and whether
 * the results match. Everything happens once, inside Start, and blocks until the results are back.
 */
#include "game/fluid/PrefixSumTest.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "engine/core/Log.h"

namespace {
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
// Nearest integer, halves to the even neighbour (the default rounding mode).
long long RoundHalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }
}  // namespace

void PrefixSumTest::Start() {
  if (!computeShader.IsValid()) computeShader = rw::ComputeProgram::Load("PrefixSum");
  if (!computeShader.IsValid()) {
    rw::Log::Error("fluid: the prefix-sum program did not load; no benchmark");
    return;
  }
  std::vector<uint32_t> values(Count);
  std::mt19937 random(std::random_device{}());
  // The largest total is 1023 x 1048576 = 1072693248, which fits in 32 bits, so neither sum wraps.
  std::uniform_int_distribution<uint32_t> pick(0, 1023);
  for (auto& v : values) v = pick(random);

  rw::ComputeBuffer arr(computeShader.Backend(), Count, 4);
  rw::ComputeBuffer groupArr(computeShader.Backend(), Groups, 4);
  arr.SetData(values);
  groupArr.SetData(std::vector<uint32_t>(Groups, 0u));
  // Each kernel has its own bindings, so both buffers are set for all three.
  for (int k = 0; k < 3; ++k) {
    computeShader.SetBuffer(k, "arr", arr);
    computeShader.SetBuffer(k, "groupArr", groupArr);
  }

  rw::Log::Info("Prefix sum benchmark:");
  auto start = std::chrono::steady_clock::now();
  std::vector<uint32_t> expected(Count);
  std::inclusive_scan(values.begin(), values.end(), expected.begin());
  rw::Log::Info("CPU: {}ms.", RoundHalfEven(MillisecondsSince(start)));

  start = std::chrono::steady_clock::now();
  // 1024 groups share 1048576 values, 1024 each; the single middle group works on the 1024 group
  // entries. The kernels must run in this order.
  computeShader.Dispatch(0, Groups);
  computeShader.Dispatch(1, 1);
  computeShader.Dispatch(2, Groups);
  std::vector<uint32_t> result(Count);
  // The read-back lies inside the timed span, so the GPU figure includes the wait and the copy;
  // the upload was done before.
  arr.GetData(result.data(), result.size() * sizeof(uint32_t));
  rw::Log::Info("GPU: {}ms.", RoundHalfEven(MillisecondsSince(start)));

  rw::Log::Info("Equal: {}", result == expected ? "True" : "False");
  arr.Release();
  groupArr.Release();
}
