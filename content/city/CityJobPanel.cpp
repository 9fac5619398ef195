/*
 * Registers a builder that puts the job panel together whenever its template is created. The
 * builder makes the picture, name, requirement pages and buttons first, then adds the panel's
 * script to the same root object and hands it those parts. The two buttons call straight into that
 * script.
 */
#include "content/city/CityJobPanel.h"

#include "content/ui/RequirementPages.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/city/CityCarpetInfoPanelScript.h"

namespace content {
namespace {
using namespace rw;

Text* Placed(Text* t, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, TextAnchor align = TextAnchor::MiddleCenter) {
  t->Object().GetComponent<RectTransform>()->Place(anchor, at, size);
  t->alignment = align;
  return t;
}

void BuildJobPanel(SceneObject& o) {
  // Below the tutorial's panels, which stand along the top of the screen.
  o.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 50}, {1060, 520});
  SceneObject* box = UIFactory::Panel(&o, "Box", {0.5f, 0.5f}, {0, 0}, {1060, 520});
  Image* picture = UIFactory::ImageBox(box, "DirtyRugImage", {0, 0}, {30, 76}, {300, 340}, glm::vec4(1));
  picture->preserveAspect = true;
  Text* name = Placed(UIFactory::Label(box, "CarpetName", "", UIStyle::BodySize), {0, 0}, {20, 16}, {320, 50});
  SceneObject* tabs = UIFactory::Element(box, "Pages", {1, 0}, {-20, 16}, {680, 390});
  const RequirementPages pages = BuildRequirementPages(tabs, &o, {0, 70}, {560, 290}, 0, 660);
  Button* close =
      UIFactory::TextButton(box, "CloseButton", "Close", {1, 1}, {-300, -20}, {220, 70}, UIStyle::CreamDark);
  // The label is recoloured to stand out on the pale button; the search can find no Text, hence
  // the check.
  if (auto* t = close->Object().GetComponentInChildren<Text>()) t->color = UIStyle::Ink;
  Button* start = UIFactory::TextButton(box, "StartButton", "Start cleaning", {1, 1}, {-30, -20}, {250, 70});

  // The script is added only now, so the pages built earlier wait in their own struct until HandTo
  // can pass them over.
  auto* p = o.AddComponent<CityCarpetInfoPanelScript>();
  p->DirtyRugImage.Reset(picture);
  p->CarpetName.Reset(name);
  pages.HandTo(*p);
  // The buttons are parts of the panel and go with it.
  close->onClick.AddListener([p] { p->DestroyThis(); });
  start->onClick.AddListener([p] { p->GoGameplay(); });
}

}  // namespace

void RegisterCityJobPanel(World& world) {
  world.RegisterTemplate(CityCarpetInfoPanelScript::TemplateName, BuildJobPanel);
}

}  // namespace content
