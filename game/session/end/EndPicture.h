#pragma once
// The before/after picture of the end panel. Once the rug has landed, a camera posed like
// the end view photographs the dirty rug offscreen (the "before"); at the end of the
// session the screen itself is captured with the session's interface hidden (the
// "after"). The end panel shows the after picture with the before picture over it, and
// the before picture is wiped away: a wait of 1.5 s, then 0.35 of its width a second,
// with a pause of 1 s the first time the wipe lands in [0.49, 0.50]. A frame long enough
// to step over that window skips the pause.
//
// Without a renderer (tests, a machine without GL) there is nothing to capture: the panel
// opens with plain pictures and the wipe runs the same, with one warning in the log.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Camera;
class Image;
class Texture;
}  // namespace rw

class EndPicture : public rw::Component {
  RW_COMPONENT(EndPicture)

  static constexpr float WipeDelay = 1.5f;
  static constexpr float WipeRate = 0.35f;  // fill per second
  static constexpr float PauseLow = 0.49f, PauseHigh = 0.50f, PauseFill = 0.48f;
  static constexpr float PauseSeconds = 1.0f;

  rw::Handle<rw::Image> displayImage;       // the cleaned rug (after)
  rw::Handle<rw::Image> DirtydisplayImage;  // the dirty rug (before), wiped away
  rw::Handle<rw::SceneObject> CanvasMain;   // hidden while the screen is captured
  rw::Handle<rw::SceneObject> EndGamePlanel;
  // Posed like the end view; its object stays inactive so it never becomes the main camera.
  rw::Handle<rw::Camera> BeforeCamera;
  // Seconds after the session starts: the rug has landed (4.3 s) and no tool is out yet.
  float BeforePictureAt = 4.6f;

  // What the wipe is doing, for the dump: "", "waiting", "wiping", "paused", "running out".
  std::string WipeStage;
  bool WipePaused = false;  // the pause happened

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void TakeBeforePicture();
  bool HasBeforePicture() const { return Before_ != nullptr; }
  bool HasAfterPicture() const { return After_ != nullptr; }
  rw::Routine CaptureAndDisplayScreenshot();
  rw::Routine DecreaseFillGradually();

 private:
  std::shared_ptr<rw::Texture> Before_, After_;
  std::string DirtySprite_;
};
