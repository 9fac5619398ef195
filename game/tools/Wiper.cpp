#include "game/tools/Wiper.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/TouchPainter.h"
#include "engine/physics/Ray.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"

void Wiper::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(Particle1);
  map.Remap(_qxPaintDecal);
  map.Remap(_waterGrowtDecal);
}

glm::vec2 Wiper::PointerUp() {
  const glm::vec2 p = rw::Input::MousePosition();
  return {p.x, static_cast<float>(rw::Screen::Height()) - p.y};
}

void Wiper::SetPainterMask(rw::LayerMask mask) {
  if (_qxPaintDecal) _qxPaintDecal->RayMask = mask;
}

void Wiper::Awake() {
  SetPainterMask(DisabledLayer);
  if (CarpetHandler::instance) {
    SetDecalMask(CarpetHandler::instance->GetEffectLayers());
    if (_waterGrowtDecal) _waterGrowtDecal->layers = CarpetHandler::instance->GetEffectLayers();
  }
  SetSoundValue();
}

void Wiper::OnEnable() {
  if (GameManager::instance) GameManager::instance->TurnOnCollider();
}

void Wiper::Update() {
  const bool guarded = GameHandler::instance && GameHandler::instance->IsPointerOverUI();
  const float dt = rw::Time::DeltaTime();
  if (!guarded) {
    if (rw::Input::GetMouseButtonDown(0)) {
      spawned = false;
      spawn = false;
      isHovering = false;
      if (Particle1) Particle1->SetActive(true);
      initialPosition = PointerUp();
      isSwiping = true;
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
    p.y += (hoverHeight - p.y) * std::min(1.0f, dt * moveSpeed);
    t.SetPosition(p);
  }
  SetPainterMask(EnabledLayer);
  HandleSwipe();
}

void Wiper::HandleRaycastAndPosition() {
  rw::RaycastHit hit;
  if (!PointerRay(hit)) return;
  const std::string tag = hit.Object ? hit.Object->Tag() : std::string();
  if (tag == "Dirt") {
    SetModelCollider(true);
    SetDecalLayer("Default", false);
    SetDecalLayer("Client", false);
  } else if (tag == "Floor") {
    SetDecalLayer("Default", true);
    SetDecalLayer("Client", true);
    SetModelCollider(false);
  }
  targetPosition = hit.Point + ModelHeight;
  rw::Transform& t = GetTransform();
  const glm::vec3 p = t.Position();
  t.SetPosition(p + (targetPosition - p) * std::min(1.0f, rw::Time::DeltaTime() * moveSpeed));
}

void Wiper::DetectDownwardMovement() {
  const glm::vec2 p = PointerUp();
  if (lastMousePosition.y - p.y > movementThreshold) PlaySound();
  lastMousePosition = p;
}

void Wiper::PlaySound() {
  if (!SoundSource || Clip.empty()) return;
  if (SoundSource->IsPlaying() && SoundSource->Clip == Clip[0]) return;
  SoundSource->Stop();
  SoundSource->Clip = Clip[0];
  SoundSource->Play();
}

void Wiper::HandleSwipe() {
  if (!isSwiping) return;
  timer += rw::Time::DeltaTime();
  if (timer > 1) {
    initialPosition = PointerUp();
    timer = 0;
  }
  swipeDistance = initialPosition.y - PointerUp().y;
  if (swipeDistance > swipeThreshold1) SetPainterMask(EnabledLayer);
  if (swipeDistance > swipeThreshold2 && !spawned) {
    spawned = true;
    StartRoutine(spawnflow());
  }
}

rw::Routine Wiper::spawnflow() {
  co_await rw::WaitUntil([this] { return spawn || swipeDistance <= 0; });
  spawn = false;
  SetPainterMask(DisabledLayer);
  isSwiping = false;
}

void Wiper::ResetTool() {
  if (SoundSource) SoundSource->Stop();
  SetPainterMask(DisabledLayer);
  spawn = true;
  SetModelCollider(false);
  isSwiping = false;
  if (Particle1) Particle1->SetActive(false);
}
