#include "game/tools/PowerJetTool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Ray.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/tools/ToolSound.h"
#include "game/tools/WaterTank.h"

namespace {
void Fade(bool on, float power) {
  if (CarpetHandler::instance) CarpetHandler::instance->DirtFadeEffect(on, power);
}
}  // namespace

void PowerJetTool::RemapReferences(const rw::CloneMap& map) {
  HoverTool::RemapReferences(map);
  map.Remap(WaterParticle);
  map.Remap(WaterGrow);
}

void PowerJetTool::Awake() {
  if (CarpetHandler::instance) SetDecalMask(CarpetHandler::instance->GetEffectLayers());
  SetModelCollider(false);
  SetSoundValue();
}

void PowerJetTool::Update() {
  if (WaterTank::StaysStopped(stopWorking)) return;
  HoverTool::Update();
}

void PowerJetTool::Press() {
  UsingTool = true;
  PlaySoundWithSequence();
  isHovering = false;
  // The lance's start is heard from its beginning on every press, even mid-stop sound.
  if (SoundSource) SoundSource->Play();
  if (Splash) Splash->SetActive(true);
  if (WaterParticle) WaterParticle->SetActive(true);
  SetModelCollider(true);
  targetPosition = ModelPosition();
}

void PowerJetTool::Hold() {
  if (!WaterTank::Draw(timer, rw::Time::DeltaTime(), false)) {
    ResetWater();
    if (WaterGrow) WaterGrow->SetActive(false);
    stopWorking = true;
  }
  rw::RaycastHit hit;
  if (!PointerRay(hit)) return;
  if (LookAtParticle && WaterParticle) WaterParticle->GetTransform().LookAt(hit.Point);
  targetPosition = hit.Point + ModelHeight;
  SmoothToward(targetPosition);
  if (Splash) Splash->GetTransform().SetPosition(hit.Point);
  // A lance that has just run dry sprays nothing: turning the rug's fade back on here
  // would let the dirt keep dissolving with no water.
  if (stopWorking) return;
  const std::string tag = hit.Object ? hit.Object->Tag() : std::string();
  if (tag == "Dirt") {
    GameHandler* player = GameHandler::instance.Get();
    const CarpetToolLayerHandlers* rug = player ? player->CurrentRugs.Get() : nullptr;
    const size_t used = CarpetHandler::instance ? CarpetHandler::instance->TotalToolUsedInSession.size() : 0;
    const size_t required = rug ? rug->ALLToolRequiredToCleanCarpet.size() : 0;
    // Late in the job the jet also rinses the floor around the rug.
    const bool late = static_cast<float>(used) >= 0.6f * static_cast<float>(required);
    SetDecalLayer("Default", late);
    SetDecalLayer("Client", late);
    Fade(true, 0.5f);
  } else if (tag == "Floor") {
    Fade(false, 0.5f);
    SetDecalLayer("Default", true);
    SetDecalLayer("Client", true);
  }
}

void PowerJetTool::Release() {
  ResetWater();
  isHovering = true;
}

void PowerJetTool::ResetWater() {
  SetModelCollider(false);
  ToolSound::PlayStop(SoundSource.Get(), Clip);
  UsingTool = false;
  if (WaterParticle) WaterParticle->SetActive(false);
  Fade(false, 0.2f);
  if (Splash) Splash->SetActive(false);
  // isPlayingSecondClip stays: the next press clears it.
}

void PowerJetTool::PlaySoundWithSequence() {
  if (!SoundSource) return;
  ToolSound::PlayStart(SoundSource.Get(), Clip, isPlayingSecondClip);
  StartRoutine(PlayNextClipWhenDone(1, true));
}

rw::Routine PowerJetTool::PlayNextClipWhenDone(int ClipNo, bool loop) {
  return ToolSound::NextClipWhenDone(SoundSource.Get(), &Clip, ClipNo, loop, &UsingTool, &isPlayingSecondClip);
}
