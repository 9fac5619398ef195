/*
 * Picks the live view each frame and puts the rig's object and its Camera there, either directly
 * or along a blend. LateUpdate compares FindLive's pick with Live_: a change stores the current
 * pose in the From fields and restarts Elapsed_, and later frames mix from that pose to the view.
 * Snap and both paths of LateUpdate write the result through Apply.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace rw {

float CameraRig::EaseInOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The second half mirrors the first: 0.25 gives 4 * 0.25^3 = 0.0625, and 0.75 gives 1 - 0.5^3 /
  // 2 = 0.9375.
  return t < 0.5f ? 4 * t * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) * (-2 * t + 2) / 2;
}

VirtualCamera* CameraRig::FindLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::EnabledViews()) {
    if (!best || v->Priority > best->Priority ||
        (v->Priority == best->Priority && v->ActivationOrder() > best->ActivationOrder()))
      best = v;
  }
  return best;
}

void CameraRig::Apply(glm::vec3 position, glm::quat rotation, float fov) {
  Transform& t = GetTransform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  if (Camera* c = Object().GetComponent<Camera>()) c->FieldOfView = fov;
}

namespace {
glm::quat ViewRotation(VirtualCamera& v) {
  Transform& t = v.GetTransform();
  // This turns the view's own transform, so the view keeps the rotation afterwards.
  if (SceneObject* target = v.LookAt.Get()) t.LookAt(target->GetTransform().Position());
  return t.Rotation();
}
}  // namespace

void CameraRig::Snap() {
  Live_.Reset(FindLive());
  Blending_ = false;
  if (VirtualCamera* v = Live_.Get()) Apply(v->GetTransform().Position(), ViewRotation(*v), v->FieldOfView);
}

void CameraRig::LateUpdate() {
  VirtualCamera* live = FindLive();
  if (!live) {
    Live_.Reset();
    Blending_ = false;
    return;  // no view: the camera stays where it was left
  }
  if (live != Live_.Get()) {
    bool first = !HadView_;
    HadView_ = true;
    Live_.Reset(live);
    if (first || DefaultBlendTime <= 0) {
      Snap();
      return;
    }
    const Transform& t = GetTransform();
    // Starting from the camera's present pose lets a change during a blend carry on without a
    // jump.
    FromPosition_ = t.Position();
    FromRotation_ = t.Rotation();
    Camera* c = Object().GetComponent<Camera>();
    FromFov_ = c ? c->FieldOfView : live->FieldOfView;
    Elapsed_ = 0;
    Blending_ = true;
  }
  // Read anew each frame, so a blend still ends on a view that moves meanwhile.
  glm::vec3 to = live->GetTransform().Position();
  glm::quat toRot = ViewRotation(*live);
  if (!Blending_) {
    Apply(to, toRot, live->FieldOfView);
    return;
  }
  Elapsed_ += Time::DeltaTime();
  float u = EaseInOut(Elapsed_ / DefaultBlendTime);
  Apply(glm::mix(FromPosition_, to, u), glm::slerp(FromRotation_, toRot, u),
        FromFov_ + (live->FieldOfView - FromFov_) * u);
  if (Elapsed_ >= DefaultBlendTime - 1e-4f) Blending_ = false;  // sums of frame times fall just short
}

}  // namespace rw
