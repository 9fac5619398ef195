#pragma once
// The cleaning room's floor water (game/fluid/FloorWater.h): rinse water that pools on the
// boards around the rug while a water tool works.

namespace content {

// Puts the floor water into the cleaning room (one object, "FloorWater").
void AddFloorWater();

}  // namespace content
