// The processor kernels. They mirror the shader sources in gl/GlKernelSources.cpp line
// for line (same loop orders, same formulas), so both backends agree within float
// rounding; see FluidChoices.h for the choices both make.

#include "engine/fluid/cpu/CpuKernels.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/fluid/FluidChoices.h"
#include "engine/fluid/FluidParticle.h"

namespace rw::detail {
namespace {

using glm::ivec2;
using glm::ivec3;
using glm::vec3;
using glm::vec4;
using Particle = FluidParticle;
constexpr int64_t Grain = 256;

template <typename F>
void ParallelFor(int64_t count, F&& body) {
  if (count <= 0) return;
  tbb::parallel_for(tbb::blocked_range<int64_t>(0, count, Grain), [&](const tbb::blocked_range<int64_t>& r) {
    for (int64_t i = r.begin(); i != r.end(); ++i) body(i);
  });
}

// Threads a dispatch of this kernel runs.
int64_t Threads(const CpuArgs& a, int groupSize) { return static_cast<int64_t>(a.Groups) * groupSize; }

ivec3 CellOf(vec3 p, float invRadius) {
  vec3 s = glm::clamp(p * invRadius, vec3(-1.0e9f), vec3(1.0e9f));
  return ivec3(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)), static_cast<int>(std::floor(s.z)));
}

uint32_t HashCell(ivec3 c, uint32_t numHash) {
  uint32_t h = (static_cast<uint32_t>(c.x) * fluid::HashPrimeX) ^ (static_cast<uint32_t>(c.y) * fluid::HashPrimeY) ^
               (static_cast<uint32_t>(c.z) * fluid::HashPrimeZ);
  h ^= h >> 16;
  h *= fluid::MixMulA;
  h ^= h >> 15;
  h *= fluid::MixMulB;
  h ^= h >> 16;
  return h % numHash;
}

// Everything the neighbour loops need.
//
// The processor's loops visit fewer candidates than the shaders' 27 whole buckets, and
// find the same neighbours: Sort leaves each bucket ordered by x, and a loop takes from a
// neighbouring cell only the run of x that a particle within the cut-off radius could
// have, skipping cells (and whole columns of three) that the sphere does not reach. The
// bounds keep a margin, so they only ever take too much; every caller tests the radius.
struct Grid {
  CpuArgs::View<Particle> Sorted;
  CpuArgs::View<ivec2> Range;
  uint32_t NumHash;
  int N;
  float InvRadius;
  float CellSize;
  float ReachSqr;  // the callers' cut-off (radiusSqr), in cell units squared

  explicit Grid(const CpuArgs& a)
      : Sorted(a.Buf<Particle>("sorted")),
        Range(a.Buf<ivec2>("hashRange")),
        NumHash(static_cast<uint32_t>(std::max(1, a.I("numHash")))),
        N(std::min<int>(a.I("numParticles"), static_cast<int>(a.Buf<Particle>("sorted").Count))),
        InvRadius(1.0f / a.F("radius")),
        CellSize(a.F("radius")),
        ReachSqr(a.F("radiusSqr") * InvRadius * InvRadius) {
    NumHash = std::min<uint32_t>(NumHash, static_cast<uint32_t>(Range.Count));
  }

