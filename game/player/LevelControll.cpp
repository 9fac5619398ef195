#include "game/player/LevelControll.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/player/GameHandler.h"
#include "game/player/PlayerDebug.h"
#include "game/player/SaveKeys.h"

void LevelControll::Awake() {
  if (!rw::KeepFirstInstance(instance, this, false)) return;
  XPPoints = SaveKeys::XPPoints.Read();
  if (!std::isfinite(XPPoints)) {
    // An endless amount would run the level up to where the curve saturates.
    rw::Log::Error("level: the saved XPPoints is {}, not a usable number; 0 is kept", XPPoints);
    XPPoints = 0;
  }
  Level = SaveKeys::Level.Read();
  LevelCheck();
  PlayerDebug::Register();
}

int32_t LevelControll::CalculateEXPRequired(int32_t level) const {
  // Kept in float on purpose: the level table players see was made this way.
  float power = std::pow(multiplier, static_cast<float>(level - 1));
  float required = std::floor(power * static_cast<float>(baseEXP));
  if (!(required < 2147483520.0f)) return std::numeric_limits<int32_t>::max();  // also NaN
  return static_cast<int32_t>(required);
}

void LevelControll::AddPowerPoints(float GainedPP) {
  rw::Log::Info("level: gained {} experience", GainedPP);
  if (!std::isfinite(GainedPP)) {
    rw::Log::Error("level: an experience gain of {} is not a finite number; ignored", GainedPP);
    return;
  }
  const int32_t before = Level;
  XPPoints += GainedPP;
  LevelCheck();
  // A new level is progress a crash must not take back.
  if (Level != before && GameHandler::instance) GameHandler::instance->SaveProgressNow();
}

int32_t LevelControll::LastCountedLevel() const {
  constexpr int32_t Search = 100000;  // a flat curve never saturates: levels this high are never reached
  for (int32_t l = 0; l < Search; ++l) {
    const int32_t required = CalculateEXPRequired(l);
    if (required <= 0 || required == std::numeric_limits<int32_t>::max()) return l;
  }
  return Search;
}

void LevelControll::LevelCheck() {
  for (;;) {
    int32_t required = CalculateEXPRequired(Level);
    if (XPPoints < static_cast<float>(required)) return;
    // A requirement of 0 (a set-up with baseEXP 0) or one past the integer range would
    // never let the loop end; stop there instead.
    if (required <= 0 || required == std::numeric_limits<int32_t>::max()) {
      rw::Log::Error("level: level {} needs {} experience; levelling stops here", Level, required);
      return;
    }
    XPPoints -= static_cast<float>(required);
    ++Level;
  }
}

void LevelControll::SaveGameValues() {
  SaveKeys::XPPoints.Write(XPPoints);
  SaveKeys::Level.Write(Level);
}

void LevelControll::OnApplicationQuit() {
  // A pending data deletion keeps the level out of the emptied store too.
  if (instance.Get() != this || (GameHandler::instance && GameHandler::instance->DontSavedata)) return;
  SaveGameValues();
}

void LevelControll::OnApplicationFocus(bool focused) {
  if (!focused) OnApplicationQuit();
}
