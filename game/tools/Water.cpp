#include "game/tools/Water.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/SessionSeams.h"
#include "game/tools/ToolSound.h"
#include "game/tools/WaterTank.h"

namespace {
bool Tutorial() { return GameHandler::instance && GameHandler::instance->Tutorial; }
void Fade(bool on, float power) {
  if (CarpetHandler::instance) CarpetHandler::instance->DirtFadeEffect(on, power);
}
}  // namespace

void Water::RemapReferences(const rw::CloneMap& map) {
  ATool::RemapReferences(map);
  map.Remap(WaterParticle);
  map.Remap(WaterGrow);
}

void Water::Awake() {
  if (CarpetHandler::instance) SetDecalMask(CarpetHandler::instance->GetEffectLayers());
  SetModelCollider(false);
  SetSoundValue();
}

void Water::Update() {
  if (SessionSeams::IsHintOrSettingsPanelOpen()) return;
  GameHandler* player = GameHandler::instance.Get();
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
    if (!WaterTank::Draw(timer, dt, Tutorial())) {
      ResetWater();
      if (WaterGrow) WaterGrow->SetActive(false);
      stopWorking = true;
    }
    rw::RaycastHit hit;
    if (PointerRay(hit)) {
      if (LookAtParticle && WaterParticle) WaterParticle->GetTransform().LookAt(hit.Point);
      targetPosition = hit.Point + glm::vec3(0, 1, 0);
      MoveStraightToward(targetPosition);
      if (Splash) Splash->GetTransform().SetPosition(hit.Point);
      // A pipe that has just run dry sprays nothing: turning the rug's fade back on here
      // would let the dirt keep dissolving with no water.
      const std::string tag = stopWorking || !hit.Object ? std::string() : hit.Object->Tag();
      if (tag == "Dirt") {
        const CarpetToolLayerHandlers* rug = player ? player->CurrentRugs.Get() : nullptr;
        const size_t used = CarpetHandler::instance ? CarpetHandler::instance->TotalToolUsedInSession.size() : 0;
        const size_t required = rug ? rug->ALLToolRequiredToCleanCarpet.size() : 0;
        // Late in the job the stream also rinses the floor around the rug.
        const bool late = static_cast<float>(used) >= 0.75f * static_cast<float>(required);
        SetDecalLayer("Default", late);
        SetDecalLayer("Client", late);
        Fade(true, 0.2f);
      } else if (tag == "Floor") {
        Fade(false, 0.2f);
        SetDecalLayer("Default", true);
        SetDecalLayer("Client", true);
      }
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
  SetModelPosition(len <= step || len == 0 ? target : p + d * (step / len));
}

void Water::ResetWater() {
  SetModelCollider(false);
  ToolSound::PlayStop(SoundSource.Get(), Clip);
  UsingTool = false;
  if (WaterParticle) WaterParticle->SetActive(false);
  Fade(false, 0.2f);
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
