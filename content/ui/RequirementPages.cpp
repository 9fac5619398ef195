/*
 * Builds the two-tab block and returns plain pointers to its pieces, which
 * RequirementPages::HandTo then stores in a panel's fields and connects to the tab clicks. The
 * visible parts go under `parent`, the row templates under `root`. The lists are still empty when
 * they are returned.
 */
#include "content/ui/RequirementPages.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/shop/CarpetDefectsDetailsPrefabScript.h"
#include "game/shop/ToolsRequiredPrefabScript.h"

namespace content {
namespace {
using namespace rw;

// Returns the label it was given, so making, placing and storing one fits in a single expression.
Text* Placed(Text* t, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, TextAnchor align) {
  t->Object().GetComponent<RectTransform>()->Place(anchor, at, size);
  t->alignment = align;
  return t;
}
}  // namespace

RequirementPages BuildRequirementPages(SceneObject* parent, SceneObject* root, glm::vec2 listAt, glm::vec2 listSize,
                                       float warningY, float warningWidth) {
  RequirementPages r;
  r.DefectsTab =
      UIFactory::TextButton(parent, "DefectsButton", "Defects", {0, 0}, {10, 0}, {250, 60}, UIStyle::CreamDark);
  // The first tab covers 10 to 260, so starting at 270 leaves a gap of 10.
  r.ToolsTab = UIFactory::TextButton(parent, "ToolsRequiredButton", "Tools needed", {0, 0}, {270, 0}, {250, 60},
                                     UIStyle::CreamDark);
  for (Button* b : {r.DefectsTab, r.ToolsTab})
    if (auto* t = b->Object().GetComponentInChildren<Text>()) t->color = UIStyle::Ink;
  // Both pages get the same place and size and therefore overlap; both are still switched on when
  // the function returns.
  auto list = [&](const std::string& name) {
    SceneObject* l = UIFactory::Element(parent, name, {0.5f, 0}, listAt, listSize);
    l->AddComponent<VerticalLayoutGroup>()->spacing = 4;
    return l;
  };
  r.DefectsPage = list("DefectsPanel");
  r.ToolsPage = list("ToolsRequiredPanel");
  r.Warning = Placed(UIFactory::Label(parent, "WarningText", "Some tools this rug needs are not unlocked yet.",
                                      UIStyle::SmallSize, UIStyle::Warning),
                     {0.5f, 1}, {0, warningY}, {warningWidth, 36}, TextAnchor::MiddleCenter);
  // Starts hidden. HandTo passes on the object rather than the Text, so the panel can switch the
  // whole line on.
  r.Warning->Object().SetActive(false);
  // Row templates, kept switched off inside the panel.
  SceneObject* hold = UIFactory::Element(root, "RowTemplates", {0, 0}, {0, 0}, {0, 0});
  r.DefectRow = UIFactory::Element(hold, "DefectRow", {0, 0}, {0, 0}, {560, 40});
  r.DefectRow->AddComponent<CarpetDefectsDetailsPrefabScript>()->DefectsText.Reset(
      Placed(UIFactory::Label(r.DefectRow, "DefectsText", "", UIStyle::BodySize), {0, 0.5f}, {10, 0}, {540, 40},
             TextAnchor::MiddleLeft));
  r.ToolRow = UIFactory::Element(hold, "ToolRow", {0, 0}, {0, 0}, {560, 42});
  auto* tr = r.ToolRow->AddComponent<ToolsRequiredPrefabScript>();
  // The picture spans 4 to 44 and the name 56 to 546, inside the row's 560 units.
  tr->ToolPic.Reset(UIFactory::ImageBox(r.ToolRow, "ToolPic", {0, 0.5f}, {4, 0}, {40, 40}, glm::vec4(1), "Circle"));
  tr->ToolName.Reset(Placed(UIFactory::Label(r.ToolRow, "ToolName", "", UIStyle::BodySize), {0, 0.5f}, {56, 0},
                            {490, 42}, TextAnchor::MiddleLeft));
  // Switching off the holder hides both templates while their own active flags stay on.
  hold->SetActive(false);
  return r;
}

}  // namespace content
