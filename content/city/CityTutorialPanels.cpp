/*
 * Builds the city tutorial as one screen-filling object: a TutorialCityScene component with nine
 * holders under it. Each holder takes its words from one row of a table, and the row also decides
 * whether it gets a gold frame and a button. The builder stores every holder in the component's
 * matching slot, and a button press calls the component's matching method, so what a press leads
 * to is decided there and not here. Registration itself builds nothing; it only hands the builder
 * to the World under the template's name.
 */
#include "content/city/CityTutorialPanels.h"

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/city/TutorialCityScene.h"
#include "game/tutorial/TutorialCardFrame.h"

namespace content {
namespace {
using namespace rw;

struct PanelText {
  const char* Words;
  const char* Button;  // empty: the player goes on by pressing what the panel names
  const char* Frames;  // path of what the frame goes round; empty: no frame
};

// The job panel's parts, as the city screen opens it under "MainCanvas".
constexpr const char* JobPanel = "MainCanvas/CityCarpetInfoPanel/Box";

// The index ties the tables together: row i fills slot Obj(i + 1) and its button calls buttons[i],
// so rows can't be reordered on their own. The ninth row must stay without a button, as the method
// table ends at index 7.
const PanelText Panels[9] = {
    {"Welcome to the city! Houses with a yellow \"!\" have a dirty rug waiting for you. Padlocked ones open as your "
     "reputation grows.",
     "Next", "TutorialHouse/Exclaimation"},
    {"This cottage by the first street has your first job. Press \"Show me\" to fly over to it.", "Show me",
     "TutorialHouse/Exclaimation"},
    {"Here is the customer's story. Read it, then press \"Next\".", "Next", "MainCanvas/InfoPanel/CarpetDescrition"},
    {"Press \"Let's go\" on the house panel to see what the job needs.", "", "MainCanvas/InfoPanel/LetsGoButton"},
    {"This is the job panel. \"Defects\" lists what is wrong with the rug. Press \"Next\".", "Next",
     "MainCanvas/CityCarpetInfoPanel/Box/Pages/DefectsPanel"},
    {"Press \"Next\" to open the \"Tools needed\" tab.", "Next",
     "MainCanvas/CityCarpetInfoPanel/Box/Pages/ToolsRequiredButton"},
    {"These are the tools this rug needs. A red name is a tool you have not unlocked yet. Press \"Next\".", "Next",
     "MainCanvas/CityCarpetInfoPanel/Box/Pages/ToolsRequiredPanel"},
    {"Every job earns coins and reputation. Your level is shown here; more houses open as it rises. Press "
     "\"Next\".",
     "Next", "MainCanvas/TopBar/LevelBadge"},
    {"Press \"Start cleaning\" to begin. In the workshop we will show you each tool.", "",
     "MainCanvas/CityCarpetInfoPanel/Box/StartButton"},
};

// The component that follows `target` sits on the outer element and the bars on an inner one, so
// hiding the bars leaves the follower active.
void Frame(SceneObject* panel, const std::string& target) {
  // The same frame as the guided session's cards, placed in window pixels each frame.
  SceneObject* f = UIFactory::Element(panel, "Highlight", {0, 0}, {0, 0}, {10, 10});
  SceneObject* look = UIFactory::Element(f, "Frame", {0, 0}, {0, 0}, {0, 0});
  look->GetComponent<RectTransform>()->Fill();
  const float t = 6;
  struct Bar {
    const char* Name;
    glm::vec2 AnchorMin, AnchorMax, Size;
  };
  for (const Bar& b : {Bar{"Top", {0, 0}, {1, 0}, {0, t}}, Bar{"Bottom", {0, 1}, {1, 1}, {0, t}},
                       Bar{"Left", {0, 0}, {0, 1}, {t, 0}}, Bar{"Right", {1, 0}, {1, 1}, {t, 0}}}) {
    Image* img = UIFactory::ImageBox(look, b.Name, {0, 0}, {0, 0}, {0, 0}, UIStyle::Gold);
    // A bar must not take the press meant for the control it surrounds.
    img->raycastTarget = false;
    auto* r = img->Object().GetComponent<RectTransform>();
    r->AnchorMin = b.AnchorMin;
    r->AnchorMax = b.AnchorMax;
    // The pivot is the middle of the anchors, which keeps a bar inside its edge: Right gets ((1 +
    // 1) / 2, (0 + 1) / 2) = (1, 0.5), so its 6 units of width grow leftwards.
    r->Pivot = {(b.AnchorMin.x + b.AnchorMax.x) / 2, (b.AnchorMin.y + b.AnchorMax.y) / 2};
    r->SizeDelta = b.Size;
    r->AnchoredPosition = {0, 0};
  }
  auto* h = f->AddComponent<TutorialCardFrame>();
  h->Target = target;
  h->Frame.Reset(look);
  look->SetActive(false);
}

void BuildTutorial(SceneObject& o) {
  o.AddComponent<RectTransform>()->Fill();
  auto* tutorial = o.AddComponent<TutorialCityScene>();
  Handle<TutorialCityScene> h(tutorial);
  rw::Handle<rw::SceneObject>* slots[] = {&tutorial->Obj1, &tutorial->Obj2, &tutorial->Obj3,
                                          &tutorial->Obj4, &tutorial->Obj5, &tutorial->Obj6,
                                          &tutorial->Obj7, &tutorial->Obj8, &tutorial->Obj9};
  void (TutorialCityScene::*buttons[8])() = {
      &TutorialCityScene::Obj1Button, &TutorialCityScene::Obj2Button, &TutorialCityScene::Obj3Button,
      &TutorialCityScene::Obj4Button, &TutorialCityScene::Obj5Button, &TutorialCityScene::Obj6Button,
      &TutorialCityScene::Obj7Button, &TutorialCityScene::Obj8Button};
  for (int i = 0; i < 9; ++i) {
    const PanelText& p = Panels[i];
    SceneObject* holder = UIFactory::Element(&o, "Obj" + std::to_string(i + 1), {0, 0}, {0, 0}, {0, 0});
    holder->GetComponent<RectTransform>()->Fill();
    if (*p.Frames) Frame(holder, p.Frames);
    SceneObject* box = UIFactory::Panel(holder, "Box", {0.5f, 0}, {0, 8}, {800, 112});
    Text* words = UIFactory::Label(box, "Words", p.Words, UIStyle::SmallSize);
    const bool hasButton = *p.Button != 0;
    // With a button the words span 20 to 580 of the 800 wide box and the button 594 to 784;
    // without one the words reach 780.
    words->Object().GetComponent<RectTransform>()->Place({0, 0.5f}, {20, 0}, {hasButton ? 560.0f : 760.0f, 100});
    words->alignment = TextAnchor::MiddleLeft;
    if (hasButton) {
      Button* b = UIFactory::TextButton(box, "Button", p.Button, {1, 0.5f}, {-16, 0}, {190, 70});
      // Copied by value, since the local table is gone by the time of a press. The handle check
      // makes the press do nothing once the component no longer exists.
      auto f = buttons[i];
      b->onClick.AddListener([h, f] {
        if (h) (h.Get()->*f)();
      });
    }
    slots[i]->Reset(holder);
  }
}

}  // namespace

void RegisterCityTutorialPanels(World& world) { world.RegisterTemplate(TutorialCityScene::TemplateName, BuildTutorial); }

}  // namespace content
