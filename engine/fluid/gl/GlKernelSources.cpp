// The shader forms of the kernels. They mirror cpu/CpuKernels.cpp line for line; see
// FluidChoices.h for what both choose. Each kernel is its own program sharing one header.

#include "engine/fluid/gl/GlKernelSources.h"

#include <fmt/format.h>

#include "engine/fluid/FluidChoices.h"

namespace rw::detail {
namespace {

// Assembles the GLSL text of one particle-fluid kernel on request: a preamble of constants, the
// shared declarations, then the kernel body with its markers replaced. The kernels hand data on
// through the buffers, so order matters: particles are counted per hash bucket, the counts become
// running sums, and those place each particle in a bucket-sorted copy with a range per bucket.
// Density and pressure, then forces, are summed from these ranges in sorted order. Step and
// CalcPCA write their results back by original index through inverseData.
const char* SolverHeader = R"(
struct Particle { vec4 pos; vec4 vel; };
layout(std430, binding = 0) buffer hashes { uint hashesData[]; };
layout(std430, binding = 1) buffer globalHashCounter { uint counterData[]; };
layout(std430, binding = 2) buffer localIndices { uint localData[]; };
layout(std430, binding = 3) buffer inverseIndices { uint inverseData[]; };
layout(std430, binding = 4) buffer particles { Particle particlesData[]; };
layout(std430, binding = 5) buffer sorted { Particle sortedData[]; };
layout(std430, binding = 6) buffer forces { vec4 forcesData[]; };
layout(std430, binding = 7) buffer groupArr { uint groupData[]; };
layout(std430, binding = 8) buffer hashDebug { uint debugData[]; };
layout(std430, binding = 9) buffer hashValueDebug { int cellData[]; };
layout(std430, binding = 10) buffer mean { vec4 meanData[]; };
layout(std430, binding = 11) buffer cov { float covData[]; };
layout(std430, binding = 12) buffer principle { float principleData[]; };
layout(std430, binding = 13) buffer hashRange { ivec2 rangeData[]; };

uniform int numHash;
uniform int numParticles;
uniform float radiusSqr;
uniform float radius;
uniform float gasConst;
uniform float restDensity;
uniform float mass;
uniform float viscosity;
uniform float gravity;
uniform float deltaTime;
uniform float poly6Coeff;
uniform float spikyCoeff;
uniform float viscoCoeff;
uniform vec4 planes[7];
uniform int moveBeginIndex;
uniform int moveSize;
uniform vec4 movePos;
uniform vec4 moveVel;
uniform vec4 keepOutMin;
uniform float planeFriction;
uniform float maxSpeed;
uniform vec4 keepOutMax;

ivec3 CellOf(vec3 p) {
  vec3 s = clamp(p * (1.0 / radius), vec3(-1.0e9), vec3(1.0e9));
  return ivec3(floor(s));
}
uint HashCell(ivec3 c) {
  uint h = (uint(c.x) * HASH_X) ^ (uint(c.y) * HASH_Y) ^ (uint(c.z) * HASH_Z);
  h ^= h >> 16;
  h *= MIX_A;
  h ^= h >> 15;
  h *= MIX_B;
  h ^= h >> 16;
  return h % uint(numHash);
}
)";

// Calls Visit(j, q) for each particle in the buckets of the 27 cells around p, a shared
// bucket once; the kernel defines Visit before this text.
const char* NeighbourLoop = R"(
void ForNeighbours(vec3 p) {
  uint buckets[27];
  int visited = 0;
  ivec3 ci = CellOf(p);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dz = -1; dz <= 1; ++dz) {
        uint b = HashCell(ci + ivec3(dx, dy, dz));
        bool seen = false;
        for (int k = 0; k < visited; ++k) seen = seen || buckets[k] == b;
        if (seen) continue;
        buckets[visited++] = b;
        ivec2 r = rangeData[b];
        int begin = clamp(r.x, 0, numParticles);
        int end = clamp(r.y, 0, numParticles);
        for (int j = begin; j < end; ++j) Visit(j, sortedData[j].pos.xyz);
      }
}
)";

// InsertToBucket only ever adds to the counters, and the prefix sums leave running totals in them,
// so they must be zeroed before each new count. The length check drops the surplus threads of the
// last group.
const char* ResetCounter = R"(
void main() {
  uint b = gl_GlobalInvocationID.x;
  if (b < uint(counterData.length())) counterData[b] = 0u;
}
)";

