/*
 * Runs the pipe from press to release. Update first passes three gates (an open panel, a dry tank,
 * the pointer over the interface), and any of them ends the frame before input is read. A press
 * starts effects and sound; a held frame draws water, moves the model and rinses what the ray
 * hits. Release, running dry and disabling all go through ResetWater, which undoes the press and
 * stops the rug's fade.
 */
#include "game/tools/Water.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/player/GameHandler.h"
#include "game/session/SessionSeams.h"
#include "game/tools/ToolSound.h"
#include "game/tools/WaterStream.h"
#include "game/tools/WaterTank.h"

namespace {
bool Tutorial() { return GameHandler::instance && GameHandler::instance->Tutorial; }
// Late in the job (this share of the rug's required kinds recorded) the stream also
// rinses the floor around the rug; the rug's fade under it.
constexpr float LateShare = 0.75f;
constexpr float FadePower = 0.2f;
}  // namespace

void Water::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(WaterParticle);
  map.Remap(WaterGrow);
}

void Water::Awake() { WaterStream::Wake(*this); }

void Water::Update() {
  if (SessionSeams::IsHintOrSettingsPanelOpen()) return;
  GameHandler* player = GameHandler::instance.Get();
  // Placed after the panel check, so the message about an empty tank is not requested while a
  // panel is open.
  if (WaterTank::StaysStopped(stopWorking)) return;
  if (player && player->IsPointerOverUI()) return;
  const float dt = rw::Time::DeltaTime();

  if (rw::Input::GetMouseButtonDown(0)) {
    UsingTool = true;
    PlaySoundWithSequence();
    if (Splash) Splash->SetActive(true);
    if (WaterParticle) WaterParticle->SetActive(true);
    SetModelCollider(true);
    targetPosition = ModelPosition();
  }
  if (rw::Input::GetMouseButton(0)) {
    // `timer` lasts from press to press, so outside the tutorial two holds of 0.5 s together cost
    // one deduction of 0.2.
    if (WaterStream::RunsDry(timer, dt, Tutorial(), stopWorking, WaterGrow.Get())) ResetWater();
    rw::RaycastHit hit;
    if (PointerRay(hit)) {
      if (LookAtParticle && WaterParticle) WaterParticle->GetTransform().LookAt(hit.Point);
      targetPosition = hit.Point + glm::vec3(0, 1, 0);
      MoveStraightToward(targetPosition);
      if (Splash) Splash->GetTransform().SetPosition(hit.Point);
      // A pipe that has just run dry sprays nothing: turning the rug's fade back on here
      // would let the dirt keep dissolving with no water.
      const std::string tag = stopWorking || !hit.Object ? std::string() : hit.Object->Tag();
      WaterStream::Rinse(*this, tag, LateShare, FadePower);
    }
  }
  if (rw::Input::GetMouseButtonUp(0)) {
    UsingTool = false;
    ResetWater();
    targetPosition = ModelPosition() + glm::vec3(0, releaseOffset, 0);
    MoveStraightToward(targetPosition);
  }
}

void Water::MoveStraightToward(const glm::vec3& target) {
  const glm::vec3 p = ModelPosition();
  const glm::vec3 d = target - p;
  const float len = glm::length(d);
  const float step = moveSpeed * rw::Time::DeltaTime();
  // At speed 5 and 0.02 s a step is 0.1: a target 0.5 away gets a fifth of the way, one within 0.1
  // is reached exactly, with no overshoot and no division by a zero length.
  SetModelPosition(len <= step || len == 0 ? target : p + d * (step / len));
}

void Water::ResetWater() {
  SetModelCollider(false);
  ToolSound::PlayStop(SoundSource.Get(), Clip);
  // A routine still waiting for the start sound tests this flag when it wakes; left true, it would
  // start the loop after the stop sound.
  UsingTool = false;
  if (WaterParticle) WaterParticle->SetActive(false);
  WaterStream::Fade(false, FadePower);
  if (Splash) Splash->SetActive(false);
  isPlayingSecondClip = false;
}

void Water::PlaySoundWithSequence() {
  if (!SoundSource) return;
  ToolSound::PlayStart(SoundSource.Get(), Clip, isPlayingSecondClip);
  StartRoutine(PlayNextClipWhenDone(1, true));
}

rw::Routine Water::PlayNextClipWhenDone(int ClipNo, bool loop) {
  return ToolSound::NextClipWhenDone(SoundSource.Get(), &Clip, ClipNo, loop, &UsingTool, &isPlayingSecondClip);
}
