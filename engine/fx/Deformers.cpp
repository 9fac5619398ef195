/*
 * Computes the bend and the dent that the deformer components apply, vertex by vertex and without
 * stored state. Each loop copies the input vertex before writing the output at the same index,
 * which is what lets both arrays be the same vector.
 */
#include "engine/fx/Deformers.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Assert.h"

namespace rw {

void Bend(const std::vector<glm::vec3>& in, std::vector<glm::vec3>& out, const BendSettings& s) {
  RW_ASSERT(s.Axis >= 0 && s.Axis < 3 && s.Up >= 0 && s.Up < 3 && s.Axis != s.Up,
            "Bend needs two different axes among 0 (x), 1 (y), 2 (z)");
  out.resize(in.size());
  const float theta = glm::radians(s.Angle);
  const float length = s.To - s.From;
  // The radius below divides by theta, so a nearly flat bend is passed through as a copy.
  if (std::fabs(theta) < 1e-6f || length <= 0) {
    if (&out != &in) std::copy(in.begin(), in.end(), out.begin());
    return;
  }
  // Curvature centre above the From end, at the signed radius.
  const float radius = length / theta;
  const float endAngle = theta;
  for (size_t i = 0; i < in.size(); ++i) {
    glm::vec3 p = in[i];
    float u = p[s.Axis];
    if (u <= s.From) {
      out[i] = p;
      continue;
    }
    float h = p[s.Up];
    // With From 0, To 1 and Angle 180 the radius is 1 / pi, about 0.318; a vertex at u = 1, h = 0
    // gets phi = pi and lands at u = 0, h = 0.637.
    float arc = std::min(u, s.To) - s.From;
    float phi = arc / radius;
    float bentU = s.From + (radius - h) * std::sin(phi);
    float bentH = radius - (radius - h) * std::cos(phi);
    // arc stopped at To, so the remaining length is added along the tangent at the bent end.
    if (u > s.To) {
      float extra = u - s.To;
      bentU += extra * std::cos(endAngle);
      bentH += extra * std::sin(endAngle);
    }
    p[s.Axis] = bentU;
    p[s.Up] = bentH;
    out[i] = p;
  }
}

void Displace(const std::vector<glm::vec3>& in, std::vector<glm::vec3>& out, const DisplaceSettings& s) {
  out.resize(in.size());
  const bool radial = glm::length(s.Direction) < 1e-9f;
  const glm::vec3 dir = radial ? glm::vec3(0) : glm::normalize(s.Direction);
  for (size_t i = 0; i < in.size(); ++i) {
    glm::vec3 p = in[i];
    glm::vec3 d = p - s.Center;
    float dist = glm::length(d);
    bool inside = glm::all(glm::greaterThanEqual(p, s.LimitsMin)) && glm::all(glm::lessThanEqual(p, s.LimitsMax));
    if (!inside || s.Radius <= 0 || dist >= s.Radius) {
      out[i] = p;
      continue;
    }
    // At half the radius with Falloff 2 the weight is 0.5 * 0.5 = 0.25, so a Strength of 0.1 moves
    // the vertex by 0.025.
    float w = std::pow(1 - dist / s.Radius, std::max(s.Falloff, 0.0f));
    // A vertex exactly at the centre has no outward direction and stays put.
    glm::vec3 way = radial ? (dist > 1e-9f ? d / dist : glm::vec3(0)) : dir;
    glm::vec3 offset = way * (s.Strength * w);
    float len = glm::length(offset);
    if (len > s.MaxOffset) offset *= s.MaxOffset / len;
    out[i] = p + offset;
  }
}

}  // namespace rw