// atomicAdd returns the count before the add, so each particle of a bucket gets its own slot 0, 1,
// 2 and so on, in no fixed order, and the counter ends as the bucket's size. CellOf clamps before
// converting because a float outside the int range has no defined int value; the 1.0e9 limit also
// leaves room for the -1 to +1 cell offsets of the neighbour search. HashCell takes a remainder by
// numHash, which must therefore be positive.
const char* InsertToBucket = R"(
void main() {
  int i = int(gl_GlobalInvocationID.x);
  if (i >= numParticles) return;
  ivec3 c = CellOf(particlesData[i].pos.xyz);
  uint b = HashCell(c);
  hashesData[i] = b;
  localData[i] = atomicAdd(counterData[b], 1u);
  cellData[3 * i] = c.x;
  cellData[3 * i + 1] = c.y;
  cellData[3 * i + 2] = c.z;
}
)";

// Prefix sums: ARR names the array of the program ("counterData" or "arrData").
// A block of 1024 in three barriers: 32 threads scan 32 values each, one thread scans
// their totals, every thread adds its part's offset. The textbook ten-round scan needs
// twenty barriers, and barriers are what software drivers pay for most.
const char* PrefixSum1 = R"(
shared uint s[1024];
shared uint part[32];
void main() {
  uint l = gl_LocalInvocationID.x;
  uint i = gl_GlobalInvocationID.x;
  uint len = uint(ARR.length());
  s[l] = i < len ? ARR[i] : 0u;
  barrier();
  if (l < 32u) {
    uint sum = 0u;
    for (uint k = 0u; k < 32u; ++k) {
      sum += s[l * 32u + k];
      s[l * 32u + k] = sum;
    }
    part[l] = sum;
  }
  barrier();
  if (l == 0u) {
    uint sum = 0u;
    for (uint k = 0u; k < 32u; ++k) {
      sum += part[k];
      part[k] = sum;
    }
  }
  barrier();
  uint v = s[l] + (l >= 32u ? part[l / 32u - 1u] : 0u);
  if (i < len) ARR[i] = v;
  if (l == 1023u && gl_WorkGroupID.x < uint(groupData.length())) groupData[gl_WorkGroupID.x] = v;
}
)";

// All group totals with one group: each thread sums a chunk, the chunk sums are scanned
// as above, then each thread writes its chunk's running sums.
const char* PrefixSum2 = R"(
shared uint s[1024];
shared uint part[32];
void main() {
  uint l = gl_LocalInvocationID.x;
  uint len = uint(groupData.length());
  uint chunk = (len + 1023u) / 1024u;
  uint begin = l * chunk;
  uint end = min(begin + chunk, len);
  uint sum = 0u;
  for (uint k = begin; k < end; ++k) sum += groupData[k];
  s[l] = sum;
  barrier();
  if (l < 32u) {
    uint run = 0u;
    for (uint k = 0u; k < 32u; ++k) {
      run += s[l * 32u + k];
      s[l * 32u + k] = run;
    }
    part[l] = run;
  }
  barrier();
  if (l == 0u) {
    uint run = 0u;
    for (uint k = 0u; k < 32u; ++k) {
      run += part[k];
      part[k] = run;
    }
  }
  barrier();
  uint inclusive = s[l] + (l >= 32u ? part[l / 32u - 1u] : 0u);
  uint offset = inclusive - sum;
  for (uint k = begin; k < end; ++k) {
    offset += groupData[k];
    groupData[k] = offset;
  }
}
)";

// Adds the total of all earlier blocks to each value, making the per-block sums of PrefixSum1
// global. Block totals 5, 3, 4 become 5, 8, 12 in PrefixSum2, so group 2 adds 8 here. Group 0 is
// already complete. Group size must equal that of PrefixSum1, or g would name a different block.
const char* PrefixSum3 = R"(
void main() {
  uint g = gl_WorkGroupID.x;
  uint i = gl_GlobalInvocationID.x;
  if (g == 0u || i >= uint(ARR.length()) || g > uint(groupData.length())) return;
  ARR[i] += groupData[g - 1u];
}
)";

