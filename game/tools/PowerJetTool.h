#pragma once
// The jet spray: a pressure lance that follows the finger smoothly and hovers at 2 m when
// let go. It rinses what the rug allows, softens the dirt under it, and drinks from the
// tank like the water pipe (0.2 for every full second held, also in the tutorial). Unlike
// the pipe it keeps working while the hint or settings panel is open, and late in a job
// (60 % of the required kinds recorded) it rinses the floor around the rug as well.

#include "game/tools/HoverTool.h"

class PowerJetTool : public HoverTool {
  RW_COMPONENT(PowerJetTool)

  rw::Handle<rw::SceneObject> WaterParticle;
  bool LookAtParticle = true;
  float moveSpeed = 5;
  bool UsingTool = false;
  bool isPlayingSecondClip = false;
  float timer = 0;
  bool stopWorking = false;
  rw::Handle<rw::SceneObject> WaterGrow;

  PowerJetTool() { hoverHeight = 2; }

  void Awake() override;
  void Update() override;
  void OnDisable() override { ResetWater(); }
  void ResetTool() override { ResetWater(); }
  void RemapReferences(const rw::CloneMap& map) override;

  void ResetWater();
  void PlaySoundWithSequence();
  rw::Routine PlayNextClipWhenDone(int ClipNo, bool loop);

 protected:
  void Press() override;
  void Hold() override;
  void Release() override;
};
