#pragma once
// The water tank's sizes and what each upgrade costs: 10 L -> 100 L for 10000 coins,
// 100 -> 1000 for 100000, 1000 -> 2000 for 1000000; 2000 L is the largest. The picture
// index follows the size (0 to 3). A refill costs 10 coins a litre.

#include <cstdint>
#include <optional>

namespace WaterTankSteps {
inline constexpr int32_t CoinsPerLitre = 10;
inline constexpr int32_t LargestTank = 2000;

struct Step {
  int32_t Size;
  int32_t UpgradePrice;
  int32_t NextSize;
  int Picture;
};
// The step of a tank size, or none for a size outside the table; 2000 has no upgrade
// (price and next size 0).
std::optional<Step> Of(int32_t size);

// The litres a full refill needs (the tank's whole litres count as in it) and its price;
// never below 0, also for a tank holding more than it should.
int32_t LitresToFill(int32_t size, float litres);

// A refill with the coins there are: a full tank when they cover it, otherwise what they
// pay for (whole litres, the coins under 10 are kept). False when nothing changed.
bool Refill(int32_t& coins, float& litres, int32_t size);
// One upgrade step when the coins cover it; false (nothing changed) otherwise.
bool Upgrade(int32_t& coins, int32_t& size);
}  // namespace WaterTankSteps
