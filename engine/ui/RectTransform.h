#pragma once
// The rectangle of an interface element, placed against its parent's rectangle.
// Coordinates run from the top left, x right and y down, in canvas units (the canvas's
// reference resolution, 1280x720 by default; the canvas scales them to the window).
//
//   AnchorMin / AnchorMax  fractions of the parent rectangle (0,0 top left; 1,1 bottom
//                          right); equal anchors pin a point, different ones stretch
//   Pivot                  the point of this rectangle that AnchoredPosition places
//   AnchoredPosition       offset of the pivot from the anchors' reference point
//   SizeDelta              size, plus how much larger than the anchors' span when stretched
//
// Mind the direction when porting layouts written with y up: scrolling a list's content
// up by 440 units is AnchoredPosition.y = -440 here.
//
// The object's LocalPosition (x, y) adds to AnchoredPosition and its LocalScale (x, y)
// scales the rectangle about its pivot, so tweens of transforms move interface too.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace rw {

struct UIRect {
  float X = 0, Y = 0, W = 0, H = 0;
  bool Contains(glm::vec2 p) const { return p.x >= X && p.y >= Y && p.x < X + W && p.y < Y + H; }
  glm::vec2 Center() const { return {X + W / 2, Y + H / 2}; }
};

class RectTransform : public Component {
  RW_COMPONENT(RectTransform)
  glm::vec2 AnchorMin{0.5f, 0.5f};
  glm::vec2 AnchorMax{0.5f, 0.5f};
  glm::vec2 Pivot{0.5f, 0.5f};
  glm::vec2 AnchoredPosition{0, 0};
  glm::vec2 SizeDelta{100, 100};

  // Stretch over the whole parent.
  void Fill() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SizeDelta = {0, 0};
    AnchoredPosition = {0, 0};
  }
  // Pin to one point of the parent (0..1 each way) with a size; the pivot follows.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    AnchorMin = AnchorMax = Pivot = anchor;
    AnchoredPosition = position;
    SizeDelta = size;
  }

  // Where the element was last laid out, in window pixels (top left origin).
  const UIRect& ScreenRect() const { return Screen_; }
  // Its size in canvas units.
  glm::vec2 Size() const;
  // Where its pivot is on screen (window pixels), and moving it there, for things that
  // fly from one element to another (coins to the balance).
  glm::vec2 ScreenPosition() const;
  void SetScreenPosition(glm::vec2 pixels);
  float CanvasScale() const { return Scale_; }

  // The layout pass's arithmetic; `parent` and the result are window pixels.
  UIRect Compute(const UIRect& parent, float scale) const;
  void SetLaidOut(const UIRect& r, float scale) {
    Screen_ = r;
    Scale_ = scale;
  }

 private:
  UIRect Screen_;
  float Scale_ = 1;
};

}  // namespace rw
