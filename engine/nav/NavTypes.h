#pragma once
// Plain data the navigation service is built from and answers with. Positions are world
// space, Y up, metres.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace rw {

// How the walkable surface is measured: the agent size the mesh is eroded for, and the
// grid it is sampled on. A fine cell keeps narrow aisles open; a coarse one builds faster.
struct NavBuildSettings {
  float CellSize = 0.1f;
  float CellHeight = 0.05f;
  float AgentHeight = 1.8f;
  float AgentRadius = 0.3f;
  float AgentClimb = 0.2f;
  float MaxSlopeDegrees = 45;
};

// An axis-aligned box in world space.
struct NavBox {
  glm::vec3 Min{0};
  glm::vec3 Max{0};
};

// Everything one mesh is built from: walkable triangles (counter-clockwise seen from
// above) and the fixtures cut out of them.
struct NavGeometry {
  std::vector<glm::vec3> Vertices;
  std::vector<uint32_t> Indices;
  std::vector<NavBox> CutOuts;

  void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
};

struct NavAgentParams {
  float Radius = 0.3f;
  float Height = 1.8f;
  float Speed = 1.5f;
  float Acceleration = 8;
};

}  // namespace rw
