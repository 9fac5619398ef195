/*
 * Turns a window pixel into a world-space ray by unprojecting it at both depth limits, and keeps
 * one replaceable process-wide source that answers the same question for the main camera.
 */
#include "engine/physics/ScreenRay.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

namespace rw {

Ray ScreenPointToRay(const glm::mat4& view, const glm::mat4& projection, const glm::vec4& viewport,
                     glm::vec2 screenPoint) {
  // Pixels (top-left origin) to normalised device coordinates (bottom-left, -1..1).
  // A window shrunk to nothing has no pixels: its rays go through the centre.
  float ndcX = viewport.z > 0 ? 2.0f * (screenPoint.x - viewport.x) / viewport.z - 1.0f : 0.0f;
  // Y is flipped: with viewport y 0 and height 600, pixel 0 gives 1 and pixel 600 gives -1.
  float ndcY = viewport.w > 0 ? 1.0f - 2.0f * (screenPoint.y - viewport.y) / viewport.w : 0.0f;
  glm::mat4 inv = glm::inverse(projection * view);
  // Depth -1 is the near plane only if the projection maps depth to -1..1.
  glm::vec4 nearH = inv * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
  glm::vec4 farH = inv * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
  // A perspective inverse leaves w different from 1, so the division is needed to get a real
  // position.
  glm::vec3 nearP = glm::vec3(nearH) / nearH.w;
  glm::vec3 farP = glm::vec3(farH) / farH.w;
  Ray r;
  r.Origin = nearP;
  r.Direction = glm::normalize(farP - nearP);
  return r;
}

namespace MainCameraRay {
namespace {
// Built on first use and empty until a source is set.
Source& Current() {
  static Source s;
  return s;
}
}  // namespace

void SetSource(Source source) { Current() = std::move(source); }

void SetMatrices(const glm::mat4& view, const glm::mat4& projection, const glm::vec4& viewport) {
  // The matrices are captured by value, so a camera that moves later needs another call.
  Current() = [view, projection, viewport](glm::vec2 p, Ray& out) {
    // The rw:: is needed because the two-argument function of this namespace hides the outer one.
    out = rw::ScreenPointToRay(view, projection, viewport, p);
    return true;
  };
}

bool HasSource() { return static_cast<bool>(Current()); }

bool ScreenPointToRay(glm::vec2 screenPoint, Ray& out) {
  if (!Current()) return false;
  return Current()(screenPoint, out);
}
}  // namespace MainCameraRay

}  // namespace rw
