#include "game/session/screen/RugFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/render/VirtualCamera.h"

namespace RugFrame {
namespace {
// The session screen's panels in its 1280x720 layout units: the progress panel with the
// balances along the top, the Tools / Finish / tool / water column down the right.
constexpr float TopPanel = 140, RightColumn = 190, Edge = 16;
}  // namespace

Insets SessionPanels(int width, int height) {
  const float w = static_cast<float>(std::max(1, width)), h = static_cast<float>(std::max(1, height));
  const float scale = std::sqrt(w / 1280.0f * h / 720.0f);
  return {Edge * scale / w, TopPanel * scale / h, RightColumn * scale / w, Edge * scale / h};
}

Pose Fit(glm::vec3 centre, glm::vec2 size, float aspect, float fovY, float pitchDegrees, Insets insets,
         float margin) {
  aspect = std::max(aspect, 0.05f);
  // The long side runs along the screen's long side: on a wide screen the camera looks
  // across the rug's length, on a tall one along it.
  const bool lengthAcross = (aspect >= 1) == (size.y >= size.x);
  const glm::vec3 heading = lengthAcross ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
  const float pitch = glm::radians(std::clamp(pitchDegrees, 10.0f, 89.0f));
  const glm::vec3 forward = glm::normalize(heading * std::cos(pitch) - glm::vec3(0, std::sin(pitch), 0));
  // Left-handed, as the engine's views: right is up x forward.
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
  const glm::vec3 up = glm::cross(forward, right);
  const float tanY = std::tan(glm::radians(std::clamp(fovY, 5.0f, 170.0f)) / 2), tanX = tanY * aspect;

  // The free part of the view in normalised device units (y up), less the margin.
  const float fx0 = -1 + 2 * insets.Left, fx1 = 1 - 2 * insets.Right;
  const float fy0 = -1 + 2 * insets.Bottom, fy1 = 1 - 2 * insets.Top;
  const float fcx = (fx0 + fx1) / 2, fcy = (fy0 + fy1) / 2;
  const float keep = std::clamp(1 - 2 * margin, 0.1f, 1.0f);
  const float fw = std::max(0.05f, (fx1 - fx0) * keep), fh = std::max(0.05f, (fy1 - fy0) * keep);

  const glm::vec3 corners[4] = {centre + glm::vec3(-size.x / 2, 0, -size.y / 2),
                                centre + glm::vec3(size.x / 2, 0, -size.y / 2),
                                centre + glm::vec3(-size.x / 2, 0, size.y / 2),
                                centre + glm::vec3(size.x / 2, 0, size.y / 2)};
  float distance = std::max({size.x, size.y, 0.5f}) * 2;
  float ox = 0, oy = 0;
  glm::vec3 position{0};
  // Size on screen goes as one over the distance and the shift is nearly linear, so a few
  // rounds of scaling the distance and moving sideways settle it.
  for (int round = 0; round < 40; ++round) {
    position = centre - forward * distance + right * ox + up * oy;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    bool behind = false;
    for (const glm::vec3& c : corners) {
      const glm::vec3 v = c - position;
      const float z = glm::dot(v, forward);
      if (z <= 0.05f) behind = true;
      const float x = glm::dot(v, right) / (std::max(z, 0.05f) * tanX), y = glm::dot(v, up) / (std::max(z, 0.05f) * tanY);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (behind) {
      distance *= 1.5f;
      continue;
    }
    ox += ((x0 + x1) / 2 - fcx) * distance * tanX;
    oy += ((y0 + y1) / 2 - fcy) * distance * tanY;
    distance *= std::max((x1 - x0) / fw, (y1 - y0) / fh);
  }
  position = centre - forward * distance + right * ox + up * oy;
  return {position, position + forward * distance};
}

}  // namespace RugFrame

void RugFraming::LateUpdate() {
  if (rw::Screen::Width() == FramedW_ && rw::Screen::Height() == FramedH_) return;
  if (auto* anim = Object().GetComponent<rw::Animator>(); anim && anim->Enabled() && !anim->IsStateFinished()) return;
  Apply();
}

void RugFraming::Apply() {
  const int w = std::max(1, rw::Screen::Width()), h = std::max(1, rw::Screen::Height());
  FramedW_ = rw::Screen::Width();
  FramedH_ = rw::Screen::Height();
  auto* view = Object().GetComponent<rw::VirtualCamera>();
  const float fov = view ? view->FieldOfView : 50;
  const RugFrame::Pose pose = RugFrame::Fit(Centre, Size, static_cast<float>(w) / static_cast<float>(h), fov, Pitch,
                                            RugFrame::SessionPanels(w, h), Margin);
  Object().GetTransform().SetPosition(pose.Position);
  if (Target) Target->GetTransform().SetPosition(pose.Target);
  Object().GetTransform().LookAt(pose.Target);
}
