#pragma once
// What the water effects share: a direction flattened onto the floor, an object turned to
// face one, and an effect template copied at a point.

#include <string>

#include <glm/vec3.hpp>

namespace rw {
class SceneObject;
class Transform;
}  // namespace rw

namespace water {

// (v.x, 0, v.z) normalised; zero when it is shorter than 0.00001.
glm::vec3 Horizontal(const glm::vec3& v);
// Faces `direction`; a zero direction leaves the object unturned (no rotation).
void Face(rw::Transform& t, const glm::vec3& direction);
// A copy of the named template at `at` facing `direction`; nullptr (and one log line per
// name) when there is no such template, nothing for an empty name.
rw::SceneObject* PlaceEffect(const std::string& templateName, const glm::vec3& at, const glm::vec3& direction);
// A copy of the named template at `at` with no rotation; nullptr and one log line per name when missing.
rw::SceneObject* Spawn(const std::string& templateName, const glm::vec3& at);

}  // namespace water
