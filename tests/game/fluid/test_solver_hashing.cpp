// The spatial hash and the counting sort: every particle lands in its bucket's range of
// the sorted order, and densities on a lattice match the analytic poly6 sum.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "tests/game/fluid/FluidFixture.h"

using fluidtest::Bucket;
using fluidtest::SolverWorld;
using rw::ComputeBackend;

namespace {
// The test's own reckoning of a particle's cell, with cells one unit wide. Rounding down matters
// below zero: -0.5 belongs to cell -1, while a bare cast would give 0 and merge the cells on both
// sides of the origin.
glm::ivec3 Cell(const glm::vec4& p) {
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), static_cast<int>(std::floor(p.z))};
}
}  // namespace

class SolverHashing : public ::testing::TestWithParam<ComputeBackend> {
 protected:
  void SetUp() override {
    // Only the OpenGL case is skipped, so the processor case runs on any machine.
    if (GetParam() == ComputeBackend::Gl && !rw::Compute::GlAvailable()) GTEST_SKIP() << "no OpenGL 4.3 compute here";
  }
};

TEST_P(SolverHashing, CountingSortPutsEveryParticleInItsBucketRange) {
  SolverWorld w;
  // Not a multiple of the group size, and packed enough that buckets hold several.
  const int n = 5003;
  w.Make(GetParam(), [&](Solver& s) {
    // 5003 particles ask for 10006 buckets, which rounds up to the 16384 used in the hash check
    // below.
    s.numParticles = n;
    s.paused = true;
  });
  // Paused, the frame still hashes and sorts but moves nothing, so the particles read back are the
  // ones that were sorted.
  w.Frame();
  ASSERT_EQ(w.S->solverShader.Backend(), GetParam());
  const auto particles = w.Particles();
  const auto sorted = w.Read<Solver::Particle>(w.S->sortedBuffer);
  const auto hashes = w.Read<uint32_t>(w.S->hashesBuffer);
  const auto inverse = w.Read<uint32_t>(w.S->inverseIndicesBuffer);
  const auto prefix = w.Read<uint32_t>(w.S->globalHashCounterBuffer);
  const auto range = w.Read<int32_t>(w.S->hashRangeBuffer);
  const auto cells = w.Read<int32_t>(w.S->hashValueDebugBuffer);

  EXPECT_EQ(prefix.back(), static_cast<uint32_t>(n)) << "the inclusive sum of the bucket counts is n";
  std::set<uint32_t> seen;
  std::map<uint32_t, int> perBucket;
  for (int i = 0; i < n; ++i) {
    glm::ivec3 c = Cell(particles[i].pos);
    ASSERT_EQ(hashes[i], Bucket(c, 16384u)) << "particle " << i;
    EXPECT_EQ(glm::ivec3(cells[3 * i], cells[3 * i + 1], cells[3 * i + 2]), c) << "hashValueDebug of " << i;
    perBucket[hashes[i]]++;
  }
  for (int d = 0; d < n; ++d) {
    // inverse[d] gives the original index of the particle now at sorted place d, which links each
    // sorted entry to its hash.
    uint32_t o = inverse[d];
    ASSERT_LT(o, static_cast<uint32_t>(n));
    seen.insert(o);
    // Compares all the bytes, so the velocity and whatever else a particle carries must have moved
    // along with its position.
    EXPECT_EQ(std::memcmp(&sorted[d], &particles[o], sizeof(Solver::Particle)), 0) << "sorted " << d;
    uint32_t b = hashes[o];
    // A bucket's range takes in its start and leaves out its end, so an empty bucket has two equal
    // numbers.
    EXPECT_LE(range[2 * b], d) << "sorted " << d << " before its bucket's range";
    EXPECT_LT(d, range[2 * b + 1]) << "sorted " << d << " after its bucket's range";
  }
  // n indices, each below n and none repeated, mean that no particle was lost or copied twice.
  EXPECT_EQ(seen.size(), static_cast<size_t>(n)) << "inverseIndices is a permutation";
  for (const auto& [b, count] : perBucket) EXPECT_EQ(range[2 * b + 1] - range[2 * b], count) << "bucket " << b;
}

