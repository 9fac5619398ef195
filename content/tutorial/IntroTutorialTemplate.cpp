/*
 * Builds the hub's intro as a row of full-screen panels, of which only the first is left active.
 * Cards() lists text, framed element and button label in order; Build passes each entry to
 * MakeCard, and the button of panel n calls TutorailScript::Next(n) to move on. The component is
 * given handles to the panels, the backdrop and the greeting's text, which it needs once Build has
 * returned.
 */
#include "content/tutorial/IntroTutorialTemplate.h"

#include <string>
#include <vector>

#include "content/tutorial/TutorialCards.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/tutorial/TutorailScript.h"

namespace content {
namespace {
using namespace rw;
using tutorial::Card;

const std::string Top = "MainCanvas/TopBar";
const std::string Base = "MainCanvas/BaseUi";
const std::string Bottom = "MainCanvas/LowerBar/BottomButton";

// Modal is false, so MakeCard adds no catcher of its own; the single backdrop in Build does that
// work. An empty button label gives a panel without a next button, as on the last one.
Card Panel(std::string text, std::string target = {}, std::string button = "Next") {
  return {std::move(text), std::move(button), std::move(target), tutorial::Middle, {0, 0}, 640, false};
}

// The order is the numbering: entry 0 becomes panel 1. Build reads PanelCount entries, so the list
// must hold at least that many, and adding or removing a panel means changing both.
std::vector<Card> Cards() {
  return {
      Panel("", {}, "Let's start"),
      Panel("This is your workshop. Customers bring their rugs here, and jobs wait for you in the city."),
      Panel("Here are your name and your level. Cleaning rugs earns experience, and new levels open new houses.",
            Top + "/LevelBadge"),
      Panel("The bar fills with experience. When it is full you reach the next level.", Top + "/ExpBar"),
      Panel("These are your coins. Jobs pay them, and the shop takes them for tools.", Top + "/CoinsShow"),
      Panel("And these are your gems, for the rarer things.", Top + "/JemsShow"),
      Panel("Coins & gems: free rewards every day, and gems changed into coins.", Bottom + "0"),
      Panel("Tool shop: the shelves of the workshop, full of tools to buy.", Bottom + "1"),
      Panel("Tasks: jobs for the day and the week that pay extra coins.", Bottom + "3"),
      Panel("Leaderboard: how you rank among the other cleaners. It opens after your first clean rug.", Bottom + "4"),
      Panel("Call customers: once you have done a job in the city, customers come to the counter.",
            "MainCanvas/CustomerButton"),
      Panel("Cleaned rugs: every rug you clean completely hangs here for all to see.", Base + "/CatalougeButton"),
      Panel("Top fans: your most loyal customers.", Base + "/TopFanButton"),
      Panel("Settings: sound, the screen, the keys and the pad.", Base + "/SettingsButton"),
      Panel("Your first job is waiting in the city. Press City to go there.", Bottom + "2", ""),
  };
}

void Build(SceneObject& root) {
  root.SetLayer(5);
  root.AddComponent<RectTransform>()->Fill();
  tutorial::DrawTutorialPictures();
  auto* intro = root.AddComponent<TutorailScript>();
  Handle<TutorailScript> h(intro);

  // Behind the first panels: the workshop dims for the greeting; clear from panel 4 on, it
  // still keeps stray taps off the hub until the last panel.
  Image* bg = UIFactory::ImageBox(&root, "BgImage", {0.5f, 0.5f}, {0, 0}, {0, 0}, glm::vec4(0.10f, 0.08f, 0.07f, 0.80f));
  bg->Object().GetComponent<RectTransform>()->Fill();
  intro->BgImage.Reset(bg);

  const std::vector<Card> cards = Cards();
  for (int n = 1; n <= TutorailScript::PanelCount; ++n) {
    // A copy, because panel 1 gets filler text: the 120 characters make MakeCard reserve enough
    // lines, as the box height is fixed when the card is made.
    Card card = cards[static_cast<size_t>(n - 1)];
    // The greeting is a larger card, its text written when the intro opens.
    if (n == 1) card.Text = std::string(120, 'x');
    // The button captures a handle instead of the raw pointer, so a press after the component is
    // gone does nothing.
    SceneObject* o = tutorial::MakeCard(&root, "Obj" + std::to_string(n), card, [h, n] {
      if (h) h->Next(n);
    });
    intro->Obj.emplace_back(o);
  }
  // Panel 15 waits for the city button: it sits low and to the side of it.
  if (SceneObject* last = intro->Obj.back()->FindChild("Card")) {
    // Y grows downward, so with anchor and pivot at the bottom centre, -250 lifts the card's lower
    // edge 250 units above the bottom of its panel.
    auto* rt = last->GetComponent<RectTransform>();
    rt->AnchorMin = rt->AnchorMax = rt->Pivot = {0.5f, 1};
    rt->AnchoredPosition = {0, -250};
  }
  if (SceneObject* text = intro->Obj.front()->FindDescendant("Text")) intro->Obj1WelcomeText.Reset(text->GetComponent<Text>());
  // MakeCard returns its panels hidden, so the first one has to be switched on here.
  intro->Obj.front()->SetActive(true);
}
}  // namespace

void RegisterIntroTutorialTemplate(World& world) { world.RegisterTemplate(TutorailScript::TemplateName, Build); }

}  // namespace content