// Counting sort: counterData now holds inclusive sums, so the entry before b is where bucket b
// starts. Bucket sizes 2, 0, 3 give sums 2, 2, 5, and the particle with slot 1 in bucket 2 lands
// at 2 + 1 = 3. Bucket 0 has no predecessor and starts at 0. inverseData keeps the original index
// for each sorted place, which later kernels need to write back.
const char* Sort = R"(
void main() {
  int i = int(gl_GlobalInvocationID.x);
  if (i >= numParticles) return;
  uint b = hashesData[i];
  if (b >= uint(counterData.length())) return;
  uint dst = (b == 0u ? 0u : counterData[b - 1u]) + localData[i];
  if (dst >= uint(numParticles)) return;
  sortedData[dst] = particlesData[i];
  inverseData[dst] = uint(i);
}
)";

// Stores each bucket as a half-open range of sortedData. With sums 2, 2, 5, bucket 2 gets (2, 5)
// and the empty bucket 1 gets (2, 2), over which the neighbour loop runs zero times.
const char* CalcHashRange = R"(
void main() {
  uint b = gl_GlobalInvocationID.x;
  if (b >= uint(counterData.length()) || b >= uint(rangeData.length())) return;
  uint begin = b == 0u ? 0u : counterData[b - 1u];
  rangeData[b] = ivec2(int(begin), int(counterData[b]));
}
)";

// Sums the density over neighbours closer than radius. The particle finds itself too, at distance
// 0, and that term belongs to the sum. Pressure is cut off at 0, so a density below restDensity
// does not pull particles together. forcesData holds two entries per sorted particle: 2 * i for
// density and pressure, 2 * i + 1 for the force.
const char* CalcPressure = R"(
vec3 self_;
float density_;
void Visit(int j, vec3 q) {
  vec3 d = self_ - q;
  float r2 = dot(d, d);
  if (r2 < radiusSqr) {
    float w = radiusSqr - r2;
    density_ += mass * poly6Coeff * w * w * w;
  }
}
NEIGHBOUR_LOOP
void main() {
  int i = int(gl_GlobalInvocationID.x);
  if (i >= numParticles) return;
  self_ = sortedData[i].pos.xyz;
  density_ = 0.0;
  ForNeighbours(self_);
  float pressure = max(gasConst * (density_ - restDensity), 0.0);
  forcesData[2 * i] = vec4(density_, pressure, 0.0, 0.0);
}
)";

// Needs CalcPressure finished for all particles, since it reads each neighbour's density and
// pressure and divides by that density. It writes only the odd entries and reads only the even
// ones, so threads don't disturb each other. The first term acts along the line between the pair
// with their mean pressure; the second follows the velocity difference. Pairs at almost the same
// point are skipped because the division by r would blow up.
const char* CalcForces = R"(
int index_;
vec3 self_;
vec3 vel_;
float pressure_;
vec3 force_;
void Visit(int j, vec3 q) {
  if (j == index_) return;
  vec3 d = self_ - q;
  float r2 = dot(d, d);
  if (r2 >= radiusSqr || r2 <= 1.0e-12) return;
  float r = sqrt(r2);
  float hr = radius - r;
  float rhoJ = forcesData[2 * j].x;
  float pj = forcesData[2 * j].y;
  force_ += d * (mass * (pressure_ + pj) / (2.0 * rhoJ) * spikyCoeff * hr * hr / r);
  force_ += (sortedData[j].vel.xyz - vel_) * (viscoCoeff * mass / rhoJ * hr);
}
NEIGHBOUR_LOOP
void main() {
  int i = int(gl_GlobalInvocationID.x);
  if (i >= numParticles) return;
  index_ = i;
  self_ = sortedData[i].pos.xyz;
  vel_ = sortedData[i].vel.xyz;
  pressure_ = forcesData[2 * i].y;
  force_ = vec3(0.0);
  ForNeighbours(self_);
  forcesData[2 * i + 1] = vec4(force_, 0.0);
}
)";

