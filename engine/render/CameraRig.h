#pragma once
// The camera rig's controller, on the main camera's object: each late frame it finds
// the live virtual view (see VirtualCamera) and moves the camera there. A change of
// live view blends from where the camera is to the new view over DefaultBlendTime
// seconds of game time with an ease-in-out curve; the first view is taken at once.
// Game code waits DefaultBlendTime to know a camera move has ended.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/VirtualCamera.h"

namespace rw {

class CameraRig : public Component {
  RW_COMPONENT(CameraRig)
  float DefaultBlendTime = 2.0f;

  float DefaultBlend() const { return DefaultBlendTime; }
  VirtualCamera* LiveView() const { return Live_.Get(); }
  bool IsBlending() const { return Blending_; }
  // Moves at once to the live view, ending any blend (scene start, tests).
  void Snap();

  void LateUpdate() override;
  // The curve of a blend: 0 at 0, 1/2 at 1/2, 1 at 1, flat at both ends.
  static float EaseInOut(float t);

 private:
  VirtualCamera* FindLive() const;
  void Apply(glm::vec3 position, glm::quat rotation, float fov);
  Handle<VirtualCamera> Live_;
  bool Blending_ = false;
  bool HadView_ = false;
  float Elapsed_ = 0;
  glm::vec3 FromPosition_{0};
  glm::quat FromRotation_{1, 0, 0, 0};
  float FromFov_ = 60;
};

}  // namespace rw
