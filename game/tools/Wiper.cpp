/*
 * Turns a held pointer into a glide: Update() runs press, hold and release in turn, and a release
 * sets isHovering so that the following frames ease the tool to its resting height. While the
 * pointer is over the UI those three steps are skipped, but the easing, the painter mask and the
 * swipe tracking still run.
 */
#include "game/tools/Wiper.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintDecal.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"

void Wiper::RemapReferences(const rw::CloneMap& map) {
  Squeegee::RemapReferences(map);
  map.Remap(_waterGrowtDecal);
}

void Wiper::Awake() {
  Squeegee::Awake();
  if (CarpetHandler::instance && _waterGrowtDecal)
    _waterGrowtDecal->layers = CarpetHandler::instance->GetEffectLayers();
}

void Wiper::Update() {
  const bool guarded = GameHandler::instance && GameHandler::instance->IsPointerOverUI();
  const float dt = rw::Time::DeltaTime();
  if (!guarded) {
    if (rw::Input::GetMouseButtonDown(0)) {
      BeginStroke();
      lastMousePosition = initialPosition;
    }
    if (rw::Input::GetMouseButton(0)) {
      HandleRaycastAndPosition();
      DetectDownwardMovement();
    }
    if (rw::Input::GetMouseButtonUp(0)) {
      ResetTool();
      isHovering = true;
    }
  }
  if (isHovering) {
    rw::Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    // The share is capped at 1 so a long frame lands on hoverHeight instead of passing it: at a
    // moveSpeed of 6, a 0.05 s frame covers 0.3 of the gap, while 0.5 s would ask for 3.
    p.y += (hoverHeight - p.y) * std::min(1.0f, dt * moveSpeed);
    t.SetPosition(p);
  }
  SetPainterMask(EnabledLayer);
  HandleSwipe();
}

void Wiper::HandleRaycastAndPosition() {
  if (!FollowSurface()) return;
  rw::Transform& t = GetTransform();
  const glm::vec3 p = t.Position();
  t.SetPosition(p + (targetPosition - p) * std::min(1.0f, rw::Time::DeltaTime() * moveSpeed));
}