// Puts particles on a regular grid, lets a paused frame sort them, then runs the density kernel
// alone and compares it with a sum worked out in double precision.
TEST_P(SolverHashing, LatticeDensityMatchesAnalyticPoly6Sum) {
  SolverWorld w;
  constexpr int side = 9;
  constexpr float spacing = 0.35f;
  w.Make(GetParam(), [&](Solver& s) {
    s.numParticles = side * side * side;
    s.paused = true;
  });
  w.Frame();
  std::vector<Solver::Particle> lattice;
  const glm::vec3 origin(0.13f, 1.07f, -0.21f);  // off the cell grid on purpose
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y)
      for (int z = 0; z < side; ++z) {
        Solver::Particle p;
        // x is the outermost loop, so the particle at (x, y, z) has index 81x + 9y + z; the check
        // below takes the index apart the same way.
        p.pos = glm::vec4(origin + spacing * glm::vec3(x - 4, y - 4, z - 4), 0);
        lattice.push_back(p);
      }
  // Replaces the particles only after the first frame, since start-up creates the buffer and fills
  // it.
  w.S->particlesBuffer.SetData(lattice);
  w.Frame();  // hashing and sorting of the lattice (physics paused)
  Solver& s = *w.S;
  // A paused frame skips this kernel, so it is run by hand on the order just sorted. The group
  // count is rounded up: 729 particles need (729 + 127) / 128 = 6 groups.
  s.solverShader.Dispatch(s.solverShader.FindKernel("CalcPressure"), (s.numParticles + 127) / 128);
  const auto forces = w.Read<glm::vec4>(s.forcesBuffer);
  const auto inverse = w.Read<uint32_t>(s.inverseIndicesBuffer);

  // Kernel radius 1 after start-up; poly6 = 315 / (64 pi h^9) with h = 1.
  const double poly6 = 315.0 / (64.0 * 3.14159265358979);
  double expected = 0;
  for (int x = -4; x <= 4; ++x)
    for (int y = -4; y <= 4; ++y)
      for (int z = -4; z <= 4; ++z) {
        double r2 = spacing * spacing * (x * x + y * y + z * z);
        // The particle itself counts too, at distance 0. Along an axis the second neighbour, at
        // 0.70, is inside the radius and the third, at 1.05, is outside, so offsets up to 4 are
        // more than enough.
        if (r2 < 1.0) expected += poly6 * std::pow(1.0 - r2, 3);
      }
  ASSERT_GT(expected, 10.0) << "dense enough for a positive pressure";
  int checked = 0;
  for (int d = 0; d < s.numParticles; ++d) {
    int o = static_cast<int>(inverse[d]);
    int x = o / (side * side), y = (o / side) % side, z = o % side;
    // Only particles whose whole radius lies inside the lattice.
    if (std::min({x, y, z}) < 3 || std::max({x, y, z}) > 5) continue;
    // The results follow the sorted order with two vectors per particle, and the first holds
    // density in x and pressure in y.
    EXPECT_NEAR(forces[2 * d].x, expected, expected * 2e-5) << "lattice particle " << o;
    // Uses the density from the buffer, not the expected one, because the factor of 2000 would
    // blow up its small rounding error.
    EXPECT_NEAR(forces[2 * d].y, std::max(2000.0 * (forces[2 * d].x - 10.0), 0.0), 0.05) << "pressure of " << o;
    ++checked;
  }
  EXPECT_EQ(checked, 27);
}

