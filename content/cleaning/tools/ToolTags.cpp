/*
 * Looks a prefab name up in a fixed table and puts the resulting tag on the built tool's model
 * and, for two of the tags, on its effect. The tool's children must already exist, since they are
 * looked up on the object.
 */
#include "content/cleaning/tools/ToolTags.h"

#include <map>

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "game/tools/ATool.h"

namespace content::tools {

std::string ModelTagOf(const std::string& prefab) {
  static const std::map<std::string, std::string> tags{
      {"Tools/Brush", "Brush"},
      {"Tools/ModernBroom", "Brush"},
      {"Tools/StrawBrushTool", "Brush"},
      {"Tools/FoamBrushTool", "Brush"},
      {"Tools/Wiper", "Wiper"},
      {"Tools/PlasticSqueegy", "Wiper"},
      {"Tools/MetalSqueegee", "Wiper"},
      {"Tools/Vacume", "Grill"},
      {"Tools/HandVasumeScript", "Grill"},
      {"Tools/Machine", "RotMachine"},
      {"Tools/CRBR2Clean2", "RotMachine"},
  };
  auto it = tags.find(prefab);
  return it == tags.end() ? std::string() : it->second;
}

void TagToolParts(const std::string& prefab, rw::SceneObject& tool) {
  const std::string tag = ModelTagOf(prefab);
  if (tag.empty()) return;
  auto untagged = [](const rw::SceneObject& o) { return o.CompareTag("Untagged"); };
  ATool* behaviour = tool.GetComponent<ATool>();
  // Without an ATool, or with its Model unset, the model is sought by name instead.
  rw::SceneObject* model = behaviour && behaviour->Model ? behaviour->Model.Get() : tool.FindDescendant("Model");
  if (model && untagged(*model)) model->SetTag(tag);
  // Only the effects that act on the scenery: the vacuum's suction, the machine's spray.
  if (tag != "Grill" && tag != "RotMachine") return;
  // May find nothing: the hand vacuum maps to Grill, yet its template adds no Particle1.
  if (rw::SceneObject* effect = tool.FindDescendant("Particle1")) {
    if (untagged(*effect)) effect->SetTag(tag);
    // Applies even when the effect keeps a tag of its own.
    if (auto* ps = effect->GetComponent<rw::ParticleSystem>()) ps->Collision = true;
  }
}

}  // namespace content::tools
