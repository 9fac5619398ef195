#pragma once
// Base of everything the interface draws (images, text labels). `color` tints it;
// `raycastTarget` false lets pointer hits fall through to what is behind. Buttons and
// other controls tint their target graphic through Tint without touching `color`.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"

namespace rw {

class Texture;

class Graphic : public Component {
 public:
  glm::vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;

  glm::vec4 Tint{1, 1, 1, 1};  // set by the control that owns this graphic
  // The texture the triangles sample; the interface atlas unless a picture of its own.
  virtual Texture* MainTexture() const;
  // Appends this graphic's triangles for the rectangle `r` (window pixels); `scale` is
  // the canvas scale (canvas units to pixels).
  virtual void Populate(UIGeometry& out, const UIRect& r, float scale) = 0;
  glm::vec4 DrawColor() const { return color * Tint; }
};

}  // namespace rw
