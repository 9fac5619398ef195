#pragma once
// The plastic squeegee: the wiper in every step (the whole tool glides, the second decal,
// the same frame order); only its model and clips differ, in its template.

#include "game/tools/Wiper.h"

class PlasticSqueegy : public Wiper {
  RW_COMPONENT(PlasticSqueegy)

  void HandleRaycastAndMovement() { HandleRaycastAndPosition(); }
};