// Fits an ellipsoid to the neighbourhood. Offsets are taken from the particle itself, weighted by
// 1 - (r / radius)^3, and c_ holds the covariance as xx, xy, xz, yy, yz, zz. Jacobi rotations over
// the pairs (0,1), (0,2), (1,2) leave eigenvalues on m's diagonal and axes in v's columns. Axes
// are scaled so the longest is 1 and none falls below MIN_AXIS: sigmas 0.2, 0.1, 0 give 1, 0.5,
// MIN_AXIS. Too few neighbours or no spread gives unit axes. Each particle's twelve floats are
// three axes, then the mean.
const char* CalcPCA = R"(
vec3 self_;
float wSum_;
vec3 mean_;
int count_;
float c_[6];
void Visit(int j, vec3 q) {
  vec3 e = q - self_;
  float r2 = dot(e, e);
  if (r2 >= radiusSqr) return;
  float x = sqrt(r2) / radius;
  float w = 1.0 - x * x * x;
  wSum_ += w;
  mean_ += e * w;
  c_[0] += w * e.x * e.x;
  c_[1] += w * e.x * e.y;
  c_[2] += w * e.x * e.z;
  c_[3] += w * e.y * e.y;
  c_[4] += w * e.y * e.z;
  c_[5] += w * e.z * e.z;
  count_ += 1;
}
NEIGHBOUR_LOOP
void main() {
  int i = int(gl_GlobalInvocationID.x);
  if (i >= numParticles) return;
  self_ = sortedData[i].pos.xyz;
  wSum_ = 0.0;
  mean_ = vec3(0.0);
  count_ = 0;
  for (int k = 0; k < 6; ++k) c_[k] = 0.0;
  ForNeighbours(self_);
  if (wSum_ > 0.0) {
    mean_ /= wSum_;
    for (int k = 0; k < 6; ++k) c_[k] /= wSum_;
    c_[0] -= mean_.x * mean_.x;
    c_[1] -= mean_.x * mean_.y;
    c_[2] -= mean_.x * mean_.z;
    c_[3] -= mean_.y * mean_.y;
    c_[4] -= mean_.y * mean_.z;
    c_[5] -= mean_.z * mean_.z;
  }
  mean_ += self_;
  uint o = inverseData[i];
  if (o >= uint(numParticles)) return;
  meanData[o] = vec4(mean_, float(count_));
  for (int k = 0; k < 6; ++k) covData[6u * o + uint(k)] = c_[k];

  float m[3][3] = float[3][3](float[3](c_[0], c_[1], c_[2]), float[3](c_[1], c_[3], c_[4]),
                              float[3](c_[2], c_[4], c_[5]));
  float v[3][3] = float[3][3](float[3](1.0, 0.0, 0.0), float[3](0.0, 1.0, 0.0), float[3](0.0, 0.0, 1.0));
  for (int sweep = 0; sweep < JACOBI_SWEEPS; ++sweep)
    for (int pair = 0; pair < 3; ++pair) {
      int p = pair == 2 ? 1 : 0;
      int q = pair == 0 ? 1 : 2;
      float apq = m[p][q];
      if (abs(apq) < 1.0e-12) continue;
      float theta = (m[q][q] - m[p][p]) / (2.0 * apq);
      float t = (theta >= 0.0 ? 1.0 : -1.0) / (abs(theta) + sqrt(theta * theta + 1.0));
      float c = 1.0 / sqrt(t * t + 1.0);
      float s = t * c;
      for (int k = 0; k < 3; ++k) {
        float mkp = m[k][p];
        float mkq = m[k][q];
        m[k][p] = c * mkp - s * mkq;
        m[k][q] = s * mkp + c * mkq;
      }
      for (int k = 0; k < 3; ++k) {
        float mpk = m[p][k];
        float mqk = m[q][k];
        m[p][k] = c * mpk - s * mqk;
        m[q][k] = s * mpk + c * mqk;
      }
      for (int k = 0; k < 3; ++k) {
        float vkp = v[k][p];
        float vkq = v[k][q];
        v[k][p] = c * vkp - s * vkq;
        v[k][q] = s * vkp + c * vkq;
      }
    }
  float sigma[3];
  float sigmaMax = 0.0;
  for (int k = 0; k < 3; ++k) {
    sigma[k] = sqrt(max(m[k][k], 0.0));
    sigmaMax = max(sigmaMax, sigma[k]);
  }
  bool sphere = count_ < MIN_NEIGHBOURS || sigmaMax <= 1.0e-6;
  for (int k = 0; k < 3; ++k) {
    float sc = sphere ? 1.0 : max(sigma[k], sigmaMax * MIN_AXIS) / sigmaMax;
    for (int r = 0; r < 3; ++r)
      principleData[12u * o + uint(3 * k + r)] = sphere ? (r == k ? 1.0 : 0.0) : v[r][k] * sc;
  }
  principleData[12u * o + 9u] = mean_.x;
  principleData[12u * o + 10u] = mean_.y;
  principleData[12u * o + 11u] = mean_.z;
}
)";

