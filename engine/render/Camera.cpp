/*
 * Chooses the active camera and converts between world space and pixels. Both point conversions go
 * through ViewProjection, so they share one mapping. Nothing is cached: each call reads the
 * transform and lens fields afresh.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace rw {
namespace {
// Zero or negative sizes fall back to the screen's, then to 1, so the aspect division never meets
// zero.
void Size(int& w, int& h) {
  if (w <= 0) w = Screen::Width();
  if (h <= 0) h = Screen::Height();
  if (w <= 0) w = 1;
  if (h <= 0) h = 1;
}
}  // namespace

// An enabled camera tagged MainCamera wins; failing that, the first enabled one found, else null.
Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : World::Current().FindObjectsOfType<Camera>()) {
    if (!c->Enabled()) continue;
    if (c->Object().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  glm::vec3 p = t.Position();
  return glm::lookAtLH(p, p + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearClipPlane, FarClipPlane);
}

glm::mat4 Camera::ViewProjection(int width, int height) const {
  Size(width, height);
  return ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * ViewMatrix();
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, int width, int height) const {
  Size(width, height);
  glm::mat4 inv = glm::inverse(ViewProjection(width, height));
  float nx = screen.x / static_cast<float>(width) * 2 - 1;
  // Pixel y grows downward, so it is flipped: at 800x600, (400, 150) gives nx 0, ny 0.5.
  float ny = 1 - screen.y / static_cast<float>(height) * 2;
  glm::vec4 a = inv * glm::vec4(nx, ny, -1, 1);
  glm::vec4 b = inv * glm::vec4(nx, ny, 1, 1);
  glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
  Ray r;
  r.Origin = pa;
  r.Direction = glm::normalize(pb - pa);
  return r;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, int width, int height) const {
  Size(width, height);
  glm::vec4 c = ViewProjection(width, height) * glm::vec4(world, 1);
  // Distance along the view direction, negative behind the camera, where x and y come out
  // mirrored.
  float depth = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
  if (std::abs(c.w) < 1e-9f) return {0, 0, depth};
  glm::vec3 ndc = glm::vec3(c) / c.w;
  return {(ndc.x + 1) / 2 * static_cast<float>(width), (1 - ndc.y) / 2 * static_cast<float>(height), depth};
}

}  // namespace rw
