#pragma once
// The player's level (shown as reputation) and the experience toward the next one.
// Experience comes from the end of every session; surplus experience turns into levels,
// several at once for a large gain. Saved as "Level" and "XPPoints" on quit and focus loss,
// and flushed at once with the rest of the progress when a gain raises the level.
//
// It must sit on an object that survives scene loads (it does not mark its own); a copy
// made when that object's scene loads again destroys itself.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class LevelControll : public rw::Component {
  RW_COMPONENT(LevelControll)

  inline static rw::Handle<LevelControll> instance;

  int32_t Level = 0;
  int32_t baseEXP = 100;
  float multiplier = 1.1f;
  // Rows of level-up rewards shown by the profile; it does not cap Level.
  int32_t maxLevel = 30;
  float XPPoints = 0.0f;

  void Awake() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focused) override;

  // Experience needed to leave `level`: floor(multiplier^(level-1) * baseEXP), in single
  // precision (level 28 needs 1311 with the defaults; a double computation gives 1310).
  // Saturates at the largest 32-bit integer instead of overflowing.
  int32_t CalculateEXPRequired(int32_t level) const;
  void AddPowerPoints(float GainedPP);
  void LevelCheck();
  // The first level whose requirement the curve cannot count (it saturates, or falls to 0):
  // levelling stops there.
  int32_t LastCountedLevel() const;
  void SaveGameValues();
};
