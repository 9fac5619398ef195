// The two-level prefix sum of the compute programs against the processor's inclusive scan.

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "engine/core/Log.h"
#include "engine/fluid/Compute.h"
#include "game/fluid/PrefixSumTest.h"
#include "tests/game/fluid/FluidFixture.h"

using rw::ComputeBackend;

class PrefixSum : public ::testing::TestWithParam<ComputeBackend> {
 protected:
  void SetUp() override {
    if (GetParam() == ComputeBackend::Gl && !rw::Compute::GlAvailable()) GTEST_SKIP() << "no OpenGL 4.3 compute here";
  }
};

// 2^20 values as PrefixSumTest makes them, and 2^22 so the middle kernel scans more
// group totals than it has threads (and the processor's threads share the work); a few
// blocks with a last one cut short, so no pass may assume whole vectors or blocks.
TEST_P(PrefixSum, EqualsInclusiveScan) {
  for (int count : {1 << 20, 1 << 22, 3 * 1024 + 7}) {
    const int groups = (count + 1023) / 1024;
    std::vector<uint32_t> values(static_cast<size_t>(count));
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> pick(0, 1023);
    for (auto& v : values) v = pick(random);
    std::vector<uint32_t> expected(values.size());
    std::inclusive_scan(values.begin(), values.end(), expected.begin());

    rw::ComputeProgram program = rw::ComputeProgram::Load("PrefixSum", GetParam());
    ASSERT_EQ(program.Backend(), GetParam());
    rw::ComputeBuffer arr(GetParam(), count, 4), groupArr(GetParam(), groups, 4);
    arr.SetData(values);
    for (int k = 0; k < 3; ++k) {
      program.SetBuffer(k, "arr", arr);
      program.SetBuffer(k, "groupArr", groupArr);
    }
    program.Dispatch(program.FindKernel("PrefixSum1"), groups);
    program.Dispatch(program.FindKernel("PrefixSum2"), 1);
    program.Dispatch(program.FindKernel("PrefixSum3"), groups);
    std::vector<uint32_t> result = arr.GetData<uint32_t>();
    ASSERT_EQ(result.size(), expected.size());
    size_t firstBad = 0;
    while (firstBad < result.size() && result[firstBad] == expected[firstBad]) ++firstBad;
    EXPECT_EQ(firstBad, result.size()) << count << " values: first difference at " << firstBad;
  }
}

TEST_P(PrefixSum, BenchmarkComponentLogsTimingsAndEquality) {
  rw::World world;
  rw::LogCapture log;
  auto* test = world.CreateObject("PrefixSum")->AddComponent<PrefixSumTest>();
  test->computeShader = rw::ComputeProgram::Load("PrefixSum", GetParam());
  world.Tick(1.0f / 60.0f);
  const auto& lines = log.Lines();
  std::vector<std::string> texts;
  for (const auto& l : lines) texts.push_back(l.Text);
  auto at = std::find(texts.begin(), texts.end(), "Prefix sum benchmark:");
  ASSERT_NE(at, texts.end());
  ASSERT_GE(texts.end() - at, 4);
  EXPECT_TRUE(at[1].rfind("CPU: ", 0) == 0 && at[1].size() > 8 && at[1].substr(at[1].size() - 3) == "ms.") << at[1];
  EXPECT_TRUE(at[2].rfind("GPU: ", 0) == 0 && at[2].substr(at[2].size() - 3) == "ms.") << at[2];
  EXPECT_EQ(at[3], "Equal: True");
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefixSum, ::testing::Values(ComputeBackend::Cpu, ComputeBackend::Gl),
                         fluidtest::BackendParamName);
