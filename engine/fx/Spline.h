#pragma once
// A path through nodes, each a position and a direction point in the object's local
// space: between two nodes the path is the cubic Bezier curve from the first node's
// position, pulled toward its direction point, arriving at the second node as if coming
// from the mirror of that node's direction point. Distances along the path are measured
// on a table of samples rebuilt when a node changes; each sample carries a frame that
// turns as little as possible from one sample to the next, so a tube swept along a
// winding path does not twist. ContortAlong sweeps a mesh along it.
//
// Costs: O(nodes x SamplesPerSegment) to rebuild after a change, O(log samples) per lookup.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace rw {

struct SplineNode {
  glm::vec3 Position{0};
  glm::vec3 Direction{0, 0, 1};
};

// A point on the path with its frame: Tangent along the path, Normal and Binormal across.
struct SplineSample {
  glm::vec3 Position{0};
  glm::vec3 Tangent{0, 0, 1};
  glm::vec3 Normal{0, 1, 0};
  glm::vec3 Binormal{1, 0, 0};
};

class Spline : public Component {
  RW_COMPONENT(Spline)
  static constexpr int SamplesPerSegment = 24;

  const std::vector<SplineNode>& Nodes() const { return Nodes_; }
  int NodeCount() const { return static_cast<int>(Nodes_.size()); }
  void AddNode(const SplineNode& node);
  void RemoveNode(int index);
  void SetNode(int index, const SplineNode& node);
  void SetNodes(std::vector<SplineNode> nodes);

  // Sum of the segments' lengths; 0 with fewer than two nodes.
  float Length() const;
  // The point at a distance from the first node, clamped to the path's ends.
  SplineSample SampleAt(float distance) const;
  // Grows with every change of the nodes, so whatever is swept along knows to redo it.
  uint64_t Version() const { return Version_; }

 private:
  void Changed() { ++Version_, Dirty_ = true; }
  void Rebuild() const;
  std::vector<SplineNode> Nodes_;
  uint64_t Version_ = 0;
  mutable bool Dirty_ = true;
  mutable std::vector<SplineSample> Samples_;
  mutable std::vector<float> Distances_;
};

}  // namespace rw
