#include "game/tools/WaterTank.h"

#include <functional>

#include "game/player/GameHandler.h"
#include "game/session/SessionSeams.h"

namespace WaterTank {

bool HasWater() { return GameHandler::instance && GameHandler::instance->AvailableWaterCapacity > 0; }

bool Draw(float& timer, float dt, bool free) {
  timer += dt;
  if (timer < 1) return true;
  if (!HasWater()) return false;
  float& tank = GameHandler::instance->AvailableWaterCapacity;
  if (!free) tank -= PerSecond;
  timer = 0;
  // Subtracting 0.2 five times from 1.0 in floats leaves about 3e-8: counted as water, it
  // would give a sixth second for nothing. What is left below a thousandth of a deduction
  // is rounding, not water.
  if (tank < PerSecond * 1e-3f) tank = 0;
  return true;
}

bool StaysStopped(bool& stopped) {
  if (!stopped) return false;
  if (HasWater()) {
    stopped = false;
    return false;
  }
  if (!SessionSeams::IsMessagePopupOpen() && !SessionSeams::IsToolShopOpen()) SessionSeams::ShowPopup(9);
  return true;
}

}  // namespace WaterTank
