#pragma once
// The developer's free camera: the "FreeCamera" key (F10 unless rebound) puts a camera
// position of the highest priority where the main camera is, flown by CameraControllerMain,
// and the same key takes it away again (the rig blends back to the scene's own view).
// It is for looking at a scene from anywhere; nothing of the game depends on it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class FreeCameraKey : public rw::Component {
  RW_COMPONENT(FreeCameraKey)

  static constexpr const char* Action = "FreeCamera";
  static constexpr int Priority = 1000;

  rw::Handle<rw::SceneObject> FreeView;

  void Awake() override;
  void Update() override;
  void Toggle();
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(FreeView); }
};