  // Calls f(j, q) for each particle j that may lie within the cut-off of p (every one that
  // does, some that do not), q its position: in the buckets of the 27 cells around p, each
  // bucket once even when two cells share it.
  template <typename F>
  void ForNeighbours(vec3 p, F&& f) const {
    const vec3 s = p * InvRadius;
    constexpr float Far = 1.0e6f;  // cells; past this a float has no fraction of a cell left
    if (!(ReachSqr > 0.0f) || ReachSqr > 1.0f || !(std::fabs(s.x) < Far && std::fabs(s.y) < Far && std::fabs(s.z) < Far))
      return ForWholeBuckets(p, f);
    struct Span {
      uint32_t Bucket;
      float Lo, Hi;  // x, world units
    };
    Span spans[27];
    int count = 0;
    const ivec3 ci = CellOf(p, InvRadius);
    const vec3 frac = s - vec3(ci);
    // A thousandth of a cell: more than float rounding of the cell bounds ever moves.
    constexpr float Slack = 1.0e-3f;
    auto gapTo = [&](int d, float fr) {  // to the neighbouring cell d (-1, 0, 1) on one axis
      float g = d == 0 ? 0.0f : d > 0 ? 1.0f - fr : fr;
      return std::max(0.0f, g - Slack);
    };
    for (int dy = -1; dy <= 1; ++dy)
      for (int dz = -1; dz <= 1; ++dz) {
        float gy = gapTo(dy, frac.y), gz = gapTo(dz, frac.z);
        float left = ReachSqr - gy * gy - gz * gz;
        if (left <= 0.0f) continue;  // the sphere misses the whole column
        float half = std::sqrt(left) + Slack;  // cell units
        float lo = p.x - (half + Slack) * CellSize - std::fabs(p.x) * 1.0e-6f;
        float hi = p.x + (half + Slack) * CellSize + std::fabs(p.x) * 1.0e-6f;
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx != 0 && gapTo(dx, frac.x) >= half) continue;
          uint32_t b = HashCell(ci + ivec3(dx, dy, dz), NumHash);
          int k = 0;
          while (k < count && spans[k].Bucket != b) ++k;
          if (k == count) {
            spans[count++] = {b, lo, hi};
          } else {
            spans[k].Lo = std::min(spans[k].Lo, lo);
            spans[k].Hi = std::max(spans[k].Hi, hi);
          }
        }
      }
    for (int k = 0; k < count; ++k) {
      ivec2 r = Range[spans[k].Bucket];
      int begin = std::clamp(r.x, 0, N), end = std::clamp(r.y, 0, N);
      // Ordered by x (Sort): the first at or past Lo, then on while within Hi.
      const float lo = spans[k].Lo, hi = spans[k].Hi;
      while (begin < end) {
        int mid = begin + (end - begin) / 2;
        if (Sorted[mid].pos.x < lo)
          begin = mid + 1;
        else
          end = mid;
      }
      end = std::clamp(r.y, 0, N);
      int j = begin;
      for (; j < end; ++j) {
        vec3 q = vec3(Sorted[j].pos);
        if (q.x > hi) break;
        f(j, q);
      }
      // Particles whose x is not a number sort last and are everybody's candidates, as in
      // the whole-bucket walk.
      int tail = end;
      while (tail > j && std::isnan(Sorted[tail - 1].pos.x)) --tail;
      for (int t = std::max(tail, j); t < end; ++t) f(t, vec3(Sorted[t].pos));
    }
  }

  // The shaders' walk: every particle of the 27 buckets. For cut-offs wider than a cell
  // (the 27 cells are then not all there is) and positions too far out to bound.
  template <typename F>
  void ForWholeBuckets(vec3 p, F&& f) const {
    uint32_t buckets[27];
    int visited = 0;
    ivec3 ci = CellOf(p, InvRadius);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          uint32_t b = HashCell(ci + ivec3(dx, dy, dz), NumHash);
          bool seen = false;
          for (int k = 0; k < visited; ++k) seen = seen || buckets[k] == b;
          if (seen) continue;
          buckets[visited++] = b;
          ivec2 r = Range[b];
          int begin = std::clamp(r.x, 0, N), end = std::clamp(r.y, 0, N);
          for (int j = begin; j < end; ++j) f(j, vec3(Sorted[j].pos));
        }
  }
};

int NumParticles(const CpuArgs& a, int64_t available) {
  return static_cast<int>(std::clamp<int64_t>(a.I("numParticles"), 0, available));
}

// ---- prefix sum over blocks of 1024, shared by both programs
// On the processor the work is split as reduce-then-scan: the first kernel only sums each
// block (a read-only pass the compiler vectorises), the last one scans each block from its
// offset. One read-write pass instead of two; the results after the third kernel are the
// shader's, only the state between kernels differs.

