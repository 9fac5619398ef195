#pragma once
// A frame around the element a tutorial card talks about, with an arrow pointing at it.
// The element is named by its path ("MainCanvas/LowerBar/BottomButton2", or a scene object
// such as "ToolWall/WallTool3") and found again every frame, so the frame follows it at any
// window size and interface scale, and through the lists' and panels' own movements. While
// the element is not on screen the frame and arrow hide; they never catch a tap, so the
// element under them stays usable.
//
// The frame is this element (its children draw the edges); `Arrow` is placed above the
// frame pointing down when there is room, else below it pointing up.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Image;
class RectTransform;
}  // namespace rw

class TutorialCardFrame : public rw::Component {
  RW_COMPONENT(TutorialCardFrame)

 public:
  std::string Target;
  // Canvas units between the element and the frame.
  float Padding = 10;
  rw::Handle<rw::SceneObject> Frame;
  rw::Handle<rw::Image> Arrow;
  std::string ArrowDown, ArrowUp;
  float ArrowSize = 56;

  void LateUpdate() override;
  void RemapReferences(const rw::CloneMap& map) override;

  // Whether the element was found on screen at the last frame, and where the frame was
  // put (window pixels, from the last layout).
  bool Found() const { return Found_; }
  // Whether the frame, as last laid out, goes round the element with its padding and no
  // more (a check for scripts at any window size and interface scale).
  bool FramesTarget() const;

 private:
  bool Found_ = false;
};
