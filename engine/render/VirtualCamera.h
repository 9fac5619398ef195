#pragma once
// A named camera position of the camera rig: a scene object whose pose (and field of
// view) the main camera takes while this view is live. The live view is the active one
// with the highest Priority; among equals, the one activated last. So activating a view
// makes the rig blend to it, and deactivating the live one blends back to the most
// recently activated view that is still active.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {

class VirtualCamera : public Component {
  RW_COMPONENT(VirtualCamera)
  int Priority = 10;
  float FieldOfView = 60.0f;
  // When set, the view turns to face this object every frame.
  Handle<SceneObject> LookAt;

  VirtualCamera() = default;
  VirtualCamera(const VirtualCamera&) = default;
  ~VirtualCamera() override;

  void OnEnable() override;
  void OnDisable() override;
  // Order of activation; larger is more recent.
  long ActivationOrder() const { return Activation_; }

  // The views of the current World that are enabled on active objects: the rig's
  // candidates, kept as views enable and disable rather than searched for every frame.
  static std::vector<VirtualCamera*> EnabledViews();

 private:
  long Activation_ = 0;
  const World* World_ = nullptr;  // where it was last enabled
};

}  // namespace rw
