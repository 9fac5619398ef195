/*
 * Builds the rug intake panel for each object made from its template. The picture, labels, pages
 * and buttons are created first, then the CustomerRugInfoPanel component is added and given
 * references to them, and the button clicks are wired to its methods. The texts start empty and
 * both pages start hidden, so what appears later depends on that component.
 */
#include "content/shop/IntakePanel.h"

#include "content/ui/RequirementPages.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/shop/CustomerRugInfoPanel.h"

namespace content {
namespace {
using namespace rw;

// Places a label and returns it, so creation and placement fit in one expression. It also sets the
// alignment, replacing whatever the label had.
Text* Placed(Text* t, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, TextAnchor align = TextAnchor::MiddleCenter) {
  t->Object().GetComponent<RectTransform>()->Place(anchor, at, size);
  t->alignment = align;
  return t;
}

// Declared ahead because BuildIntakePanel calls it before its definition.
void Wire(CustomerRugInfoPanel* p, Button* more, Button* reject, Button* clean);

void BuildIntakePanel(SceneObject& o) {
  o.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 10}, {1100, 560});
  SceneObject* panel = UIFactory::Panel(&o, "Box", {0.5f, 0.5f}, {0, 0}, {1100, 560});
  // Left: the rug.
  Image* picture = UIFactory::ImageBox(panel, "CarpetImage", {0, 0}, {30, 80}, {300, 400}, glm::vec4(1));
  // Rugs of other proportions are fitted into the 300 by 400 box instead of being stretched.
  picture->preserveAspect = true;
  Text* name = Placed(UIFactory::Label(panel, "CarpetName", "", UIStyle::BodySize), {0, 0}, {20, 20}, {320, 50});
  Text* defectsLine =
      Placed(UIFactory::Label(panel, "CarpetDefects", "", UIStyle::SmallSize), {0, 0}, {20, 490}, {320, 50});
  // Only the alpha is scaled, to 70 percent; the ink colour stays.
  defectsLine->color = UIStyle::Ink * glm::vec4(1, 1, 1, 0.7f);
  // Right: the pages.
  SceneObject* right = UIFactory::Element(panel, "Pages", {1, 0}, {-20, 20}, {700, 430});
  SceneObject* story = UIFactory::Element(right, "StoryPanel", {0, 0}, {0, 0}, {0, 0});
  story->GetComponent<RectTransform>()->Fill();
  Placed(UIFactory::Label(story, "StoryTitle", "The customer's story", UIStyle::TitleSize), {0.5f, 0}, {0, 0},
         {680, 56});
  Text* storyText = Placed(UIFactory::Label(story, "CarpetDescription", "", UIStyle::BodySize), {0.5f, 0}, {0, 70},
                           {660, 270}, TextAnchor::UpperLeft);
  SceneObject* details = UIFactory::Element(right, "DetailsPanel", {0, 0}, {0, 0}, {0, 0});
  details->GetComponent<RectTransform>()->Fill();
  // The pages are built before the component exists, so their parts are kept here until HandTo
  // passes them on.
  const RequirementPages pages = BuildRequirementPages(details, &o, {0, 66}, {560, 316}, -4, 680);
  details->SetActive(false);
  // Until the story page shows, the customer's rug and name stand alone.
  story->SetActive(false);
  // Buttons.
  Button* more = UIFactory::TextButton(story, "DetailsButton", "Details", {1, 1}, {-10, -10}, {220, 64});
  Button* reject =
      UIFactory::TextButton(panel, "RejectButton", "Reject", {1, 1}, {-280, -20}, {220, 70}, UIStyle::Warning);
  Button* clean = UIFactory::TextButton(panel, "CleanButton", "Clean it", {1, 1}, {-30, -20}, {220, 70});

  auto* p = o.AddComponent<CustomerRugInfoPanel>();
  Wire(p, more, reject, clean);
  pages.HandTo(*p);
  p->CarpetImage.Reset(picture);
  // Both fields share one image, so a picture set through either shows in the same place.
  p->DirtyRugImage.Reset(picture);
  p->CarpetName.Reset(name);
  p->CarpetDefects.Reset(defectsLine);
  p->StoryPanel.Reset(story);
  p->DetailsPanel.Reset(details);
  p->CarpetDescription.Reset(storyText);
}

void Wire(CustomerRugInfoPanel* p, Button* more, Button* reject, Button* clean) {
  // The buttons are parts of the panel and go with it, so the panel outlives every click.
  more->onClick.AddListener([p] { p->ShowDetailsPanel(); });
  reject->onClick.AddListener([p] { p->Reject(); });
  clean->onClick.AddListener([p] { p->CleanButton(); });
}

}  // namespace

// Registering under the component's own constant keeps the template's name in one place.
void RegisterIntakePanel(World& world) { world.RegisterTemplate(CustomerRugInfoPanel::TemplateName, BuildIntakePanel); }

}  // namespace content