void PrefixBlocks(const CpuArgs& a, const char* arrName) {
  auto arr = a.Buf<uint32_t>(arrName);
  auto group = a.Buf<uint32_t>("groupArr");
  int64_t groups = std::min<int64_t>(a.Groups, group.Count);
  tbb::parallel_for(tbb::blocked_range<int64_t>(0, groups, 16), [&](const tbb::blocked_range<int64_t>& r) {
    for (int64_t g = r.begin(); g != r.end(); ++g) {
      int64_t begin = g * fluid::BucketGroupSize, end = std::min<int64_t>(begin + fluid::BucketGroupSize, arr.Count);
      uint32_t sum = 0;
      for (int64_t i = begin; i < end; ++i) sum += arr[i];
      group[g] = sum;
    }
  });
}

void PrefixGroups(const CpuArgs& a) {
  auto group = a.Buf<uint32_t>("groupArr");
  uint32_t sum = 0;
  for (int64_t i = 0; i < group.Count; ++i) group[i] = sum += group[i];
}

void PrefixOffsets(const CpuArgs& a, const char* arrName) {
  auto arr = a.Buf<uint32_t>(arrName);
  auto group = a.Buf<uint32_t>("groupArr");
  int64_t groups = std::min<int64_t>(a.Groups, group.Count);
  tbb::parallel_for(tbb::blocked_range<int64_t>(0, groups, 16), [&](const tbb::blocked_range<int64_t>& r) {
    for (int64_t g = r.begin(); g != r.end(); ++g) {
      uint32_t sum = g == 0 ? 0u : group[g - 1];
      int64_t begin = g * fluid::BucketGroupSize, end = std::min<int64_t>(begin + fluid::BucketGroupSize, arr.Count);
      for (int64_t i = begin; i < end; ++i) arr[i] = sum += arr[i];
    }
  });
}

// Cyclic Jacobi on a symmetric 3x3 matrix: eigenvalues into `values`, eigenvectors as
// the columns of `vectors`.
void Jacobi3(float m[3][3], float values[3], float vectors[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) vectors[i][j] = i == j ? 1.0f : 0.0f;
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int sweep = 0; sweep < fluid::JacobiSweeps; ++sweep)
    for (const auto& pq : pairs) {
      int p = pq[0], q = pq[1];
      float apq = m[p][q];
      if (std::fabs(apq) < 1.0e-12f) continue;
      float theta = (m[q][q] - m[p][p]) / (2.0f * apq);
      float t = (theta >= 0.0f ? 1.0f : -1.0f) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0f));
      float c = 1.0f / std::sqrt(t * t + 1.0f), s = t * c;
      for (int k = 0; k < 3; ++k) {
        float mkp = m[k][p], mkq = m[k][q];
        m[k][p] = c * mkp - s * mkq;
        m[k][q] = s * mkp + c * mkq;
      }
      for (int k = 0; k < 3; ++k) {
        float mpk = m[p][k], mqk = m[q][k];
        m[p][k] = c * mpk - s * mqk;
        m[q][k] = s * mpk + c * mqk;
      }
      for (int k = 0; k < 3; ++k) {
        float vkp = vectors[k][p], vkq = vectors[k][q];
        vectors[k][p] = c * vkp - s * vkq;
        vectors[k][q] = s * vkp + c * vkq;
      }
    }
  for (int i = 0; i < 3; ++i) values[i] = m[i][i];
}

}  // namespace

void CpuResetCounter(const CpuArgs& a) {
  auto counter = a.Buf<uint32_t>("globalHashCounter");
  int64_t count = std::min(Threads(a, fluid::BucketGroupSize), counter.Count);
  // Chunks of 64 KB: a large table is cleared by every thread, a small one by the caller
  // alone (a grain of blocks capped the clear at four threads).
  constexpr int64_t Chunk = 16384;
  if (count <= Chunk) return std::fill(counter.Data, counter.Data + std::max<int64_t>(count, 0), 0u);
  tbb::parallel_for(tbb::blocked_range<int64_t>(0, count, Chunk), [&](const tbb::blocked_range<int64_t>& r) {
    std::fill(counter.Data + r.begin(), counter.Data + r.end(), 0u);
  });
}

