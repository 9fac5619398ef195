/*
 * Reads the two camera preferences from their save keys at start, and writes each later change to
 * both the field and its key.
 */
#include "game/settings/SettingsManager.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/player/SaveKeys.h"

namespace Keys = SaveKeys;

void SettingsManager::Awake() { rw::KeepFirstInstance(instance, this, true); }

void SettingsManager::Start() {
  if (instance.Get() == this) LoadSettings();
}

void SettingsManager::LoadSettings() {
  const float stored = Keys::CameraSenstivity.Read();
  // A stored NaN or infinity is replaced by the default in memory only; the key keeps it until the
  // next accepted set.
  CameraSenstivity = std::isfinite(stored) ? stored : Keys::CameraSenstivity.Default;
  CameraMovementEnabled = Keys::CameraMovementEnabled.Read() == 1;
}

void SettingsManager::SetCameraSentivity(float value) {
  if (!std::isfinite(value)) return;
  CameraSenstivity = value;
  Keys::CameraSenstivity.Write(value);
}

void SettingsManager::SetCameraMovement(bool chk) {
  CameraMovementEnabled = chk;
  Keys::CameraMovementEnabled.Write(chk ? 1 : 0);
}