TEST_P(SolverHashing, StatisticsKeyLogsBothSetsWithCountsOfThisFrame) {
  SolverWorld w;
  const int n = 3000;
  w.Make(GetParam(), [&](Solver& s) {
    s.numParticles = n;
    s.paused = true;
  });
  w.Frame();
  // The capture begins after the start-up frame, so lines logged there do not add to the five
  // counted below.
  rw::LogCapture log;
  w.Frame([] { rw::InputFeed::Key("C", true); });
  const auto particles = w.Particles();
  std::set<uint32_t> buckets;
  // Two cells can share a bucket, so there may be more distinct cells than used buckets, and each
  // is compared with its own line.
  std::set<std::tuple<int, int, int>> keys;
  for (const auto& p : particles) {
    glm::ivec3 c = Cell(p.pos);
    buckets.insert(Bucket(c, 8192u));
    keys.insert({c.x, c.y, c.z});
  }
  std::vector<std::string> t;
  for (const auto& l : log.Lines()) t.push_back(l.Text);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[0].rfind(fmt::format("Total buckets: 8192, Used buckets: {}, Used rate: ", buckets.size()), 0), 0u)
      << t[0];
  EXPECT_EQ(t[0].back(), '%');
  EXPECT_EQ(t[1].rfind("Avg hash collision: ", 0), 0u) << t[1];
  EXPECT_NE(t[1].find(", Max hash collision: "), std::string::npos) << t[1];
  EXPECT_EQ(t[2].rfind("Total access: ", 0), 0u) << t[2];
  EXPECT_NE(t[2].find(", Avg access: "), std::string::npos);
  EXPECT_NE(t[2].find(", Avg accept: "), std::string::npos);
  EXPECT_EQ(t[3].rfind("Average accept rate: ", 0), 0u) << t[3];
  EXPECT_EQ(t[4].rfind(fmt::format("Total unique hash keys: {}, Ideal bucket load: ", keys.size()), 0), 0u) << t[4];

  // Every particle finds at least itself, so accepted >= n and visited >= accepted.
  const auto counters = w.Read<uint32_t>(w.S->hashDebugBuffer);
  EXPECT_GE(counters[3], static_cast<uint32_t>(n));
  EXPECT_GE(counters[2], counters[3]);
  // C has not been released, so this frame shows that holding the key does not log again.
  w.Frame();
  EXPECT_EQ(log.Lines().size(), 5u) << "statistics only on the frame C went down";
}

INSTANTIATE_TEST_SUITE_P(Backends, SolverHashing, ::testing::Values(ComputeBackend::Cpu, ComputeBackend::Gl),
                         fluidtest::BackendParamName);

TEST(SolverHashSize, TwoBucketsPerParticleInPlayAsAPowerOfTwoWithinOneGroupAndTheCap) {
  // 513 particles double to 1026 and round up to 2048, just past the step at 512. Below that 1024
  // is the least, and 600000 would need more than 1048576, so it stops there.
  const struct {
    int Particles;
    int Buckets;
  } rows[] = {{0, 1024},     {1, 1024},       {512, 1024},      {513, 2048},
              {2048, 4096},  {5003, 16384},   {262144, 524288}, {262145, 1048576},
              {600000, 1048576}};
  for (const auto& r : rows) EXPECT_EQ(Solver::HashCountFor(r.Particles), r.Buckets) << r.Particles << " particles";
}

TEST(SolverHashSize, TheTableFollowsTheWaterPouredAndDrained) {
  SolverWorld w;
  w.Make(ComputeBackend::Cpu, [](Solver& s) {
    s.numParticles = 4096;
    s.activeParticles = 0;
    s.paused = true;
  });
  w.Frame();
  EXPECT_EQ(w.S->solverShader.GetInt("numHash"), 1024);
  EXPECT_EQ(w.S->globalHashCounterBuffer.Count(), 8192) << "sized once for every particle the buffers hold";
  w.S->SetActiveParticles(1500);
  // The new size is set at once, before a frame runs: 1500 particles ask for 3000 buckets, rounded
  // up to 4096.
  EXPECT_EQ(w.S->solverShader.GetInt("numHash"), 4096);
  w.Frame();
  const auto hashes = w.Read<uint32_t>(w.S->hashesBuffer);
  const auto prefix = w.Read<uint32_t>(w.S->globalHashCounterBuffer);
  // Only the first 1500 entries belong to active particles, so the rest are not checked.
  for (int i = 0; i < 1500; ++i) ASSERT_LT(hashes[i], 4096u) << "particle " << i;
  EXPECT_EQ(prefix[4095], 1500u) << "the scan ends at the last bucket in use";
  w.S->Drain(1000);
  // 500 particles are left, which ask for 1000 buckets, so the table shrinks to the minimum again.
  EXPECT_EQ(w.S->solverShader.GetInt("numHash"), 1024);
}
