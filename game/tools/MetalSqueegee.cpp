/*
 * Runs the squeegee's whole frame itself, in a fixed order: stroke start, follow, painter mask,
 * release, rest, swipe. Held frames ease toward targetPosition and resting frames toward
 * hoverPosition, both through SmoothToward.
 */
#include "game/tools/MetalSqueegee.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/player/GameHandler.h"

void MetalSqueegee::Addlayer(const std::string& LayerName) { SetDecalLayer(LayerName.c_str(), false); }

void MetalSqueegee::SmoothToward(const glm::vec3& target) {
  SetModelPosition(rw::Mathf::SmoothDamp(ModelPosition(), target, velocity, smoothTime, rw::Time::DeltaTime()));
}

void MetalSqueegee::Update() {
  // A pointer over the interface holds back press, follow and release; the mask, rest and swipe
  // steps still run.
  const bool guarded = GameHandler::instance && GameHandler::instance->IsPointerOverUI();
  if (!guarded && rw::Input::GetMouseButtonDown(0)) {
    BeginStroke();
    if (SoundSource) SoundSource->Play();
  }
  if (!guarded && rw::Input::GetMouseButton(0)) {
    FollowSurface();
    SmoothToward(targetPosition);
    DetectDownwardMovement();
  }
  SetPainterMask(EnabledLayer);
  if (!guarded && rw::Input::GetMouseButtonUp(0)) {
    ResetTool();
    isHovering = true;
  }
  if (isHovering) {
    const glm::vec3 p = ModelPosition();
    hoverPosition = {p.x, hoverHeight, p.z};
    SmoothToward(hoverPosition);
  }
  // Comes after the release step, so in that frame it works on the state the reset left.
  HandleSwipe();
}