void CpuInsertToBucket(const CpuArgs& a) {
  auto particles = a.Buf<Particle>("particles");
  auto hashes = a.Buf<uint32_t>("hashes");
  auto counter = a.Buf<uint32_t>("globalHashCounter");
  auto local = a.Buf<uint32_t>("localIndices");
  auto cells = a.Buf<int32_t>("hashValueDebug");
  int n = NumParticles(a, std::min({particles.Count, hashes.Count, local.Count, cells.Count / 3}));
  uint32_t numHash = static_cast<uint32_t>(std::clamp<int64_t>(a.I("numHash"), 1, counter.Count));
  float invRadius = 1.0f / a.F("radius");
  ParallelFor(std::min<int64_t>(n, Threads(a, fluid::BucketGroupSize)), [&](int64_t i) {
    ivec3 c = CellOf(vec3(particles[i].pos), invRadius);
    uint32_t b = HashCell(c, numHash);
    hashes[i] = b;
    local[i] = std::atomic_ref<uint32_t>(counter[b]).fetch_add(1u, std::memory_order_relaxed);
    cells[3 * i] = c.x;
    cells[3 * i + 1] = c.y;
    cells[3 * i + 2] = c.z;
  });
}

void CpuSolverPrefixSum1(const CpuArgs& a) { PrefixBlocks(a, "globalHashCounter"); }
void CpuSolverPrefixSum2(const CpuArgs& a) { PrefixGroups(a); }
void CpuSolverPrefixSum3(const CpuArgs& a) { PrefixOffsets(a, "globalHashCounter"); }
void CpuPrefixSum1(const CpuArgs& a) { PrefixBlocks(a, "arr"); }
void CpuPrefixSum2(const CpuArgs& a) { PrefixGroups(a); }
void CpuPrefixSum3(const CpuArgs& a) { PrefixOffsets(a, "arr"); }

namespace {
// The order within a bucket: by x, a NaN after every number, then by index.
bool After(float xa, uint32_t ia, float xb, uint32_t ib) {
  bool na = std::isnan(xa), nb = std::isnan(xb);
  if (na != nb) return na;
  if (!na && xa != xb) return xa > xb;
  return ia > ib;
}
}  // namespace

void CpuSort(const CpuArgs& a) {
  auto particles = a.Buf<Particle>("particles");
  auto sorted = a.Buf<Particle>("sorted");
  auto hashes = a.Buf<uint32_t>("hashes");
  auto counter = a.Buf<uint32_t>("globalHashCounter");
  auto local = a.Buf<uint32_t>("localIndices");
  auto inverse = a.Buf<uint32_t>("inverseIndices");
  int n = NumParticles(a, std::min({particles.Count, sorted.Count, hashes.Count, local.Count, inverse.Count}));
  ParallelFor(std::min<int64_t>(n, Threads(a, fluid::BucketGroupSize)), [&](int64_t i) {
    uint32_t b = hashes[i];
    if (b >= counter.Count) return;
    uint32_t dst = (b == 0 ? 0u : counter[b - 1]) + local[i];
    if (dst >= static_cast<uint32_t>(n)) return;  // stale counters: never write outside
    sorted[dst] = particles[i];
    inverse[dst] = static_cast<uint32_t>(i);
  });
  // Each bucket ordered by x, then by the particle's own index: the neighbour loops take
  // runs of x, and the order no longer depends on which thread counted first.
  int64_t buckets = std::min<int64_t>(std::clamp<int64_t>(a.I("numHash"), 1, counter.Count), counter.Count);
  tbb::parallel_for(tbb::blocked_range<int64_t>(0, buckets, 1024), [&](const tbb::blocked_range<int64_t>& r) {
    for (int64_t b = r.begin(); b != r.end(); ++b) {
      int64_t begin = b == 0 ? 0 : counter[b - 1], end = std::min<int64_t>(counter[b], n);
      for (int64_t i = begin + 1; i < end; ++i) {
        Particle pi = sorted[i];
        uint32_t oi = inverse[i];
        int64_t j = i;
        while (j > begin && After(sorted[j - 1].pos.x, inverse[j - 1], pi.pos.x, oi)) {
          sorted[j] = sorted[j - 1];
          inverse[j] = inverse[j - 1];
          --j;
        }
        sorted[j] = pi;
        inverse[j] = oi;
      }
    }
  });
}

