/*
 * Turns a downward drag into a painted stroke. BeginStroke records the start, HandleSwipe measures
 * from it, switches the painter on past the first threshold and starts spawnflow past the second.
 * Spawnflow or ResetTool then switches the painter off. `spawned` keeps a press to one routine,
 * and `spawn` is the signal by which a reset releases a waiting one.
 */
#include "game/tools/Squeegee.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/paint/TouchPainter.h"
#include "engine/physics/Ray.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"

void Squeegee::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(Particle1);
  map.Remap(_qxPaintDecal);
}

glm::vec2 Squeegee::PointerUp() {
  const glm::vec2 p = rw::Input::MousePosition();
  return {p.x, static_cast<float>(rw::Screen::Height()) - p.y};
}

void Squeegee::SetPainterMask(rw::LayerMask mask) {
  if (_qxPaintDecal) _qxPaintDecal->RayMask = mask;
}

rw::LayerMask Squeegee::PainterMask() const { return _qxPaintDecal ? _qxPaintDecal->RayMask : 0; }

void Squeegee::Awake() {
  SetPainterMask(DisabledLayer);
  if (CarpetHandler::instance) SetDecalMask(CarpetHandler::instance->GetEffectLayers());
  SetSoundValue();
}

void Squeegee::OnEnable() {
  if (GameManager::instance) GameManager::instance->TurnOnCollider();
}

void Squeegee::BeginStroke() {
  spawned = false;
  // A reset with no routine waiting leaves this true; kept, it would end the new stroke's wait at
  // once.
  spawn = false;
  isHovering = false;
  if (Particle1) Particle1->SetActive(true);
  initialPosition = PointerUp();
  isSwiping = true;
}

bool Squeegee::FollowSurface() {
  rw::RaycastHit hit;
  if (!PointerRay(hit)) return false;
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
  return true;
}

void Squeegee::DetectDownwardMovement() {
  const glm::vec2 p = PointerUp();
  // Measured from call to call: a y falling from 700 to 694 is 6, above the threshold of 5, and
  // sounds; a slower fall to 696 does not.
  if (lastMousePosition.y - p.y > movementThreshold) PlaySound();
  lastMousePosition = p;
}

void Squeegee::PlaySound() {
  if (!SoundSource || Clip.empty()) return;
  if (SoundSource->IsPlaying() && SoundSource->Clip == Clip[0]) return;
  SoundSource->Stop();
  SoundSource->Clip = Clip[0];
  SoundSource->Play();
}

void Squeegee::HandleSwipe() {
  if (!isSwiping) return;
  timer += rw::Time::DeltaTime();
  if (timer > 1) {
    // The restart makes this call's distance 0, which spawnflow also accepts as the end of a
    // stroke.
    initialPosition = PointerUp();
    timer = 0;
  }
  swipeDistance = initialPosition.y - PointerUp().y;
  // Falling back below the threshold does not switch the painter off; that takes the stroke's end
  // or a reset.
  if (swipeDistance > swipeThreshold1) SetPainterMask(EnabledLayer);
  if (swipeDistance > swipeThreshold2 && !spawned) {
    spawned = true;
    StartRoutine(spawnflow());
  }
}

rw::Routine Squeegee::spawnflow() {
  co_await rw::WaitUntil([this] { return spawn || swipeDistance <= 0; });
  spawn = false;
  SetPainterMask(DisabledLayer);
  isSwiping = false;
}

void Squeegee::ResetTool() {
  if (SoundSource) SoundSource->Stop();
  SetPainterMask(DisabledLayer);
  spawn = true;
  SetModelCollider(false);
  isSwiping = false;
  if (Particle1) Particle1->SetActive(false);
}
