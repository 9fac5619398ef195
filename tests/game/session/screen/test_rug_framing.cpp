// The rug view's framing: the rug's corners land inside the part of the view the panels
// leave, and the rug fills most of it, for every rug shape on wide, square and tall windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "game/session/screen/RugFraming.h"

namespace {
struct Shot {
  float X0 = 1e9f, X1 = -1e9f, Y0 = 1e9f, Y1 = -1e9f;  // pixel bounds of the rug's corners
};

// The corners as the engine's cameras see them: a left-handed view, vertical field of view.
Shot Project(const RugFrame::Pose& pose, glm::vec3 centre, glm::vec2 size, int w, int h, float fov) {
  const glm::mat4 view = glm::lookAtLH(pose.Position, pose.Target, glm::vec3(0, 1, 0));
  const glm::mat4 proj =
      glm::perspectiveLH_NO(glm::radians(fov), static_cast<float>(w) / static_cast<float>(h), 0.1f, 100.0f);
  Shot s;
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      const glm::vec4 c = proj * view * glm::vec4(centre + glm::vec3(sx * size.x, 0, sz * size.y), 1);
      EXPECT_GT(c.w, 0) << "a corner behind the camera";
      const float x = (c.x / c.w + 1) / 2 * static_cast<float>(w), y = (1 - c.y / c.w) / 2 * static_cast<float>(h);
      s.X0 = std::min(s.X0, x), s.X1 = std::max(s.X1, x), s.Y0 = std::min(s.Y0, y), s.Y1 = std::max(s.Y1, y);
    }
  return s;
}
}  // namespace

TEST(RugFraming, EveryRugFillsTheFreePartOfTheViewAtAnyShape) {
  const glm::vec2 rugs[] = {{1.0f, 3.2f}, {1.6f, 2.3f}, {2.0f, 2.0f}, {2.4f, 3.4f}, {3.0f, 1.2f}};
  const std::pair<int, int> windows[] = {{640, 360}, {1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}, {720, 1280}};
  const glm::vec3 centre{0.3f, 0, -0.2f};
  for (glm::vec2 rug : rugs)
    for (auto [w, h] : windows) {
      const RugFrame::Insets free = RugFrame::SessionPanels(w, h);
      const RugFrame::Pose pose =
          RugFrame::Fit(centre, rug, static_cast<float>(w) / static_cast<float>(h), 50, 62, free, 0.07f);
      const Shot s = Project(pose, centre, rug, w, h, 50);
      const float fx0 = free.Left * w, fx1 = (1 - free.Right) * w, fy0 = free.Top * h, fy1 = (1 - free.Bottom) * h;
      const std::string at = std::to_string(rug.x) + "x" + std::to_string(rug.y) + " on " + std::to_string(w) + "x" +
                             std::to_string(h);
      // Clear of the panels...
      EXPECT_GE(s.X0, fx0 - 1) << at;
      EXPECT_LE(s.X1, fx1 + 1) << at;
      EXPECT_GE(s.Y0, fy0 - 1) << at;
      EXPECT_LE(s.Y1, fy1 + 1) << at;
      // ...and filling the free part on its tighter side, less the margin.
      const float fill = std::max((s.X1 - s.X0) / (fx1 - fx0), (s.Y1 - s.Y0) / (fy1 - fy0));
      EXPECT_GT(fill, 0.8f) << at;
      // The long side lies along the window's long side.
      const bool wide = w >= h, longAcross = (s.X1 - s.X0) >= (s.Y1 - s.Y0);
      if (std::max(rug.x, rug.y) / std::min(rug.x, rug.y) > 1.3f) {
        EXPECT_EQ(wide, longAcross) << at;
      }
      EXPECT_GT(pose.Position.y, 0.5f) << "the camera looks down on the rug from above, " << at;
    }
}

TEST(RugFraming, ThePanelsScaleWithTheInterface) {
  const RugFrame::Insets base = RugFrame::SessionPanels(1280, 720);
  const RugFrame::Insets small = RugFrame::SessionPanels(640, 360);
  EXPECT_NEAR(base.Top, small.Top, 1e-5f) << "the same shape keeps the same shares";
  EXPECT_NEAR(base.Right, small.Right, 1e-5f);
  EXPECT_NEAR(base.Top, 140.0f / 720.0f, 1e-5f);
  const RugFrame::Insets wide = RugFrame::SessionPanels(2560, 1080);
  EXPECT_LT(wide.Right, base.Right) << "a wider window gives the right column a smaller share";
}