void CpuCalcHashRange(const CpuArgs& a) {
  auto counter = a.Buf<uint32_t>("globalHashCounter");
  auto range = a.Buf<ivec2>("hashRange");
  int64_t count = std::min({Threads(a, fluid::BucketGroupSize), counter.Count, range.Count});
  ParallelFor(count, [&](int64_t b) {
    uint32_t begin = b == 0 ? 0u : counter[b - 1];
    range[b] = ivec2(static_cast<int>(begin), static_cast<int>(counter[b]));
  });
}

void CpuCalcPressure(const CpuArgs& a) {
  Grid grid(a);
  auto forces = a.Buf<vec4>("forces");
  float radiusSqr = a.F("radiusSqr"), mass = a.F("mass"), poly6 = a.F("poly6Coeff");
  float gasConst = a.F("gasConst"), restDensity = a.F("restDensity");
  int n = std::min<int>(grid.N, static_cast<int>(forces.Count / 2));
  ParallelFor(std::min<int64_t>(n, Threads(a, fluid::NeighbourGroupSize)), [&](int64_t i) {
    vec3 p = vec3(grid.Sorted[i].pos);
    float density = 0.0f;
    grid.ForNeighbours(p, [&](int, vec3 q) {
      vec3 d = p - q;
      float r2 = glm::dot(d, d);
      if (r2 < radiusSqr) {
        float w = radiusSqr - r2;
        density += mass * poly6 * w * w * w;
      }
    });
    float pressure = std::max(gasConst * (density - restDensity), 0.0f);
    forces[2 * i] = vec4(density, pressure, 0.0f, 0.0f);
  });
}

void CpuCalcForces(const CpuArgs& a) {
  Grid grid(a);
  auto forces = a.Buf<vec4>("forces");
  float radiusSqr = a.F("radiusSqr"), radius = a.F("radius"), mass = a.F("mass");
  float spiky = a.F("spikyCoeff"), visco = a.F("viscoCoeff");
  int n = std::min<int>(grid.N, static_cast<int>(forces.Count / 2));
  ParallelFor(std::min<int64_t>(n, Threads(a, fluid::NeighbourGroupSize)), [&](int64_t i) {
    vec3 p = vec3(grid.Sorted[i].pos);
    vec3 v = vec3(grid.Sorted[i].vel);
    float pi = forces[2 * i].y;
    vec3 f(0.0f);
    grid.ForNeighbours(p, [&](int j, vec3 q) {
      if (j == i) return;
      vec3 d = p - q;
      float r2 = glm::dot(d, d);
      if (r2 >= radiusSqr || r2 <= 1.0e-12f) return;
      float r = std::sqrt(r2);
      float hr = radius - r;
      float rhoJ = forces[2 * j].x, pj = forces[2 * j].y;
      f += d * (mass * (pi + pj) / (2.0f * rhoJ) * spiky * hr * hr / r);
      f += (vec3(grid.Sorted[j].vel) - v) * (visco * mass / rhoJ * hr);
    });
    forces[2 * i + 1] = vec4(f, 0.0f);
  });
}

