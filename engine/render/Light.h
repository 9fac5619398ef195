#pragma once
// The key light: a directional light shining along its object's forward axis, with
// soft (filtered) or hard shadows. The renderer uses the first active one.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rw {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  RW_COMPONENT(Light)
  glm::vec3 Color{1.0f, 0.96f, 0.88f};  // warm sun
  float Intensity = 1.0f;
  LightShadows Shadows = LightShadows::Soft;
  float ShadowStrength = 0.75f;  // 1 = shadowed parts get only the sky light
  float ShadowBias = 0.0015f;
  // Width of the soft edge in world units (Soft shadows only).
  float ShadowSoftness = 0.08f;
  // Half the side of the square area around the camera's view that casts shadows.
  float ShadowDistance = 12.0f;
};

}  // namespace rw
