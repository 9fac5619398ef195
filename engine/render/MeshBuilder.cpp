/*
 * Builds triangle meshes by gathering transformed, coloured pieces into one vertex list and one
 * index list. Each primitive makes its own local arrays around the origin, some through Lathe or
 * Disc, and passes them to Add, which places them and shifts their indices. FlatShade rewrites
 * what has been gathered so far, so pieces added after it keep their own normals. Build copies the
 * lists into a new Mesh, leaving the builder usable. Triangles are wound counter-clockwise seen
 * from outside.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rw {
namespace {
constexpr float Pi = glm::pi<float>();

// A ring-and-segment surface of revolution around Y: profile points (radius, y, v).
void Lathe(const std::vector<glm::vec3>& profile, int segments, std::vector<MeshVertex>& v,
           std::vector<uint32_t>& idx) {
  // Indices count from the vertices already in the list, so a surface can be added to a partly
  // filled one.
  auto base = static_cast<uint32_t>(v.size());
  int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    // Normals from the profile's slope, turned around the axis.
    glm::vec2 a = profile[static_cast<size_t>(std::max(r - 1, 0))];
    // The slope at a row runs from the row before to the row after; the end rows use themselves in
    // place of the missing neighbour.
    glm::vec2 b = profile[static_cast<size_t>(std::min(r + 1, rows - 1))];
    // The tiny offset keeps normalize from dividing by zero when both neighbours coincide.
    glm::vec2 t = glm::normalize(glm::vec2(b.x - a.x, b.y - a.y) + glm::vec2(1e-9f, 0));
    // For a profile that climbs in y this points away from the axis: slope (0, 1) gives normal (1,
    // 0). A descending profile would turn both normals and winding inwards.
    glm::vec2 n2(t.y, -t.x);
    // The first and last columns share positions but not u, which is 0 on one and 1 on the other,
    // so a texture wraps without running backwards across the last segment.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float ang = u * 2 * Pi;
      float c = std::cos(ang), sn = std::sin(ang);
      MeshVertex mv;
      mv.Position = {profile[static_cast<size_t>(r)].x * c, profile[static_cast<size_t>(r)].y,
                     profile[static_cast<size_t>(r)].x * sn};
      mv.Normal = glm::normalize(glm::vec3(n2.x * c, n2.y, n2.x * sn) + glm::vec3(0, 1e-9f, 0));
      mv.Uv = {u, profile[static_cast<size_t>(r)].z};
      v.push_back(mv);
    }
  }
  auto cols = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t i0 = base + static_cast<uint32_t>(r) * cols + static_cast<uint32_t>(s);
      uint32_t i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
      idx.insert(idx.end(), {i0, i2, i1, i1, i2, i3});
    }
}

void Disc(float radius, float y, bool up, int segments, std::vector<MeshVertex>& v, std::vector<uint32_t>& idx) {
  auto centre = static_cast<uint32_t>(v.size());
  glm::vec3 n(0, up ? 1 : -1, 0);
  v.push_back({{0, y, 0}, n, {0.5f, 0.5f}, glm::vec4(1)});
  for (int s = 0; s <= segments; ++s) {
    float ang = static_cast<float>(s) / static_cast<float>(segments) * 2 * Pi;
    v.push_back({{radius * std::cos(ang), y, radius * std::sin(ang)},
                 n,
                 {0.5f + 0.5f * std::cos(ang), 0.5f + 0.5f * std::sin(ang)},
                 glm::vec4(1)});
  }
  // Angles grow from +X towards +Z, which is clockwise seen from above, so the upward disc takes
  // its rim points in reverse order.
  for (int s = 0; s < segments; ++s) {
    uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
    if (up)
      idx.insert(idx.end(), {centre, b, a});
    else
      idx.insert(idx.end(), {centre, a, b});
  }
}
}  // namespace

glm::mat4 MeshBuilder::At(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1), position);
  // Points are scaled first, then rotated, then moved. The Euler angles turn about X first, then
  // Y, then Z.
  m *= glm::mat4_cast(glm::quat(glm::radians(eulerDegrees)));
  return glm::scale(m, scale);
}

void MeshBuilder::Add(const std::vector<MeshVertex>& v, const std::vector<uint32_t>& idx, const glm::mat4& at,
                      glm::vec4 color) {
  auto base = static_cast<uint32_t>(V_.size());
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: with
  // scale (2, 1, 1), the normal of a 45 degree slope (1, 1, 0) becomes (0.5, 1, 0) before
  // normalising. The matrix must be invertible, so no axis may have zero scale.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(at)));
  for (auto mv : v) {
    mv.Position = glm::vec3(at * glm::vec4(mv.Position, 1));
    mv.Normal = glm::normalize(nm * mv.Normal);
    mv.Color *= color;
    V_.push_back(mv);
  }
  // With 24 vertices already gathered, a piece's index 3 becomes 27.
  for (uint32_t i : idx) I_.push_back(base + i);
}

MeshBuilder& MeshBuilder::Cube(glm::vec3 size, glm::vec4 color, const glm::mat4& at) {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  glm::vec3 h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const auto& n : normals) {
    // The helper axis must not be parallel to the normal, or the cross product would be zero; the
    // top and bottom faces therefore use X instead of Y.
    glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 t = glm::cross(n, a), b = glm::cross(n, t);
    auto base = static_cast<uint32_t>(v.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Each face has four vertices of its own, 24 in all, so normals stay sharp at the edges. Since
    // t x b equals n, going round the corners in this order faces outwards.
    for (auto c : corners) v.push_back({(n + t * c.x + b * c.y) * h, n, {(c.x + 1) / 2, (c.y + 1) / 2}, glm::vec4(1)});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Add(v, idx, at, color);
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings, glm::vec4 color, const glm::mat4& at) {
  std::vector<glm::vec3> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    // Rows climb from the south pole at -90 degrees to the north pole at +90, the direction Lathe
    // needs. Both rings and segments are divisors, so they must be at least 1.
    float phi = -Pi / 2 + t * Pi;
    profile.push_back({radius * std::cos(phi), radius * std::sin(phi), 1 - t});
  }
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  Lathe(profile, segments, v, idx);
  // On a sphere about the origin the exact normal is the direction of the position, which replaces
  // Lathe's estimate from the slope.
  for (auto& mv : v) mv.Normal = glm::normalize(mv.Position + glm::vec3(0, 1e-9f, 0));
  Add(v, idx, at, color);
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, glm::vec4 color, const glm::mat4& at) {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  float h = height / 2;
  auto base = static_cast<uint32_t>(v.size());
  for (int r = 0; r < 2; ++r)
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float ang = u * 2 * Pi;
      glm::vec3 n(std::cos(ang), 0, std::sin(ang));
      // v is 1 on the bottom row and 0 on the top one, matching textures whose v = 0 is the
      // picture's top.
      v.push_back({{n.x * radius, r ? h : -h, n.z * radius}, n, {u, static_cast<float>(1 - r)}, glm::vec4(1)});
    }
  auto cols = static_cast<uint32_t>(segments + 1);
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    uint32_t i0 = base + s, i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
    idx.insert(idx.end(), {i0, i2, i1, i1, i2, i3});
  }
  // The caps repeat the rim with vertical normals, which keeps the edge hard. With 24 segments
  // that makes 50 side vertices and 26 per cap, 102 in all.
  Disc(radius, h, true, segments, v, idx);
  Disc(radius, -h, false, segments, v, idx);
  Add(v, idx, at, color);
  return *this;
}

MeshBuilder& MeshBuilder::Tube(float radius, float length, int segments, int rings, glm::vec4 color,
                               const glm::mat4& at) {
  // Fewer than three segments could not enclose any space, and zero rings would divide by zero
  // below.
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  for (int r = 0; r <= rings; ++r) {
    const float u = static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float around = static_cast<float>(s) / static_cast<float>(segments);
      const float ang = around * 2 * Pi;
      const glm::vec3 n(0, std::cos(ang), std::sin(ang));
      v.push_back({{u * length, n.y * radius, n.z * radius}, n, {u, around}, glm::vec4(1)});
    }
  }
  const auto cols = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t i0 = r * cols + s, i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
      // The axis here is X rather than Y, so the order differs from the cylinder's to keep the
      // faces outward.
      idx.insert(idx.end(), {i0, i1, i2, i1, i3, i2});
    }
  Add(v, idx, at, color);
  return *this;
}

MeshBuilder& MeshBuilder::Plane(glm::vec2 size, int divisionsX, int divisionsZ, glm::vec4 color, const glm::mat4& at) {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  divisionsX = std::max(divisionsX, 1);
  divisionsZ = std::max(divisionsZ, 1);
  for (int z = 0; z <= divisionsZ; ++z)
    for (int x = 0; x <= divisionsX; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(divisionsX);
      float w = static_cast<float>(z) / static_cast<float>(divisionsZ);
      // The second component of size is the depth along Z. v falls from 1 at the -Z edge to 0 at
      // the +Z edge.
      v.push_back({{(u - 0.5f) * size.x, 0, (w - 0.5f) * size.y}, {0, 1, 0}, {u, 1 - w}, glm::vec4(1)});
    }
  auto cols = static_cast<uint32_t>(divisionsX + 1);
  for (uint32_t z = 0; z < static_cast<uint32_t>(divisionsZ); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(divisionsX); ++x) {
      uint32_t i0 = z * cols + x, i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
      idx.insert(idx.end(), {i0, i2, i1, i1, i2, i3});
    }
  Add(v, idx, at, color);
  return *this;
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments, glm::vec4 color, const glm::mat4& at) {
  // Half the straight part: radius 0.5 and height 2 give 0.5. A height below two radii gives 0,
  // leaving a sphere of the full radius.
  float half = std::max(height / 2 - radius, 0.0f);
  std::vector<glm::vec3> profile;
  int capRings = std::max(segments / 4, 3);
  for (int r = 0; r <= capRings; ++r) {
    float phi = -Pi / 2 + (static_cast<float>(r) / static_cast<float>(capRings)) * (Pi / 2);
    profile.push_back({radius * std::cos(phi), -half + radius * std::sin(phi), 0});
  }
  // The lower cap ended at full radius at -half and this one starts at full radius at +half, so
  // the band Lathe puts between those two rows is the straight side.
  for (int r = 0; r <= capRings; ++r) {
    float phi = (static_cast<float>(r) / static_cast<float>(capRings)) * (Pi / 2);
    profile.push_back({radius * std::cos(phi), half + radius * std::sin(phi), 0});
  }
  float total = height > 0 ? height : 1;
  // v follows height rather than row number, so the texture isn't squeezed at the caps: for height
  // 2, y = -1 gives 1, y = 0 gives 0.5 and y = 1 gives 0.
  for (auto& p : profile) p.z = 1 - (p.y + height / 2) / total;
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  Lathe(profile, segments, v, idx);
  // Exact normals: from the nearest point of the axis segment.
  for (auto& mv : v) {
    glm::vec3 axis(0, glm::clamp(mv.Position.y, -half, half), 0);
    mv.Normal = glm::normalize(mv.Position - axis + glm::vec3(0, 1e-9f, 0));
  }
  Add(v, idx, at, color);
  return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const glm::mat4& at, glm::vec4 tint) {
  Add(mesh.Vertices, mesh.Indices, at, tint);
  return *this;
}

MeshBuilder& MeshBuilder::FlatShade() {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  v.reserve(I_.size());
  // Every index gets a vertex of its own, so a cube's 24 vertices become 36. Writing the test as t
  // + 2 < size also copes with an empty list, where size - 2 would wrap round.
  for (size_t t = 0; t + 2 < I_.size(); t += 3) {
    MeshVertex a = V_[I_[t]], b = V_[I_[t + 1]], c = V_[I_[t + 2]];
    glm::vec3 n = glm::cross(b.Position - a.Position, c.Position - a.Position);
    float len = glm::length(n);
    // The cross product of a triangle with almost no area has no reliable direction, so such a
    // triangle takes its first vertex's normal.
    if (len > 1e-12f) {
      n /= len;
      // Keep the face normal on the side the smooth normals pointed to.
      if (glm::dot(n, a.Normal + b.Normal + c.Normal) < 0) n = -n;
    } else {
      n = a.Normal;
    }
    for (MeshVertex* m : {&a, &b, &c}) {
      m->Normal = n;
      idx.push_back(static_cast<uint32_t>(v.size()));
      v.push_back(*m);
    }
  }
  V_ = std::move(v);
  I_ = std::move(idx);
  return *this;
}

MeshPtr MeshBuilder::Build(std::string name) const {
  auto m = std::make_shared<Mesh>();
  m->Name = std::move(name);
  // Copies, so later calls on the builder don't alter a mesh already built.
  m->Vertices = V_;
  m->Indices = I_;
  m->MarkChanged();
  return m;
}

}  // namespace rw
