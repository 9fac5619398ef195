#pragma once
// The rug's pointer follower: while the primary button or a finger is down it stands where
// the pointer ray from the main camera meets the scene, and every paintable dirt surface of
// the rug that carries a displacement centre has that centre moved under it, so the pile
// dents where it is touched. Its own collider is a trigger: it touches nothing.
//
// The centre is the follower's position in the surface's own frame (where the deformer
// works), so the dent is under the pointer whatever way the rug lies.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class PaintableTexture;
}

class MouseRaycastMovement : public rw::Component {
  RW_COMPONENT(MouseRaycastMovement)

  rw::Handle<rw::SceneObject> mainCamera;
  std::vector<rw::Handle<rw::PaintableTexture>> Carpet;

  void Awake() override;
  void Update() override;
  // Takes the rug surface's dirt list (the rug may arrive after the follower).
  void TakeCarpet();

 private:
  void MoveCentres();
};
