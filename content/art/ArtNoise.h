#pragma once
// Repeatable randomness for the procedural pictures: integer hashes, a seeded generator,
// value noise on a precomputed lattice (a few lookups per sample, which is what keeps a
// whole rug's pictures inside the session's start-up budget) and cellular noise for cracks.
// Everything here is a pure function of its seed: no global state, no std::rand.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content::art {

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u + 0x9E3779B9u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h = (h ^ (h >> 16)) * 2246822519u;
  return h ^ (h >> 15);
}
// 0..1 from a hash.
inline float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// A small seeded generator for placing things (splashes, crumbs, needles).
class Rng {
 public:
  explicit Rng(uint32_t seed) : State(seed * 2654435761u + 0x6D2B79F5u) {}
  uint32_t Next() {
    State += 0x6D2B79F5u;
    uint32_t t = State;
    t = (t ^ (t >> 15)) * (t | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return t ^ (t >> 14);
  }
  float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int lo, int hiInclusive) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hiInclusive - lo + 1));
  }

 private:
  uint32_t State;
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Coverage of a pixel by a shape whose signed distance (in pixels, negative inside) is d.
inline float Coverage(float dPixels) { return Clamp01(0.5f - dPixels); }

// Value noise with its lattice laid over one picture: cell sizes in pixels, values 0..1.
class NoiseGrid {
 public:
  NoiseGrid() = default;
  NoiseGrid(int width, int height, float cellX, float cellY, uint32_t seed) : InvX(1.0f / cellX), InvY(1.0f / cellY) {
    Cols = static_cast<int>(std::ceil(width * InvX)) + 3;
    Rows = static_cast<int>(std::ceil(height * InvY)) + 3;
    Values.resize(static_cast<size_t>(Cols) * Rows);
    for (int j = 0; j < Rows; ++j)
      for (int i = 0; i < Cols; ++i) Values[static_cast<size_t>(j) * Cols + i] = Hash01(i, j, seed);
  }
  float At(float x, float y) const {
    float fx = x * InvX + 1.0f, fy = y * InvY + 1.0f;
    fx = std::clamp(fx, 0.0f, Cols - 1.001f);
    fy = std::clamp(fy, 0.0f, Rows - 1.001f);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float* r0 = &Values[static_cast<size_t>(iy) * Cols + ix];
    const float* r1 = r0 + Cols;
    const float a = r0[0] + (r0[1] - r0[0]) * tx;
    const float b = r1[0] + (r1[1] - r1[0]) * tx;
    return a + (b - a) * ty;
  }

 private:
  float InvX = 1, InvY = 1;
  int Cols = 0, Rows = 0;
  std::vector<float> Values;
};

// A few octaves of value noise, normalised to roughly 0..1 (mean 0.5).
class Fbm {
 public:
  Fbm() = default;
  Fbm(int width, int height, float cell, int octaves, uint32_t seed, float stretchY = 1.0f) {
    float amp = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
      Octaves.emplace_back(width, height, cell, cell * stretchY, seed + 101u * o);
      Amps.push_back(amp);
      total += amp;
      amp *= 0.5f;
      cell = std::max(1.5f, cell * 0.5f);
    }
    for (float& a : Amps) a /= total;
  }
  float At(float x, float y) const {
    float v = 0;
    for (size_t i = 0; i < Octaves.size(); ++i) v += Amps[i] * Octaves[i].At(x, y);
    return v;
  }

 private:
  std::vector<NoiseGrid> Octaves;
  std::vector<float> Amps;
};

// A smooth field evaluated every few texels and interpolated between: the big, soft
// shapes of dirt films cost a sixteenth of their noise this way and look the same.
class SampledField {
 public:
  template <typename F>
  SampledField(int width, int height, int step, F field) : InvStep(1.0f / step) {
    Cols = width / step + 2;
    Rows = height / step + 2;
    Values.resize(static_cast<size_t>(Cols) * Rows);
    for (int j = 0; j < Rows; ++j)
      for (int i = 0; i < Cols; ++i)
        Values[static_cast<size_t>(j) * Cols + i] = field(static_cast<float>(i * step), static_cast<float>(j * step));
  }
  float At(int x, int y) const {
    const float fx = std::min((x + 0.5f) * InvStep, Cols - 1.001f), fy = std::min((y + 0.5f) * InvStep, Rows - 1.001f);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = fx - ix, ty = fy - iy;
    const float* r0 = &Values[static_cast<size_t>(iy) * Cols + ix];
    const float* r1 = r0 + Cols;
    const float a = r0[0] + (r0[1] - r0[0]) * tx, b = r1[0] + (r1[1] - r1[0]) * tx;
    return a + (b - a) * ty;
  }

 private:
  float InvStep;
  int Cols = 0, Rows = 0;
  std::vector<float> Values;
};

// Cellular noise: distance (in cells) to the nearest jittered point and to the border
// between the two nearest cells. Dried mud cracks along the borders.
struct CellSample {
  float F1 = 0;      // distance to the nearest point
  float Border = 0;  // approximate distance to the nearest cell border
  uint32_t Id = 0;   // which cell won
};
inline CellSample Cells(float x, float y, uint32_t seed) {
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  float f1 = 1e9f, f2 = 1e9f;
  float p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  uint32_t id = 0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const uint32_t h = Hash(static_cast<uint32_t>(cx + i), static_cast<uint32_t>(cy + j), seed);
      const float px = cx + i + 0.15f + 0.7f * ((h & 0xFFFF) / 65535.0f);
      const float py = cy + j + 0.15f + 0.7f * ((h >> 16) / 65535.0f);
      const float d = (px - x) * (px - x) + (py - y) * (py - y);
      if (d < f1) {
        f2 = f1, p2x = p1x, p2y = p1y;
        f1 = d, p1x = px, p1y = py, id = h;
      } else if (d < f2) {
        f2 = d, p2x = px, p2y = py;
      }
    }
  CellSample s;
  s.F1 = std::sqrt(f1);
  // Distance to the bisector of the two nearest points.
  const float mx = (p1x + p2x) * 0.5f, my = (p1y + p2y) * 0.5f;
  float nx = p2x - p1x, ny = p2y - p1y;
  const float len = std::sqrt(nx * nx + ny * ny);
  if (len > 1e-6f) nx /= len, ny /= len;
  s.Border = std::fabs((mx - x) * nx + (my - y) * ny);
  s.Id = id;
  return s;
}

}  // namespace content::art
