#include "game/scenery/RugBones.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"

void RugBones::Start() { originalPosition = GetTransform().Position(); }

void RugBones::OnMouseEnter() { isMouseOver = true; }

void RugBones::OnMouseExit() {
  isMouseOver = false;
  GetTransform().SetPosition(originalPosition);
}

bool RugBones::PointerOverCollider() const {
  rw::PhysicsServer* physics = rw::PhysicsServer::Current();
  rw::Ray ray;
  if (!physics || !rw::MainCameraRay::ScreenPointToRay(rw::Input::MousePosition(), ray)) return false;
  // Only this handle's own collider can answer, so only it is cast against: a rug has a few
  // dozen handles and each asks every frame the finger is down.
  rw::RaycastHit hit;
  return physics->RaycastObject(ray, Object(), hit);
}

bool RugBones::PointerWorldPoint(glm::vec3& out) const {
  rw::Ray ray, centre;
  const glm::vec2 middle{rw::Screen::Width() * 0.5f, rw::Screen::Height() * 0.5f};
  if (!rw::MainCameraRay::ScreenPointToRay(rw::Input::MousePosition(), ray) ||
      !rw::MainCameraRay::ScreenPointToRay(middle, centre))
    return false;
  // The ray through the middle of the screen is the camera's forward axis; the handle's
  // screen depth is the plane across it through the handle.
  const glm::vec3 forward = centre.Direction;
  const float along = glm::dot(ray.Direction, forward);
  if (std::fabs(along) < 1e-6f) return false;
  const float t = glm::dot(GetTransform().Position() - ray.Origin, forward) / along;
  out = ray.GetPoint(t);
  return true;
}

void RugBones::Update() {
  // The ray is cast only while it can matter: a finger is down, or the pointer was over the
  // handle and its leaving must snap it back. A rug has a few dozen handles.
  if (rw::Input::GetMouseButton(0) || isMouseOver) {
    const bool over = PointerOverCollider();
    if (over && !isMouseOver) OnMouseEnter();
    if (!over && isMouseOver) OnMouseExit();
  }

  if (isMouseOver && rw::Input::GetMouseButton(0)) {
    glm::vec3 p;
    if (!PointerWorldPoint(p)) return;
    const float x0 = originalPosition.x, z0 = originalPosition.z;
    GetTransform().SetPosition(
        {std::clamp(p.x + Reach, x0 - Reach, x0 + Reach), DipHeight, std::clamp(p.z + Reach, z0 - Reach, z0 + Reach)});
  } else if (!rw::Input::GetMouseButton(0)) {
    GetTransform().SetPosition(originalPosition);
  }
}
