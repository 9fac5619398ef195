#pragma once
// The camera preferences that live for the whole run: the sensitivity (stored as
// "CameraSenstivity", default 100) and whether camera movement is on ("CameraMovementEnabled",
// 1 on, default 1). The second settings panel shows and changes them. No camera reads them
// yet: the shop and session cameras take their speeds from their own fields.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SettingsManager : public rw::Component {
  RW_COMPONENT(SettingsManager)

  inline static rw::Handle<SettingsManager> instance;

  float CameraSenstivity = 100;
  bool CameraMovementEnabled = true;

  void Awake() override;
  void Start() override;

  void LoadSettings();
  void SetCameraSentivity(float value);
  void SetCameraMovement(bool chk);
};
