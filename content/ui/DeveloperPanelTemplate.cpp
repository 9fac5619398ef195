/*
 * Builds the developer news dialog from the shared panel look and enlarges it for longer notes.
 * The body starts empty; the component keeps a handle to it, through which the text is filled in
 * later.
 */
#include "content/ui/DeveloperPanelTemplate.h"

#include "content/ui/PanelLook.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/DeveloperPanelScript.h"

namespace content {
namespace {
void Build(rw::SceneObject& root) {
  look::MakeOverlayRoot(root);
  auto* panel = root.AddComponent<DeveloperPanelScript>();
  // The close button checks this handle, so a press after the panel is gone does nothing.
  rw::Handle<DeveloperPanelScript> h(panel);
  rw::SceneObject* dialog =
      look::Dialog(&root, "Panel", "News from the workshop", "", {look::ButtonSpec{"CloseButton", "Close", [h] {
                                                                                     if (h) h->CloseDeveloperPanel();
                                                                                   }}});
  // Notes can run to a few lines: a taller box than a question's, the text in the middle.
  rw::SceneObject* box = dialog->FindChild("Box");
  box->GetComponent<rw::RectTransform>()->SizeDelta = {840, 460};
  rw::Text* text = look::BodyText(*dialog);
  // Inside the 840 by 460 box this leaves 40 at each side and, as the text ends at 100 + 220 =
  // 320, 140 below it for the button.
  text->Object().GetComponent<rw::RectTransform>()->Place({0.5f, 0}, {0, 100}, {760, 220});
  panel->NotificationDetails.Reset(text);
}
}  // namespace

void RegisterDeveloperPanelTemplate(rw::World& world) {
  world.RegisterTemplate(DeveloperPanelScript::TemplateName, Build);
}

}  // namespace content
