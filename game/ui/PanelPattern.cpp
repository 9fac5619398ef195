/*
 * Creates panel copies from templates and destroys them. Open() in the header calls OpenTemplate,
 * looks for the panel's component on the copy and turns to RejectTemplate when there is none.
 */
#include "game/ui/PanelPattern.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace PanelPattern {

rw::SceneObject* OpenTemplate(const std::string& templateName, const std::string& rootTag) {
  rw::World& world = rw::World::Current();
  rw::SceneObject* root = world.FindWithTag(rootTag);
  if (!root) {
    rw::Log::Error("ui: cannot open '{}': no interface root tagged '{}' in this scene", templateName, rootTag);
    return nullptr;
  }
  if (!world.HasTemplate(templateName)) {
    rw::Log::Error("ui: cannot open '{}': no template of that name", templateName);
    return nullptr;
  }
  // Root and template are both checked before this point, so those failures leave no half-made
  // panel behind.
  return world.InstantiateTemplate(templateName, root);
}

void RejectTemplate(rw::SceneObject& copy, const std::string& templateName) {
  rw::Log::Error("ui: template '{}' lacks the component of the panel asking for it; the panel stays closed",
                 templateName);
  // The copy is already in the scene by now and no handle refers to it, so it has to be removed
  // here.
  rw::Destroy(&copy);
}

void Close(rw::Component& panel) { rw::Destroy(&panel.Object()); }

}  // namespace PanelPattern