// Updates velocity first and moves with the new one; the speed cap comes before the move, so it
// limits the distance too, and a maxSpeed of 0 turns it off. A plane with a zero normal is unused;
// others need unit normals for s to be a distance. A particle behind one is put back on it, and an
// inward normal speed of -2 becomes 2 * RESTITUTION. The keep-out box pushes particles through the
// nearest side face, never up or down. Density is stored in pos.w.
const char* Step = R"(
void main() {
  int i = int(gl_GlobalInvocationID.x);
  if (i >= numParticles) return;
  float rho = forcesData[2 * i].x;
  vec3 f = forcesData[2 * i + 1].xyz;
  vec3 acc = (rho > 0.0 ? f / rho : vec3(0.0)) + vec3(0.0, -gravity, 0.0);
  vec3 v = sortedData[i].vel.xyz + acc * deltaTime;
  float speed = length(v);
  if (maxSpeed > 0.0 && speed > maxSpeed) v *= maxSpeed / speed;
  vec3 x = sortedData[i].pos.xyz + v * deltaTime;
  for (int k = 0; k < 7; ++k) {
    vec3 n = planes[k].xyz;
    if (n.x == 0.0 && n.y == 0.0 && n.z == 0.0) continue;
    float s = dot(n, x) + planes[k].w;
    if (s < 0.0) {
      x -= n * s;
      float vn = dot(v, n);
      if (vn < 0.0) v -= n * ((1.0 + RESTITUTION) * vn);
      v -= (v - n * dot(v, n)) * planeFriction;
    }
  }
  if (keepOutMin.w > 0.5 && all(greaterThan(x, keepOutMin.xyz)) && all(lessThan(x, keepOutMax.xyz))) {
    float toLoX = x.x - keepOutMin.x, toHiX = keepOutMax.x - x.x;
    float toLoZ = x.z - keepOutMin.z, toHiZ = keepOutMax.z - x.z;
    float nearest = min(min(toLoX, toHiX), min(toLoZ, toHiZ));
    if (nearest == toLoX) { x.x = keepOutMin.x; v.x = min(v.x, 0.0); }
    else if (nearest == toHiX) { x.x = keepOutMax.x; v.x = max(v.x, 0.0); }
    else if (nearest == toLoZ) { x.z = keepOutMin.z; v.z = min(v.z, 0.0); }
    else { x.z = keepOutMax.z; v.z = max(v.z, 0.0); }
  }
  uint o = inverseData[i];
  if (o >= uint(numParticles)) return;
  particlesData[o].pos = vec4(x, rho);
  particlesData[o].vel = vec4(v, 0.0);
}
)";

// Places an m by m square of particles centred on movePos: with m = 3, thread 5 gets gx = 1, gz =
// 0. The indices wrap round, so with 1000 particles and a start of 998, thread 3 takes particle 1.
// A moveSize of 0 returns before the division by m.
const char* MoveParticles = R"(
void main() {
  int t = int(gl_GlobalInvocationID.x);
  int m = max(moveSize, 0);
  if (numParticles <= 0 || moveBeginIndex < 0 || t >= m * m) return;
  int idx = int((uint(moveBeginIndex) + uint(t)) % uint(numParticles));
  float spacing = MOVE_SPACING * radius;
  float gx = float(t % m) - float(m - 1) * 0.5;
  float gz = float(t / m) - float(m - 1) * 0.5;
  particlesData[idx].pos = vec4(movePos.x + gx * spacing, movePos.y, movePos.z + gz * spacing, 0.0);
  particlesData[idx].vel = vec4(moveVel.xyz, 0.0);
}
)";

// One dispatch serves both buckets and particles, so it must cover the larger count, and the
// particle check comes after the bucket part. Entries 2 and 3 total the candidates visited and
// those within radius, each particle counting itself; their gap shows the search's wasted work.
// Entries only grow, so clear debugData beforehand.
const char* DebugHash = R"(
vec3 self_;
uint seen_;
uint near_;
void Visit(int j, vec3 q) {
  seen_ += 1u;
  vec3 d = self_ - q;
  if (dot(d, d) < radiusSqr) near_ += 1u;
}
NEIGHBOUR_LOOP
void main() {
  uint t = gl_GlobalInvocationID.x;
  if (t < uint(counterData.length())) {
    uint c = counterData[t];
    if (c > 0u) {
      atomicAdd(debugData[0], 1u);
      atomicMax(debugData[1], c);
    }
  }
  if (int(t) >= numParticles) return;
  self_ = sortedData[t].pos.xyz;
  seen_ = 0u;
  near_ = 0u;
  ForNeighbours(self_);
  atomicAdd(debugData[2], seen_);
  atomicAdd(debugData[3], near_);
}
)";

