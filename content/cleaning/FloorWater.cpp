/*
 * Creates one root object carrying the FloorWater component and sets nothing on it.
 */
#include "content/cleaning/FloorWater.h"

#include "engine/core/World.h"
#include "game/fluid/FloorWater.h"

namespace content {

void AddFloorWater() {
  rw::CreateObject("FloorWater", nullptr, [](rw::SceneObject& o) { o.AddComponent<FloorWater>(); });
}

}  // namespace content
