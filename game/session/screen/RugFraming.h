#pragma once
// The rug view's framing: where the camera stands so the rug fills most of the picture at
// any window shape, clear of the session screen's panels (the progress panel along the
// top, the buttons down the right). The camera keeps a fixed downward pitch; its heading
// puts the rug's long side along the screen's long side, and its distance and sideways
// shift fit the rug's corners (plus a margin) into the part of the view the panels leave.
// `RugFraming` on the rug view applies it again when the window changes shape.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace RugFrame {

// Fractions of the view's width (Left, Right) and height (Top, Bottom) the panels cover.
struct Insets {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct Pose {
  glm::vec3 Position{0};
  glm::vec3 Target{0};  // what the camera looks at: its heading and pitch, nothing else
};

// A rug of `size` (x across, z along, metres) lying centred on `centre`, seen with a
// vertical field of view of `fovY` degrees on a view `aspect` wide per unit of height.
// `margin` is the share of the free part left around the rug on its tighter side.
Pose Fit(glm::vec3 centre, glm::vec2 size, float aspect, float fovY, float pitchDegrees, Insets insets,
         float margin);

// The panels of the session screen at a window size, as fractions of it (the interface
// scales from its 1280x720 layout by the geometric mean of the two ratios).
Insets SessionPanels(int width, int height);

}  // namespace RugFrame

// On the rug view: frames the rug again whenever the window changes shape (not while an
// animation moves the view, such as the opening move from the doorway).
class RugFraming : public rw::Component {
  RW_COMPONENT(RugFraming)
  glm::vec3 Centre{0};
  glm::vec2 Size{2, 3};
  float Pitch = 62;
  float Margin = 0.07f;
  rw::Handle<rw::SceneObject> Target;  // the view's look-at point

  void LateUpdate() override;
  // Places the view (and its target) for the window size now.
  void Apply();

 private:
  int FramedW_ = 0, FramedH_ = 0;
};
