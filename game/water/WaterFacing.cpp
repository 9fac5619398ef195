/*
 * Helpers the water throwers build on: Horizontal makes a level direction, Face turns an object to
 * it, and PlaceEffect chains Spawn and Face. The zero vector is the shared sign for no direction,
 * returned by Horizontal and accepted by Face.
 */
#include "game/water/WaterFacing.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace water {

glm::vec3 Horizontal(const glm::vec3& v) {
  const glm::vec3 flat(v.x, 0, v.z);
  const float len = glm::length(flat);
  // Dividing by a length near zero would give huge or undefined values.
  return len < 0.00001f ? glm::vec3(0) : flat / len;
}

void Face(rw::Transform& t, const glm::vec3& direction) {
  if (glm::length(direction) < 0.00001f) {
    t.SetRotation(glm::quat(1, 0, 0, 0));
    return;
  }
  t.LookAt(t.Position() + direction);
}

rw::SceneObject* Spawn(const std::string& templateName, const glm::vec3& at) {
  if (templateName.empty()) return nullptr;
  if (!rw::World::Current().HasTemplate(templateName)) {
    static std::set<std::string> told;
    // insert reports true only for a name not seen before, so repeated presses don't flood the
    // log.
    if (told.insert(templateName).second) rw::Log::Error("water: no template named '{}'", templateName);
    return nullptr;
  }
  rw::SceneObject* o = rw::Instantiate(templateName);
  if (!o) return nullptr;
  o->GetTransform().SetPosition(at);
  o->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  return o;
}

rw::SceneObject* PlaceEffect(const std::string& templateName, const glm::vec3& at, const glm::vec3& direction) {
  rw::SceneObject* o = Spawn(templateName, at);
  if (o) Face(o->GetTransform(), direction);
  return o;
}

}  // namespace water
