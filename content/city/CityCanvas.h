#pragma once
// The city's screen (CitySceneCanvasManager under "MainCanvas"): the top bar with name,
// level, experience, coins and gems; the house information panel with its story and the
// "Let's go" button; next, previous and back while a house is looked at; the way back to
// the shop and the settings; a line on how to move the map. "MainCanvas2" above it holds
// the tutorial's panels.

#include "content/city/CityTown.h"

namespace rw {
class CameraRig;
class SceneObject;
}  // namespace rw

namespace content {
void BuildCityCanvas(const CityTownParts& town, rw::SceneObject* overview, rw::CameraRig* rig);
}  // namespace content
