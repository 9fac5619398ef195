#pragma once
// What the water pipe and the jet spray share, with their own numbers: the wake-up (the
// rug's effect layers as the decal mask, model collider off, sounds set up), running dry,
// and the rinse rule where the stream lands. On the rug ("Dirt") the stream rinses the
// rug's layers and softens the dirt (the rug's fade at `fadePower`); once the session has
// recorded `lateShare` of the rug's required kinds it rinses the floor layers too. On the
// floor ("Floor") it rinses the floor and the rug's fade stops. Anything else changes
// nothing.

#include <string>

class ATool;

namespace rw {
class SceneObject;
}

namespace WaterStream {
// The pipe's and the jet's Awake.
void Wake(ATool& tool);

// Draws a held frame's water from the tank (WaterTank::Draw). When the tank has run dry,
// hides the water's growth effect, marks the tool `stopped` and returns true: the tool
// then resets its stream.
bool RunsDry(float& timer, float dt, bool free, bool& stopped, rw::SceneObject* growth);

// The rinse rule for the surface tagged `tag` under the stream.
void Rinse(ATool& tool, const std::string& tag, float lateShare, float fadePower);

// The rug's dirt fade on or off (nothing without a rug).
void Fade(bool on, float power);
}  // namespace WaterStream
