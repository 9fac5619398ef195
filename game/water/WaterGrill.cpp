#include "game/water/WaterGrill.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

void WaterGrill::Swallow(const rw::Contact& c) {
  rw::SceneObject* foam = c.Other.Get();
  if (!foam || !foam->CompareTag("FoamBubbles")) return;
  // Up to the outermost foam holder, so no empty holder is left behind.
  while (rw::Transform* parent = foam->GetTransform().Parent()) {
    if (!parent->Object().CompareTag("FoamBubbles")) break;
    foam = &parent->Object();
  }
  rw::Destroy(foam);
  ++Swallowed_;
}
