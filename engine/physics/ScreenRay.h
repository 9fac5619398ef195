#pragma once
// Rays from a camera through a screen point. Screen points are window pixels with the
// origin at the top left (as Input reports them); the viewport is (x, y, width, height)
// in the same pixels. The camera itself lives in the renderer: it plugs in through
// MainCameraRay::SetSource, so physics and painting need no renderer to be tested.

#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/Ray.h"

namespace rw {

// Unprojects the point at the near and far planes of `projection`; the ray starts on
// the near plane. Works for perspective and orthographic projections.
Ray ScreenPointToRay(const glm::mat4& view, const glm::mat4& projection, const glm::vec4& viewport,
                     glm::vec2 screenPoint);

namespace MainCameraRay {
// The renderer installs the main camera here; an empty function removes it.
using Source = std::function<bool(glm::vec2 screenPoint, Ray& out)>;
void SetSource(Source source);
// A fixed camera given by matrices, for tests and tools without a renderer.
void SetMatrices(const glm::mat4& view, const glm::mat4& projection, const glm::vec4& viewport);
bool HasSource();
// False (and `out` untouched) when no camera is installed.
bool ScreenPointToRay(glm::vec2 screenPoint, Ray& out);
}  // namespace MainCameraRay

}  // namespace rw
