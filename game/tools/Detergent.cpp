#include "game/tools/Detergent.h"

#include "engine/core/SceneObject.h"

void Detergent::PlaceAt(const glm::vec3& point) {
  GetTransform().SetPosition(point);
  // Set after the parent's move, which would carry the child model along.
  SetModelPosition(point);
}
