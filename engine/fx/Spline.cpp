/*
 * Editing a node only stores it and marks the sample table stale; the next Length or SampleAt
 * rebuilds the table, so a run of edits costs one rebuild. Rebuild walks the segments in order and
 * fills Samples_ and Distances_ in step, so one index means the same point in both. SampleAt finds
 * the two samples around a distance and blends them. The const lookups can write the mutable
 * tables, so they count as writes when threads share a spline.
 */
#include "engine/fx/Spline.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Assert.h"

namespace rw {
namespace {

struct Bezier {
  glm::vec3 P0, P1, P2, P3;
  glm::vec3 At(float t) const {
    const float u = 1 - t;
    return u * u * u * P0 + 3 * u * u * t * P1 + 3 * u * t * t * P2 + t * t * t * P3;
  }
  glm::vec3 Derivative(float t) const {
    const float u = 1 - t;
    return 3 * u * u * (P1 - P0) + 6 * u * t * (P2 - P1) + 3 * t * t * (P3 - P2);
  }
};

// Direction is a point, not an offset. A node at x = 10 with its direction point at x = 12 is
// entered from a control point at 2 * 10 - 12 = 8 and left toward 12, so the derivative is the
// same on both sides and the path has no corner there.
Bezier Segment(const SplineNode& a, const SplineNode& b) {
  return {a.Position, a.Direction, 2.0f * b.Position - b.Direction, b.Position};
}

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

// Any unit vector across `t`.
glm::vec3 Across(const glm::vec3& t) {
  // World up serves unless `t` nearly runs along it, where the projection below would shrink to
  // almost nothing; then X is used. `t` must be of unit length for the projection to come out
  // perpendicular.
  const glm::vec3 up = std::abs(t.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(up - t * glm::dot(up, t));
}

}  // namespace

void Spline::AddNode(const SplineNode& node) {
  Nodes_.push_back(node);
  Changed();
}

void Spline::RemoveNode(int index) {
  RW_ASSERT(index >= 0 && index < NodeCount(), "Spline::RemoveNode: index outside the nodes");
  Nodes_.erase(Nodes_.begin() + index);
  Changed();
}

void Spline::SetNode(int index, const SplineNode& node) {
  RW_ASSERT(index >= 0 && index < NodeCount(), "Spline::SetNode: index outside the nodes; AddNode adds one");
  Nodes_[static_cast<size_t>(index)] = node;
  Changed();
}

void Spline::SetNodes(std::vector<SplineNode> nodes) {
  Nodes_ = std::move(nodes);
  Changed();
}

void Spline::Rebuild() const {
  // Cleared before the early return, so that with fewer than two nodes the empty tables count as
  // current.
  Dirty_ = false;
  Samples_.clear();
  Distances_.clear();
  if (Nodes_.size() < 2) return;
  float travelled = 0;
  glm::vec3 previousTangent(0), previousNormal(0);
  for (size_t s = 0; s + 1 < Nodes_.size(); ++s) {
    const Bezier b = Segment(Nodes_[s], Nodes_[s + 1]);
    const glm::vec3 chord = SafeNormalize(b.P3 - b.P0, glm::vec3(0, 0, 1));
    // Later segments skip k = 0, which is the point the segment before ended on. Three nodes give
    // 25 + 24 = 49 samples.
    for (int k = s == 0 ? 0 : 1; k <= SamplesPerSegment; ++k) {
      const float t = static_cast<float>(k) / SamplesPerSegment;
      SplineSample sample;
      sample.Position = b.At(t);
      // A direction point on its node gives a zero derivative there: the chord stands in.
      sample.Tangent = SafeNormalize(b.Derivative(t), Samples_.empty() ? chord : previousTangent);
      if (Samples_.empty()) {
        sample.Normal = Across(sample.Tangent);
      } else {
        // Length is summed over straight steps between samples, so a bent path measures slightly
        // shorter than the true curve.
        travelled += glm::length(sample.Position - Samples_.back().Position);
        // Parallel transport: the previous normal with its part along the new tangent removed.
        const glm::vec3 n = previousNormal - sample.Tangent * glm::dot(previousNormal, sample.Tangent);
        // When the path turns to run along the previous normal, nothing is left after the
        // projection, and a fresh perpendicular is chosen.
        sample.Normal = glm::length(n) > 1e-4f ? glm::normalize(n) : Across(sample.Tangent);
      }
      sample.Binormal = glm::cross(sample.Tangent, sample.Normal);
      previousTangent = sample.Tangent;
      previousNormal = sample.Normal;
      Samples_.push_back(sample);
      Distances_.push_back(travelled);
    }
  }
}

float Spline::Length() const {
  if (Dirty_) Rebuild();
  return Distances_.empty() ? 0.0f : Distances_.back();
}

SplineSample Spline::SampleAt(float distance) const {
  if (Dirty_) Rebuild();
  if (Samples_.empty()) {
    SplineSample only;
    if (!Nodes_.empty()) only.Position = Nodes_.front().Position;
    return only;
  }
  if (distance <= 0 || Samples_.size() == 1) return Samples_.front();
  if (distance >= Distances_.back()) return Samples_.back();
  // The ends were handled above, so the distance lies strictly between the first and last entries
  // and both indices are valid. With distances 0, 2, 5 and a lookup at 3, hi is 2, lo is 1 and f
  // is 1/3.
  const auto it = std::upper_bound(Distances_.begin(), Distances_.end(), distance);
  const size_t hi = static_cast<size_t>(it - Distances_.begin());
  const size_t lo = hi - 1;
  const float span = Distances_[hi] - Distances_[lo];
  const float f = span > 0 ? (distance - Distances_[lo]) / span : 0.0f;
  const SplineSample& a = Samples_[lo];
  const SplineSample& b = Samples_[hi];
  SplineSample out;
  out.Position = a.Position + (b.Position - a.Position) * f;
  out.Tangent = SafeNormalize(a.Tangent + (b.Tangent - a.Tangent) * f, a.Tangent);
  const glm::vec3 n = a.Normal + (b.Normal - a.Normal) * f;
  // The blended normal is in general not square to the blended tangent, so its part along the
  // tangent is removed before it is scaled to unit length.
  out.Normal = SafeNormalize(n - out.Tangent * glm::dot(n, out.Tangent), a.Normal);
  out.Binormal = glm::cross(out.Tangent, out.Normal);
  return out;
}

}  // namespace rw