void CpuCalcPCA(const CpuArgs& a) {
  Grid grid(a);
  auto inverse = a.Buf<uint32_t>("inverseIndices");
  auto mean = a.Buf<vec4>("mean");
  auto cov = a.Buf<float>("cov");
  auto principle = a.Buf<float>("principle");
  float radiusSqr = a.F("radiusSqr"), radius = a.F("radius");
  int n = std::min<int>(grid.N,
                        static_cast<int>(std::min({inverse.Count, mean.Count, cov.Count / 6, principle.Count / 12})));
  ParallelFor(std::min<int64_t>(n, Threads(a, fluid::BucketGroupSize)), [&](int64_t i) {
    vec3 p = vec3(grid.Sorted[i].pos);
    // One pass over the neighbours in coordinates relative to the particle (all within
    // one radius, so the second moments lose nothing): covariance = E[e e^T] - E[e]E[e]^T.
    float wSum = 0.0f;
    vec3 m(0.0f);
    float c[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    grid.ForNeighbours(p, [&](int, vec3 q) {
      vec3 e = q - p;
      float r2 = glm::dot(e, e);
      if (r2 >= radiusSqr) return;
      float x = std::sqrt(r2) / radius;
      float w = 1.0f - x * x * x;
      wSum += w;
      m += e * w;
      c[0] += w * e.x * e.x;
      c[1] += w * e.x * e.y;
      c[2] += w * e.x * e.z;
      c[3] += w * e.y * e.y;
      c[4] += w * e.y * e.z;
      c[5] += w * e.z * e.z;
      count += 1;
    });
    if (wSum > 0.0f) {
      m /= wSum;
      for (float& t : c) t /= wSum;
      c[0] -= m.x * m.x;
      c[1] -= m.x * m.y;
      c[2] -= m.x * m.z;
      c[3] -= m.y * m.y;
      c[4] -= m.y * m.z;
      c[5] -= m.z * m.z;
    }
    m += p;
    uint32_t o = inverse[i];
    if (o >= static_cast<uint32_t>(n)) return;
    mean[o] = vec4(m, static_cast<float>(count));
    for (int k = 0; k < 6; ++k) cov[6 * o + k] = c[k];
    float mat[3][3] = {{c[0], c[1], c[2]}, {c[1], c[3], c[4]}, {c[2], c[4], c[5]}};
    float values[3], vectors[3][3];
    Jacobi3(mat, values, vectors);
    float sigma[3], sigmaMax = 0.0f;
    for (int k = 0; k < 3; ++k) {
      sigma[k] = std::sqrt(std::max(values[k], 0.0f));
      sigmaMax = std::max(sigmaMax, sigma[k]);
    }
    bool sphere = count < fluid::MinNeighboursForAxes || sigmaMax <= 1.0e-6f;
    for (int k = 0; k < 3; ++k) {
      float s = sphere ? 1.0f : std::max(sigma[k], sigmaMax * fluid::MinAxisFraction) / sigmaMax;
      for (int r = 0; r < 3; ++r) principle[12 * o + 3 * k + r] = sphere ? (r == k ? 1.0f : 0.0f) : vectors[r][k] * s;
    }
    principle[12 * o + 9] = m.x;
    principle[12 * o + 10] = m.y;
    principle[12 * o + 11] = m.z;
  });
}

void CpuStep(const CpuArgs& a) {
  auto sorted = a.Buf<Particle>("sorted");
  auto particles = a.Buf<Particle>("particles");
  auto forces = a.Buf<vec4>("forces");
  auto inverse = a.Buf<uint32_t>("inverseIndices");
  int n = NumParticles(a, std::min({sorted.Count, particles.Count, forces.Count / 2, inverse.Count}));
  float dt = a.F("deltaTime"), gravity = a.F("gravity"), friction = a.F("planeFriction");
  float maxSpeed = a.F("maxSpeed");
  float planes[28];
  a.V("planes", planes, 28);
  float lo[4], hi[4];
  a.V("keepOutMin", lo, 4);
  a.V("keepOutMax", hi, 4);
  ParallelFor(std::min<int64_t>(n, Threads(a, fluid::BucketGroupSize)), [&](int64_t i) {
    float rho = forces[2 * i].x;
    vec3 f = vec3(forces[2 * i + 1]);
    vec3 acc = (rho > 0.0f ? f / rho : vec3(0.0f)) + vec3(0.0f, -gravity, 0.0f);
    vec3 v = vec3(sorted[i].vel) + acc * dt;
    float speed = glm::length(v);
    if (maxSpeed > 0.0f && speed > maxSpeed) v *= maxSpeed / speed;
    vec3 x = vec3(sorted[i].pos) + v * dt;
    for (int k = 0; k < 7; ++k) {
      vec3 nrm(planes[4 * k], planes[4 * k + 1], planes[4 * k + 2]);
      if (nrm.x == 0.0f && nrm.y == 0.0f && nrm.z == 0.0f) continue;  // an unused plane
      float s = glm::dot(nrm, x) + planes[4 * k + 3];
      if (s < 0.0f) {
        x -= nrm * s;
        float vn = glm::dot(v, nrm);
        if (vn < 0.0f) v -= nrm * ((1.0f + fluid::PlaneRestitution) * vn);
        v -= (v - nrm * glm::dot(v, nrm)) * friction;
      }
    }
    if (lo[3] > 0.5f && x.x > lo[0] && x.y > lo[1] && x.z > lo[2] && x.x < hi[0] && x.y < hi[1] && x.z < hi[2]) {
      // Out through the nearest side; the shader takes the same branches in the same order.
      float toLoX = x.x - lo[0], toHiX = hi[0] - x.x, toLoZ = x.z - lo[2], toHiZ = hi[2] - x.z;
      float nearest = std::min(std::min(toLoX, toHiX), std::min(toLoZ, toHiZ));
      if (nearest == toLoX) {
        x.x = lo[0];
        v.x = std::min(v.x, 0.0f);
      } else if (nearest == toHiX) {
        x.x = hi[0];
        v.x = std::max(v.x, 0.0f);
      } else if (nearest == toLoZ) {
        x.z = lo[2];
        v.z = std::min(v.z, 0.0f);
      } else {
        x.z = hi[2];
        v.z = std::max(v.z, 0.0f);
      }
    }
    uint32_t o = inverse[i];
    if (o >= static_cast<uint32_t>(n)) return;
    particles[o].pos = vec4(x, rho);
    particles[o].vel = vec4(v, 0.0f);
  });
}

void CpuMoveParticles(const CpuArgs& a) {
  auto particles = a.Buf<Particle>("particles");
  int n = NumParticles(a, particles.Count);
  int m = std::max(0, a.I("moveSize"));
  int begin = a.I("moveBeginIndex");
  float pos[4], vel[4];
  a.V("movePos", pos, 4);
  a.V("moveVel", vel, 4);
  float spacing = fluid::MoveSpacing * a.F("radius");
  if (n == 0 || begin < 0) return;
  int64_t count = std::min<int64_t>(static_cast<int64_t>(m) * m, Threads(a, fluid::BucketGroupSize));
  ParallelFor(count, [&](int64_t t) {
    int64_t idx = (static_cast<int64_t>(begin) + t) % n;
    float gx = static_cast<float>(t % m) - static_cast<float>(m - 1) * 0.5f;
    float gz = static_cast<float>(t / m) - static_cast<float>(m - 1) * 0.5f;
    particles[idx].pos = vec4(pos[0] + gx * spacing, pos[1], pos[2] + gz * spacing, 0.0f);
    particles[idx].vel = vec4(vel[0], vel[1], vel[2], 0.0f);
  });
}

void CpuDebugHash(const CpuArgs& a) {
  Grid grid(a);
  auto counter = a.Buf<uint32_t>("globalHashCounter");
  auto debug = a.Buf<uint32_t>("hashDebug");
  float radiusSqr = a.F("radiusSqr");
  int64_t threads = Threads(a, fluid::BucketGroupSize);
  std::atomic_ref<uint32_t> used(debug[0]), largest(debug[1]), visited(debug[2]), accepted(debug[3]);
  ParallelFor(std::min(threads, counter.Count), [&](int64_t b) {
    uint32_t c = counter[b];
    if (c == 0) return;
    used.fetch_add(1u, std::memory_order_relaxed);
    uint32_t prev = largest.load(std::memory_order_relaxed);
    while (prev < c && !largest.compare_exchange_weak(prev, c, std::memory_order_relaxed)) {
    }
  });
  ParallelFor(std::min<int64_t>(grid.N, threads), [&](int64_t i) {
    vec3 p = vec3(grid.Sorted[i].pos);
    uint32_t seen = 0, near = 0;
    grid.ForNeighbours(p, [&](int, vec3 q) {
      seen += 1;
      vec3 d = p - q;
      if (glm::dot(d, d) < radiusSqr) near += 1;
    });
    visited.fetch_add(seen, std::memory_order_relaxed);
    accepted.fetch_add(near, std::memory_order_relaxed);
  });
}

}  // namespace rw::detail
