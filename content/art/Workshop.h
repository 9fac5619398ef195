#pragma once
// The workshop's shared set-up: its warm light (sky and ground ambient, fog, the sun at
// the given angles) and its honey floor boards. The shop front and the cleaning room are
// the same room seen from different places.

#include <glm/vec3.hpp>

#include "engine/render/MeshBuilder.h"

namespace content {
void WorkshopLight(const glm::vec3& sunEulerDegrees);
// Thirteen boards half a metre apart across x, `length` long, centred at `zCentre`, their
// tops at y = 0.
rw::MeshBuilder& AddFloorBoards(rw::MeshBuilder& mesh, float length, float zCentre);
}  // namespace content
