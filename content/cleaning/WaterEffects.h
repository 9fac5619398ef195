#pragma once
// The cleaning room's water effects: a bucket beside the rug out of which water bends to
// where the jet spray points, balls of water thrown and gushes poured from it while the
// water pipe is in hand, and the drain grill in front of the rug that swallows foam; and
// the room's small soap and water details: the spray aimer that follows the finger
// while a spray bottle is in hand, a soap bottle dripping onto its own puddle, and the
// wet patch around the bucket. Templates: "Water/Stream", "Water/Ball", "Water/BallSplash",
// "Water/BallSpill", "Water/Tube".

namespace rw {
class World;
}

namespace content {

void RegisterWaterEffectTemplates(rw::World& world);
// Places the bucket, the grill and the room details (after RegisterWaterEffectTemplates).
void AddWaterCorner();

}  // namespace content