// Replaces plain text, not whole words. The search resumes after the inserted text, so a
// replacement containing the marker can't loop forever; an empty marker would, as it matches
// everywhere.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Must come first in the source: GLSL wants the version line ahead of other code, and the shared
// header already uses the hash constants. Nine significant digits carry a float over exactly.
std::string Preamble(int groupSize) {
  return fmt::format(
      "#version 430\nlayout(local_size_x = {}) in;\n#define HASH_X {}u\n#define HASH_Y {}u\n#define HASH_Z {}u\n"
      "#define RESTITUTION {:.9g}\n#define JACOBI_SWEEPS {}\n#define MIN_AXIS {:.9g}\n#define MIN_NEIGHBOURS {}\n"
      "#define MOVE_SPACING {:.9g}\n#define MIX_A {}u\n#define MIX_B {}u\n",
      groupSize, fluid::HashPrimeX, fluid::HashPrimeY, fluid::HashPrimeZ, fluid::PlaneRestitution, fluid::JacobiSweeps,
      fluid::MinAxisFraction, fluid::MinNeighboursForAxes, fluid::MoveSpacing, fluid::MixMulA, fluid::MixMulB);
}

}  // namespace

// Returns the full source, or an empty string when the program or kernel name is unknown, so
// callers must check for that.
std::string GlKernelSource(const std::string& program, const std::string& kernel) {
  if (program == "PrefixSum") {
    const char* body = kernel == "PrefixSum1"   ? PrefixSum1
                       : kernel == "PrefixSum2" ? PrefixSum2
                       : kernel == "PrefixSum3" ? PrefixSum3
                                                : nullptr;
    if (!body) return {};
    // The standalone program binds just two buffers, at 0 and 1, unlike the solver, where the
    // counters sit at 1 and the group totals at 7.
    return Preamble(fluid::BucketGroupSize) +
           "layout(std430, binding = 0) buffer arr { uint arrData[]; };\n"
           "layout(std430, binding = 1) buffer groupArr { uint groupData[]; };\n" +
           Replace(body, "ARR", "arrData");
  }
  if (program != "FluidSolver") return {};
  struct Entry {
    const char* Name;
    const char* Body;
    int Group;
  };
  // The prefix sums are written for groups of exactly 1024: their shared arrays have that size and
  // thread 1023 stores the block total. Changing BucketGroupSize means changing those shaders as
  // well.
  static const Entry entries[] = {{"ResetCounter", ResetCounter, fluid::BucketGroupSize},
                                  {"InsertToBucket", InsertToBucket, fluid::BucketGroupSize},
                                  {"PrefixSum1", PrefixSum1, fluid::BucketGroupSize},
                                  {"PrefixSum2", PrefixSum2, fluid::BucketGroupSize},
                                  {"PrefixSum3", PrefixSum3, fluid::BucketGroupSize},
                                  {"Sort", Sort, fluid::BucketGroupSize},
                                  {"CalcHashRange", CalcHashRange, fluid::BucketGroupSize},
                                  {"CalcPressure", CalcPressure, fluid::NeighbourGroupSize},
                                  {"CalcForces", CalcForces, fluid::NeighbourGroupSize},
                                  {"CalcPCA", CalcPCA, fluid::BucketGroupSize},
                                  {"Step", Step, fluid::BucketGroupSize},
                                  {"MoveParticles", MoveParticles, fluid::BucketGroupSize},
                                  {"DebugHash", DebugHash, fluid::BucketGroupSize}};
  // The neighbour loop goes in at the marker, below the kernel's own Visit, because GLSL needs a
  // function declared before its call. Bodies without a marker pass through unchanged.
  for (const Entry& e : entries)
    if (kernel == e.Name)
      return Preamble(e.Group) + SolverHeader +
             Replace(Replace(e.Body, "NEIGHBOUR_LOOP", NeighbourLoop), "ARR", "counterData");
  return {};
}

}  // namespace rw::detail
