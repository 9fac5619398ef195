#include "game/session/end/EndPicture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAtlas.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"
#include "game/tools/ATool.h"

namespace {
void SetShown(const rw::Handle<rw::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void EndPicture::RemapReferences(const rw::CloneMap& map) {
  map.Remap(displayImage);
  map.Remap(DirtydisplayImage);
  map.Remap(CanvasMain);
  map.Remap(EndGamePlanel);
  map.Remap(BeforeCamera);
}

void EndPicture::Start() {
  Invoke("TakeBeforePicture", BeforePictureAt, [this] { TakeBeforePicture(); });
}

void EndPicture::TakeBeforePicture() {
  if (CarpetHandler::instance) DirtySprite_ = CarpetHandler::instance->DirtyCarpetImage;
  if (!rw::Renderer::IsReady() || !BeforeCamera) return;
  // A tool already in hand would stand in the picture; the rug under it is what matters,
  // so the picture is taken anyway.
  if (GameManager::instance && GameManager::instance->CurrentTool)
    rw::Log::Info("session: the before picture shows the tool already in use");
  Before_ = rw::Renderer::RenderToTexture(*BeforeCamera, rw::Screen::Width(), rw::Screen::Height());
  if (!Before_) rw::Log::Warning("session: the before picture could not be drawn; the end panel shows the rug's own");
}

rw::Routine EndPicture::CaptureAndDisplayScreenshot() {
  // The camera may still be on its way to the end view; the after picture must show the
  // same pose as the before picture, or the wipe would show the rug jumping.
  if (rw::Camera* main = rw::Camera::Main())
    if (auto* rig = main->Object().GetComponent<rw::CameraRig>()) rig->Snap();
  // An end before the rug has landed keeps the plain cover; no picture is taken later.
  CancelInvoke("TakeBeforePicture");
  SetShown(CanvasMain, false);
  co_await rw::WaitEndOfFrame();
  After_ = rw::Renderer::IsReady() ? rw::Renderer::CaptureFrameToTexture() : nullptr;
  if (!After_) rw::Log::Warning("session: no frame to capture; the end panel shows no after picture");
  if (displayImage) {
    displayImage->texture = After_;
    displayImage->sprite = nullptr;
  }
  if (DirtydisplayImage) {
    DirtydisplayImage->fillAmount = 1;
    if (Before_) {
      DirtydisplayImage->texture = Before_;
    } else if (!DirtySprite_.empty() && rw::UIAtlas::Get().FindSprite(DirtySprite_)) {
      DirtydisplayImage->SetSprite(DirtySprite_);
    } else {
      rw::Log::Warning("session: no picture of the dirty rug ('{}'); the wipe runs over a plain cover", DirtySprite_);
    }
  }
  SetShown(CanvasMain, true);
  SetShown(EndGamePlanel, true);
  StartRoutine(DecreaseFillGradually());
}

rw::Routine EndPicture::DecreaseFillGradually() {
  WipeStage = "waiting";
  co_await rw::WaitSeconds(WipeDelay);
  WipeStage = "wiping";
  auto step = [this] {
    if (!DirtydisplayImage) return 0.0f;
    DirtydisplayImage->fillAmount = std::max(0.0f, DirtydisplayImage->fillAmount - WipeRate * rw::Time::DeltaTime());
    return DirtydisplayImage->fillAmount;
  };
  while (DirtydisplayImage && DirtydisplayImage->fillAmount > 0) {
    const float fill = step();
    if (fill >= PauseLow && fill <= PauseHigh) {
      DirtydisplayImage->fillAmount = PauseFill;
      WipePaused = true;
      WipeStage = "paused";
      co_await rw::WaitSeconds(PauseSeconds);
      break;
    }
    co_await rw::WaitNextFrame();
  }
  // Runs until the scene is left; at 0 it only keeps the picture empty.
  WipeStage = "running out";
  for (;;) {
    step();
    co_await rw::WaitNextFrame();
  }
}
