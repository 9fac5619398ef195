#pragma once
// Mesh deformers on plain vertex arrays (std::vector<glm::vec3>, object space, one entry
// per vertex, the renderer's order), as pure functions and as components.
//
// Bend: the part of the mesh between From and To along `Axis` is curled toward `Up`
// through `Angle` degrees, keeping lengths along the axis; before From the mesh stays,
// after To it goes on straight along the bent end. 360 degrees rolls the span into one
// full turn, so a rug animated from 720 to 0 unrolls onto the floor from its From end.
//
// Displacement centre: vertices within Radius of Center move by Strength along
// Direction (or away from the centre when Direction is zero), fading to nothing at the
// radius (Falloff 1 linear, 2 softer); no vertex moves more than MaxOffset, and only
// vertices inside the limits box move at all.
//
// Normals are not touched; the renderer recomputes them for deformed meshes.

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace rw {

struct BendSettings {
  float Angle = 0;  // degrees; positive curls toward +Up
  int Axis = 0;     // 0 x, 1 y, 2 z: the axis the mesh lies along
  int Up = 1;       // the axis it curls toward; must differ from Axis
  float From = -0.5f, To = 0.5f;
};

struct DisplaceSettings {
  glm::vec3 Center{0};
  float Radius = 1;
  float Strength = 0.1f;
  glm::vec3 Direction{0, -1, 0};  // zero: push outward from the centre
  float Falloff = 2;
  float MaxOffset = std::numeric_limits<float>::infinity();
  glm::vec3 LimitsMin{-std::numeric_limits<float>::infinity()};
  glm::vec3 LimitsMax{std::numeric_limits<float>::infinity()};
};

// `out` may be `in`.
void Bend(const std::vector<glm::vec3>& in, std::vector<glm::vec3>& out, const BendSettings& s);
void Displace(const std::vector<glm::vec3>& in, std::vector<glm::vec3>& out, const DisplaceSettings& s);

}  // namespace rw
