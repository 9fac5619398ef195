#pragma once
// The particle record of the fluid buffers: 32 bytes, little-endian 32-bit floats, no
// padding. pos.w and vel.w are free for the kernels (Step leaves the density in pos.w).

#include <glm/vec4.hpp>

namespace rw {

struct FluidParticle {
  glm::vec4 pos{0};
  glm::vec4 vel{0};
};
static_assert(sizeof(FluidParticle) == 32, "the particle record is 32 bytes in every buffer");

}  // namespace rw
