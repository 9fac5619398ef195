/*
 * Works out tank refills and upgrades on the caller's coins and litres, with Of as the one table
 * of sizes that Upgrade steps through.
 */
#include "game/economy/WaterTankSteps.h"

#include <algorithm>
#include <cmath>

namespace WaterTankSteps {
std::optional<Step> Of(int32_t size) {
  switch (size) {
    case 10: return Step{10, 10000, 100, 0};
    case 100: return Step{100, 100000, 1000, 1};
    case 1000: return Step{1000, 1000000, 2000, 2};
    case 2000: return Step{2000, 0, 0, 3};
    default: return std::nullopt;
  }
}

int32_t LitresToFill(int32_t size, float litres) {
  const auto whole = static_cast<int32_t>(std::trunc(std::max(litres, 0.0f)));
  return std::max(0, size - whole);
}

bool Refill(int32_t& coins, float& litres, int32_t size) {
  const int32_t missing = LitresToFill(size, litres);
  if (missing == 0 || coins <= 0) return false;
  // Widened to 64 bits so that the product can't overflow for a large size.
  const int64_t full = static_cast<int64_t>(missing) * CoinsPerLitre;
  if (coins >= full) {
    coins -= static_cast<int32_t>(full);
    litres = static_cast<float>(size);
    return true;
  }
  // Example: 37.6 L of 100 L with 255 coins buys 25 L, giving 62.6 L and leaving 5 coins.
  const int32_t bought = coins / CoinsPerLitre;
  if (bought == 0) return false;
  litres += static_cast<float>(bought);
  coins %= CoinsPerLitre;
  return true;
}

bool Upgrade(int32_t& coins, int32_t& size) {
  const std::optional<Step> step = Of(size);
  // A refused upgrade returns before either reference is written.
  if (!step || step->NextSize == 0 || coins < step->UpgradePrice) return false;
  coins -= step->UpgradePrice;
  size = step->NextSize;
  return true;
}
}  // namespace WaterTankSteps
