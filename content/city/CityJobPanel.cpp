#include "content/city/CityJobPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/city/CityCarpetInfoPanelScript.h"
#include "game/shop/CarpetDefectsDetailsPrefabScript.h"
#include "game/shop/ToolsRequiredPrefabScript.h"

namespace content {
namespace {
using namespace rw;

Text* Placed(Text* t, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, TextAnchor align = TextAnchor::MiddleCenter) {
  t->Object().GetComponent<RectTransform>()->Place(anchor, at, size);
  t->alignment = align;
  return t;
}

SceneObject* List(SceneObject* parent, const std::string& name) {
  SceneObject* l = UIFactory::Element(parent, name, {0.5f, 0}, {0, 70}, {560, 290});
  l->AddComponent<VerticalLayoutGroup>()->spacing = 4;
  return l;
}

void BuildJobPanel(SceneObject& o) {
  // Below the tutorial's panels, which stand along the top of the screen.
  o.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 50}, {1060, 520});
  SceneObject* box = UIFactory::Panel(&o, "Box", {0.5f, 0.5f}, {0, 0}, {1060, 520});
  Image* picture = UIFactory::ImageBox(box, "DirtyRugImage", {0, 0}, {30, 76}, {300, 340}, glm::vec4(1));
  picture->preserveAspect = true;
  Text* name = Placed(UIFactory::Label(box, "CarpetName", "", UIStyle::BodySize), {0, 0}, {20, 16}, {320, 50});
  SceneObject* pages = UIFactory::Element(box, "Pages", {1, 0}, {-20, 16}, {680, 390});
  Button* defectsTab =
      UIFactory::TextButton(pages, "DefectsButton", "Defects", {0, 0}, {10, 0}, {250, 60}, UIStyle::CreamDark);
  Button* toolsTab =
      UIFactory::TextButton(pages, "ToolsRequiredButton", "Tools needed", {0, 0}, {270, 0}, {250, 60}, UIStyle::CreamDark);
  for (Button* b : {defectsTab, toolsTab})
    if (auto* t = b->Object().GetComponentInChildren<Text>()) t->color = UIStyle::Ink;
  SceneObject* defectsPage = List(pages, "DefectsPanel");
  SceneObject* toolsPage = List(pages, "ToolsRequiredPanel");
  Text* warning = Placed(UIFactory::Label(pages, "WarningText", "Some tools this rug needs are not unlocked yet.",
                                          UIStyle::SmallSize, UIStyle::Warning),
                         {0.5f, 1}, {0, 0}, {660, 36});
  warning->Object().SetActive(false);
  // Row templates, kept switched off inside the panel.
  SceneObject* hold = UIFactory::Element(&o, "RowTemplates", {0, 0}, {0, 0}, {0, 0});
  SceneObject* defectRow = UIFactory::Element(hold, "DefectRow", {0, 0}, {0, 0}, {560, 40});
  defectRow->AddComponent<CarpetDefectsDetailsPrefabScript>()->DefectsText.Reset(
      Placed(UIFactory::Label(defectRow, "DefectsText", "", UIStyle::BodySize), {0, 0.5f}, {10, 0}, {540, 40},
             TextAnchor::MiddleLeft));
  SceneObject* toolRow = UIFactory::Element(hold, "ToolRow", {0, 0}, {0, 0}, {560, 42});
  auto* tr = toolRow->AddComponent<ToolsRequiredPrefabScript>();
  tr->ToolPic.Reset(UIFactory::ImageBox(toolRow, "ToolPic", {0, 0.5f}, {4, 0}, {40, 40}, glm::vec4(1), "Circle"));
  tr->ToolName.Reset(Placed(UIFactory::Label(toolRow, "ToolName", "", UIStyle::BodySize), {0, 0.5f}, {56, 0},
                            {490, 42}, TextAnchor::MiddleLeft));
  hold->SetActive(false);
  Button* close = UIFactory::TextButton(box, "CloseButton", "Close", {1, 1}, {-300, -20}, {220, 70}, UIStyle::CreamDark);
  if (auto* t = close->Object().GetComponentInChildren<Text>()) t->color = UIStyle::Ink;
  Button* start = UIFactory::TextButton(box, "StartButton", "Start cleaning", {1, 1}, {-30, -20}, {250, 70});

  auto* p = o.AddComponent<CityCarpetInfoPanelScript>();
  p->DirtyRugImage.Reset(picture);
  p->CarpetName.Reset(name);
  p->SelectedSprtie = "Button";
  p->NotSelectedSprtie = "PanelFlat";
  p->DefectsButtonImage.Reset(defectsTab->Object().GetComponent<Image>());
  p->ToolsRequiredButtonImage.Reset(toolsTab->Object().GetComponent<Image>());
  p->DefectsPanel.Reset(defectsPage);
  p->ToolsRequiredPanel.Reset(toolsPage);
  p->WarningText.Reset(&warning->Object());
  p->DefetcPrefab.Reset(defectRow);
  p->DefetcPrefabContent.Reset(defectsPage);
  p->ToolsRequiredPrefab.Reset(toolRow);
  p->ToolsRequiredPrefabContent.Reset(toolsPage);
  // The buttons are parts of the panel and go with it.
  defectsTab->onClick.AddListener([p] { p->DefectsButton(); });
  toolsTab->onClick.AddListener([p] { p->ToolsRequiredButton(); });
  close->onClick.AddListener([p] { p->DestroyThis(); });
  start->onClick.AddListener([p] { p->GoGameplay(); });
}

}  // namespace

void RegisterCityJobPanel(World& world) { world.RegisterTemplate(CityCarpetInfoPanelScript::TemplateName, BuildJobPanel); }

}  // namespace content
