/*
 * Splits the movement of a rotary machine into choosing a target and gliding toward it, so that
 * the glide can go on in frames where the finger touches nothing.
 */
#include "game/tools/RotaryGlide.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Ray.h"
#include "game/tools/ATool.h"

namespace RotaryGlide {

void Follow(const glm::vec3& modelHeight, glm::vec3& targetPosition, const rw::Handle<rw::SceneObject>& particle) {
  rw::RaycastHit hit;
  if (!ATool::PointerRay(hit) || !hit.Object) return;
  const std::string& tag = hit.Object->Tag();
  if (tag != "Dirt" && tag != "Floor") return;
  targetPosition = hit.Point + modelHeight;
  if (particle) particle->SetActive(tag == "Dirt");
}

// `velocity` carries SmoothDamp's state from step to step, so each tool must keep its own.
void Step(rw::SceneObject& tool, const glm::vec3& target, glm::vec3& velocity, float smoothTime) {
  rw::Transform& t = tool.GetTransform();
  t.SetPosition(rw::Mathf::SmoothDamp(t.Position(), target, velocity, smoothTime, rw::Time::DeltaTime()));
}

}  // namespace RotaryGlide
