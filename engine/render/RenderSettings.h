#pragma once
// Scene-wide look: the sky colour that lights from above and clears the frame, the
// ground bounce, and linear distance fog. Scenes set these when they are built.

#include <glm/vec3.hpp>

namespace rw {

struct RenderSettings {
  glm::vec3 AmbientSky{0.62f, 0.70f, 0.80f};
  glm::vec3 AmbientGround{0.42f, 0.36f, 0.30f};
  float AmbientIntensity = 0.45f;
  bool Fog = true;
  glm::vec3 FogColor{0.86f, 0.88f, 0.90f};
  float FogStart = 18.0f;
  float FogEnd = 60.0f;
  // Soft shadows whose filter taps sit one texel apart are summed from 2x2 gathers where the
  // driver has them: the same picture for fewer reads. Off draws them tap by tap.
  bool ShadowGathers = true;

  static RenderSettings& Current();
  static void Reset();
};

}  // namespace rw
