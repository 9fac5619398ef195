#include "content/shop/IntakePanel.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/shop/CarpetDefectsDetailsPrefabScript.h"
#include "game/shop/CustomerRugInfoPanel.h"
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
  // Room for seven rows above the warning line.
  SceneObject* l = UIFactory::Element(parent, name, {0.5f, 0}, {0, 66}, {560, 316});
  auto* rows = l->AddComponent<VerticalLayoutGroup>();
  rows->spacing = 4;
  return l;
}
void Wire(CustomerRugInfoPanel* p, Button* defectsTab, Button* toolsTab, Button* more, Button* reject, Button* clean);

void BuildIntakePanel(SceneObject& o) {
    o.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 10}, {1100, 560});
    SceneObject* panel = UIFactory::Panel(&o, "Box", {0.5f, 0.5f}, {0, 0}, {1100, 560});
    // Left: the rug.
    Image* picture = UIFactory::ImageBox(panel, "CarpetImage", {0, 0}, {30, 80}, {300, 400}, glm::vec4(1));
    picture->preserveAspect = true;
    Text* name = Placed(UIFactory::Label(panel, "CarpetName", "", UIStyle::BodySize), {0, 0}, {20, 20}, {320, 50});
    Text* defectsLine = Placed(UIFactory::Label(panel, "CarpetDefects", "", UIStyle::SmallSize), {0, 0}, {20, 490},
                               {320, 50});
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
    Button* defectsTab = UIFactory::TextButton(details, "DefectsButton", "Defects", {0, 0}, {10, 0}, {250, 60},
                                               UIStyle::CreamDark);
    Button* toolsTab = UIFactory::TextButton(details, "ToolsRequiredButton", "Tools needed", {0, 0}, {270, 0},
                                             {250, 60}, UIStyle::CreamDark);
    for (Button* b : {defectsTab, toolsTab})
      if (auto* t = b->Object().GetComponentInChildren<Text>()) t->color = UIStyle::Ink;
    SceneObject* defectsPage = List(details, "DefectsPanel");
    SceneObject* toolsPage = List(details, "ToolsRequiredPanel");
    Text* warning = Placed(UIFactory::Label(details, "WarningText", "Some tools this rug needs are not unlocked yet.",
                                            UIStyle::SmallSize, UIStyle::Warning),
                           {0.5f, 1}, {0, -4}, {680, 36});
    warning->Object().SetActive(false);
    details->SetActive(false);
    // Until the story page shows, the customer's rug and name stand alone.
    story->SetActive(false);
    // Row templates, kept switched off inside the panel.
    SceneObject* defectRow = UIFactory::Element(defectsPage, "DefectRow", {0, 0}, {0, 0}, {560, 40});
    auto* dr = defectRow->AddComponent<CarpetDefectsDetailsPrefabScript>();
    dr->DefectsText.Reset(Placed(UIFactory::Label(defectRow, "DefectsText", "", UIStyle::BodySize), {0, 0.5f},
                                 {10, 0}, {540, 40}, TextAnchor::MiddleLeft));
    defectRow->SetActive(false);
    SceneObject* toolRow = UIFactory::Element(toolsPage, "ToolRow", {0, 0}, {0, 0}, {560, 42});
    auto* tr = toolRow->AddComponent<ToolsRequiredPrefabScript>();
    tr->ToolPic.Reset(UIFactory::ImageBox(toolRow, "ToolPic", {0, 0.5f}, {4, 0}, {40, 40}, glm::vec4(1), "Circle"));
    tr->ToolName.Reset(Placed(UIFactory::Label(toolRow, "ToolName", "", UIStyle::BodySize), {0, 0.5f}, {56, 0},
                              {490, 42}, TextAnchor::MiddleLeft));
    toolRow->SetActive(false);
    SceneObject* hold = UIFactory::Element(&o, "RowTemplates", {0, 0}, {0, 0}, {0, 0});
    defectRow->GetTransform().SetParent(&hold->GetTransform());
    toolRow->GetTransform().SetParent(&hold->GetTransform());
    hold->SetActive(false);
    // Buttons.
    Button* more = UIFactory::TextButton(story, "DetailsButton", "Details", {1, 1}, {-10, -10}, {220, 64});
    Button* reject = UIFactory::TextButton(panel, "RejectButton", "Reject", {1, 1}, {-280, -20}, {220, 70},
                                           UIStyle::Warning);
    Button* clean = UIFactory::TextButton(panel, "CleanButton", "Clean it", {1, 1}, {-30, -20}, {220, 70});

    auto* p = o.AddComponent<CustomerRugInfoPanel>();
    Wire(p, defectsTab, toolsTab, more, reject, clean);
    p->CarpetImage.Reset(picture);
    p->DirtyRugImage.Reset(picture);
    p->CarpetName.Reset(name);
    p->CarpetDefects.Reset(defectsLine);
    p->StoryPanel.Reset(story);
    p->DetailsPanel.Reset(details);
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
    p->CarpetDescription.Reset(storyText);
}

void Wire(CustomerRugInfoPanel* p, Button* defectsTab, Button* toolsTab, Button* more, Button* reject, Button* clean) {
  // The buttons are parts of the panel and go with it, so the panel outlives every click.
  defectsTab->onClick.AddListener([p] { p->DefectsButton(); });
  toolsTab->onClick.AddListener([p] { p->ToolsRequiredButton(); });
  more->onClick.AddListener([p] { p->ShowDetailsPanel(); });
  reject->onClick.AddListener([p] { p->Reject(); });
  clean->onClick.AddListener([p] { p->CleanButton(); });
}

}  // namespace

void RegisterIntakePanel(World& world) { world.RegisterTemplate(CustomerRugInfoPanel::TemplateName, BuildIntakePanel); }

}  // namespace content
