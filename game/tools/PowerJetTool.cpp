#include "game/tools/PowerJetTool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Ray.h"
#include "game/tools/ToolSound.h"
#include "game/tools/WaterStream.h"
#include "game/tools/WaterTank.h"

namespace {
// Late in the job (this share of the rug's required kinds recorded) the jet also rinses
// the floor around the rug; the rug's fade under it is stronger than the pipe's, but a
// stopped jet lets the fade go as gently as the pipe.
constexpr float LateShare = 0.6f;
constexpr float FadePower = 0.5f;
constexpr float StopFadePower = 0.2f;
}  // namespace

void PowerJetTool::RemapReferences(const rw::CloneMap& map) {
  HoverTool::RemapReferences(map);
  map.Remap(WaterParticle);
  map.Remap(WaterGrow);
}

void PowerJetTool::Awake() { WaterStream::Wake(*this); }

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
  if (WaterStream::RunsDry(timer, rw::Time::DeltaTime(), false, stopWorking, WaterGrow.Get())) ResetWater();
  rw::RaycastHit hit;
  if (!PointerRay(hit)) return;
  if (LookAtParticle && WaterParticle) WaterParticle->GetTransform().LookAt(hit.Point);
  targetPosition = hit.Point + ModelHeight;
  SmoothToward(targetPosition);
  if (Splash) Splash->GetTransform().SetPosition(hit.Point);
  // A lance that has just run dry sprays nothing: turning the rug's fade back on here
  // would let the dirt keep dissolving with no water.
  if (stopWorking) return;
  WaterStream::Rinse(*this, hit.Object ? hit.Object->Tag() : std::string(), LateShare, FadePower);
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
  WaterStream::Fade(false, StopFadePower);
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
