/*
 * Hands the dent settings to Displace, which edits the vertices in place, and reports them all as
 * a signature, so moving Center alone is enough to have the mesh rebuilt.
 */
#include "engine/fx/DisplacementCenter.h"

namespace rw {

DisplaceSettings DisplacementCenter::Settings() const {
  // Filled by position, so the order must match the fields of DisplaceSettings.
  return {Center, Radius, Strength, Direction, Falloff, MaxOffset, LimitsMin, LimitsMax};
}

void DisplacementCenter::Deform(std::vector<glm::vec3>& vertices) const { Displace(vertices, vertices, Settings()); }

void DisplacementCenter::Signature(std::vector<float>& out) const {
  out.insert(out.end(),
             {2.0f, Center.x, Center.y, Center.z, Radius, Strength, Direction.x, Direction.y, Direction.z, Falloff,
              MaxOffset, LimitsMin.x, LimitsMin.y, LimitsMin.z, LimitsMax.x, LimitsMax.y, LimitsMax.z});
}

bool DisplacementCenter::SetAnimatedFloat(const std::string& property, float value) {
  if (property == "Strength")
    Strength = value;
  else if (property == "Radius")
    Radius = value;
  else
    return false;
  return true;
}

}  // namespace rw
