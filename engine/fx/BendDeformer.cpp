/*
 * Passes the component's settings to Bend, which overwrites the vertices it reads, and lists the
 * same settings as numbers so that a change can be noticed.
 */
#include "engine/fx/BendDeformer.h"

namespace rw {

void BendDeformer::Deform(std::vector<glm::vec3>& vertices) const { Bend(vertices, vertices, Settings()); }

void BendDeformer::Signature(std::vector<float>& out) const {
  out.insert(out.end(), {1.0f, Angle, static_cast<float>(Axis), static_cast<float>(Up), From, To});
}

// False means that no animatable number has this name; Axis and Up cannot be driven.
bool BendDeformer::SetAnimatedFloat(const std::string& property, float value) {
  if (property == "Angle")
    Angle = value;
  else if (property == "From")
    From = value;
  else if (property == "To")
    To = value;
  else
    return false;
  return true;
}

}  // namespace rw
