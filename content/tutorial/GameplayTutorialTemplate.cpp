/*
 * Defines the guided first job as a fixed list of cards and builds the overlay that shows them.
 * Cards writes the texts in step order, with Lesson adding the repeated run of cards for one tool,
 * and gives many of them the path of a screen element to frame. Build turns card n into the object
 * "Obj" + n, whose button reports n to TutorialGameplay::Press; the last card has two buttons with
 * handlers of their own. A card's place in the list is its step number, so adding or removing one
 * shifts the later steps.
 */
#include "content/tutorial/GameplayTutorialTemplate.h"

#include <string>
#include <vector>

#include "content/tutorial/TutorialCards.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/player/GameHandler.h"
#include "game/player/ToolClen.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/tutorial/TutorialGameplay.h"
#include "game/tutorial/TutorialSteps.h"

namespace content {
namespace {
using namespace rw;
using tutorial::Card;

// The session screen's elements the cards frame.
const std::string Wall = "MainCanvas/ToolSelectionUI";
// These strings are built from one another when the program starts, in the order they are written,
// so Wall has to stay above List and List above FilterButton. The paths must match the object
// names of the session screen.
const std::string List = Wall + "/ButtonScroll";
const std::string FilterButton = List + "/FilterButton";
const std::string Details = Wall + "/ToolDetailsPanel";
const std::string TakeButton = Details + "/SelectToolOpt/SelectToolButton";
const std::string WallBar = Wall + "/WallBar";
const std::string Balances = "MainCanvas/Balances";
const std::string ToolBar = "MainCanvas/ProgressPanel/ToolBar";
const std::string OverallBar = "MainCanvas/ProgressPanel/OverallBar";
const std::string Eye = "MainCanvas/GamePlayUI/ShowUnShowButton";
const std::string EndButton = "MainCanvas/GamePlayUI/GamePlayUiThings/EndButton";
const std::string Hints = "MainCanvas/HintPanel/Box";
const std::string Shop = "MainCanvas/ToolsPanelScript/Box";

// k counts from 0, and 0 is the Scrub family, as the dust brush card uses it.
std::string FilterOption(int k) { return List + "/Filter/FilterOptions/Filter" + std::to_string(k); }

// The list row of the tool the player is asked to open: the first of that kind they own
// (the tutorial's shop step buys the mud remover, so it counts as owned by then).
std::string Row(TType kind) {
  // The path is worked out while the cards are built, long before the shop step, which is why the
  // mud remover is accepted while still locked. A tool with ToolID 7 gives a path ending in
  // ToolListButton7. With no player or no matching tool the path is empty, the same as for a card
  // without a target.
  int id = -1;
  if (GameHandler* player = GameHandler::instance.Get()) {
    for (const ToolClen& t : player->CleaningTool)
      if (t.ToolType == kind && (t.ToolUnlocked == 1 || kind == TType::MudStainRemoval)) {
        id = t.ToolID;
        break;
      }
  }
  return id < 0 ? std::string() : List + "/ToolScroll/Viewport/Content/ToolListButton" + std::to_string(id);
}

std::string ShopBuyButton() {
  // Takes the first mud remover in the player's list, owned or not. Row picks the same one, so the
  // tool bought in the shop is the one the player is asked to tap afterwards.
  int id = -1;
  if (GameHandler* player = GameHandler::instance.Get())
    for (const ToolClen& t : player->CleaningTool)
      if (t.ToolType == TType::MudStainRemoval) {
        id = t.ToolID;
        break;
      }
  return id < 0 ? std::string() : Shop + "/ToolScroll/Viewport/Content/Tool" + std::to_string(id) + "/BuyButton";
}

// Card kinds by where they stand.
// Over the tool wall the card covers the rug's progress bars (which stay up from the last
// tool) rather than half of them.
Card OnWall(std::string text, std::string button, std::string target = {}) {
  // The braces fill Card by position, so the values here and in the three helpers below have to
  // follow the order of its fields.
  return {std::move(text), std::move(button), std::move(target), tutorial::TopMiddle, {0, 10}, 640, true, false, 128};
}
Card OnRug(std::string text, std::string button, std::string target = {}) {
  // Right of the assistant's corner, left of the eye button, below the rug's front edge.
  return {std::move(text), std::move(button), std::move(target), tutorial::BottomMiddle, {90, -16}, 520, true};
}
Card InMiddle(std::string text, std::string button, std::string target = {}) {
  return {std::move(text), std::move(button), std::move(target), tutorial::Middle, {0, -40}, 640, true};
}
// Over a panel (hints, shop, the end): wide and low, along the panel's title.
Card OverPanel(std::string text, std::string button, std::string target = {}) {
  return {std::move(text), std::move(button), std::move(target), tutorial::TopMiddle, {0, 4}, 880, true, true};
}
// The player acts on the screen: the card does not stop taps.
Card Ask(Card c) {
  // Used where the player must reach the list or the rug while the card is up. The "Tap the ..."
  // cards also have an empty button label, since the tap on the row is the step itself.
  c.Modal = false;
  return c;
}

// A lesson of one tool: the wall, the filter, the family, the tool, the hand, the rug.
void Lesson(std::vector<Card>& c, const std::string& family, int filter, TType kind, const std::string& tool,
            const std::string& work, const std::string& after) {
  // Adds exactly eight cards, and the numbering relies on it: the first call fills 20 to 27, with
  // the tap on the tool at 23, the work on the rug at 25 and the eye button at 27. The same card
  // comes eight numbers later in the next lesson. A card added here would move the steps after it
  // in every lesson.
  c.push_back(OnRug("Back to the wall for the " + tool + ". Press Next and I'll take you there.", "Next"));
  c.push_back(OnWall("Press Next to open the Filter.", "Next", FilterButton));
  c.push_back(OnWall("The " + tool + " is in " + family + ". Press Next to show only those.", "Next",
                     FilterOption(filter)));
  c.push_back(Ask(OnWall("Tap the " + tool + " in the list.", "", Row(kind))));
  c.push_back(OnWall("Press Next and I'll put it in your hand.", "Next", TakeButton));
  c.push_back(Ask(OnRug(work, "Got it", ToolBar)));
  c.push_back(OnRug(after, "Next"));
  c.push_back(OnRug("I hid your buttons while you worked. Press Next to bring them back.", "Next", Eye));
}

std::vector<Card> Cards() {
  std::vector<Card> c;
  // Build reads one card for each step from 1 to Count, so the finished list must hold exactly
  // that many. The number ranges in the comments below help to check this after a change.
  c.reserve(TutorialSteps::Count);
  // 1 to 9: the session screen.
  c.push_back(InMiddle("Welcome to your first job! This rug came in dusty and muddy. I'll show you how to clean "
                       "it, one step at a time.",
                       "Let's go"));
  c.push_back(InMiddle("A job goes in rounds: pick a tool, work it over the rug until its bar is full, then pick "
                       "the next one.",
                       "Next"));
  c.push_back(InMiddle("Your coins, gems and level are up here. Every job you finish pays coins and experience.",
                       "Next", Balances));
  c.push_back(InMiddle("Every tool of your workshop hangs on the wall. This list shows the ones you can use.",
                       "Next", List));
  c.push_back(InMiddle("Filter, at the top of the list, shows one family at a time: scrub, wipers, soaps, water "
                       "or brushes.",
                       "Next", FilterButton));
  c.push_back(InMiddle("Tap a tool in the list or on the wall to read what it does and how much of it you have.",
                       "Next", List));
  c.push_back(InMiddle("Stuck on a rug? Hints tells you which tool it needs next.", "Next", WallBar + "/HintButton"));
  c.push_back(InMiddle("Shop sells new tools and refills, even in the middle of a job.", "Next",
                       WallBar + "/ShopButton"));
  c.push_back(InMiddle("This rug is dusty, so we start with a dust brush.", "Next"));
  // 10 to 19: the dust brush.
  c.push_back(InMiddle("Press Next and I'll open the tool list for you.", "Next"));
  c.push_back(OnWall("Here are your tools.", "Next", List));
  c.push_back(OnWall("Press Next to open the Filter.", "Next", FilterButton));
  c.push_back(OnWall("Dust brushes are in Scrub. Press Next to show only those.", "Next", FilterOption(0)));
  c.push_back(Ask(OnWall("Tap the Straw Dust Brush in the list to see its details.", "", Row(TType::DustRemoval))));
  c.push_back(OnWall("These are its details: what it does and how much of it you have.", "Next", Details));
  c.push_back(OnWall("Press Next and I'll put it in your hand.", "Next", TakeButton));
  c.push_back(Ask(OnRug("Hold and drag over the whole rug until the Tool bar up top is full.", "Got it", ToolBar)));
  c.push_back(OnRug("The dust is gone! Next the rug needs a wash.", "Next", OverallBar));
  c.push_back(OnRug("I hid your buttons while you worked. Press Next to bring them back.", "Next", Eye));
  // 20 to 51: shampoo, brush, water pipe, wiper.
  Lesson(c, "Soaps", TutorialSteps::Soap, TType::Shampoo, "Rug Shampoo",
         "Work the shampoo over the whole rug until the Tool bar is full.", "Lovely suds! Now scrub them in.");
  Lesson(c, "Brushes", TutorialSteps::Brush, TType::Brush, "Scrub Brush",
         "Scrub the whole rug until the Tool bar is full.", "Scrubbed! The dirt is loose; now rinse it out.");
  Lesson(c, "Water", TutorialSteps::Water, TType::WaterPipe, "Water Pipe",
         "Hold and drag to rinse the whole rug. The water is free in this lesson.",
         "Rinsed! Now push the dirty water off the rug.");
  Lesson(c, "Wipers", TutorialSteps::Wiper, TType::Wiper, "Wiper",
         "Pull the wiper across the whole rug until the Tool bar is full.", "Well done, the first round is over!");
  // 52 to 57: the hints.
  c.push_back(OnRug("There's still a mud stain. When you don't know what comes next, ask for a hint.", "Next"));
  c.push_back(OnRug("Press Next to open the hints.", "Next"));
  c.push_back(OverPanel("Using the right tools uncovered five of these hints.", "Next", Hints + "/HintScroll"));
  // The card's own button carries the name of the panel's button it frames, here and on the Close
  // and Buy cards, so the player reads one word for the step.
  c.push_back(OverPanel("Press Reveal for the next one. This one is on the house.", "Reveal", Hints + "/RevealButton"));
  c.push_back(OverPanel("It asks for Mud Stain Removal, a tool you don't have yet.", "Next", Hints + "/HintScroll"));
  c.push_back(OverPanel("Press Close and we'll fetch it from the shop.", "Close", Hints + "/BackButton"));
  // 58 to 68: the shop and the mud remover.
  c.push_back(OnRug("Press Next to go to the wall.", "Next"));
  c.push_back(OnWall("Press Next to open the shop on its soaps.", "Next", WallBar + "/ShopButton"));
  // Works only if the shop list has a row for the mud remover; the path points at the Buy button
  // inside that row.
  c.push_back(OverPanel("There it is: Mud Stain Removal. Press Buy.", "Buy", ShopBuyButton()));
  c.push_back(OverPanel("It's yours! Press Close to go back to the wall.", "Close", Shop + "/BackButton"));
  c.push_back(OnWall("Press Next to open the Filter.", "Next", FilterButton));
  c.push_back(OnWall("It's a soap. Press Next to show the Soaps.", "Next", FilterOption(TutorialSteps::Soap)));
  c.push_back(Ask(OnWall("Your new tool comes first. Tap Mud Stain Removal.", "", Row(TType::MudStainRemoval))));
  c.push_back(OnWall("Press Next and I'll put it in your hand.", "Next", TakeButton));
  c.push_back(Ask(OnRug("Dab it over the mud stains until the Tool bar is full.", "Got it", ToolBar)));
  c.push_back(OnRug("The mud is lifting! One more round: brush, rinse and wipe the stains.", "Next"));
  c.push_back(OnRug("I hid your buttons while you worked. Press Next to bring them back.", "Next", Eye));
  // 69 to 90: the second round.
  Lesson(c, "Brushes", TutorialSteps::Brush, TType::Brush, "Scrub Brush",
         "Scrub the stains until the Tool bar is full.", "Good! Now rinse the stains.");
  Lesson(c, "Water", TutorialSteps::Water, TType::WaterPipe, "Water Pipe", "Rinse the stains until the Tool bar is full.",
         "Nearly there: wipe the water off.");
  Lesson(c, "Wipers", TutorialSteps::Wiper, TType::Wiper, "Wiper", "Wipe the water off until the Tool bar is full.",
         "");
  // Three lessons of eight after card 68 make 92 cards. Cutting to 90 drops the last lesson's
  // closing word, passed as empty text above, and its eye card, and the two cards below become 91
  // and 92. If cards are added or removed earlier, this 90 has to change with them.
  c.resize(90);  // the last lesson's word and eye belong to the end instead
  // 91 and 92: the end.
  c.push_back(OnRug("That's the whole job! Press Finish to see how you did.", "Finish", EndButton));
  c.push_back(OverPanel("Your first job is done! Watch a short video to double your coins, or collect them now.", "Collect",
                        "MainCanvas/EndGamePlanel/EndCard/CollectButton"));
  return c;
}

void Build(SceneObject& root) {
  root.SetLayer(5);
  root.AddComponent<RectTransform>()->Fill();
  tutorial::DrawTutorialPictures();
  auto* panel = root.AddComponent<TutorialGameplay>();
  // The button callbacks copy this handle and check it, so a press after the panel is gone does
  // nothing.
  Handle<TutorialGameplay> h(panel);

  // Made before the cards, so it lies behind them; the blocker at the end is made last to lie on
  // top.
  Image* bg = UIFactory::ImageBox(&root, "BgImage", {0.5f, 0.5f}, {0, 0}, {0, 0}, glm::vec4(0.10f, 0.08f, 0.07f, 0.78f));
  bg->Object().GetComponent<RectTransform>()->Fill();
  panel->BgImage.Reset(&bg->Object());

  const std::vector<Card> cards = Cards();
  for (int n = 1; n <= TutorialSteps::Count; ++n) {
    // Step numbers count from 1 and the list from 0, so step 1 reads cards[0]. The callback
    // captures n by value, which keeps each button tied to its own step.
    SceneObject* o = tutorial::MakeCard(&root, "Obj" + std::to_string(n), cards[static_cast<size_t>(n - 1)], [h, n] {
      if (h) h->Press(n);
    });
    panel->Obj.emplace_back(o);
  }
  // The last card's second button: the video.
  tutorial::AddCardButton(*panel->Obj.back(), "VideoButton", "Double coins", [h] {
    if (h) h->Obj92Button();
  }, false);
  // The last card's ordinary button becomes the one that collects without the video. The rename
  // has to come before the lookup below, and the card needs its button label so that there is a
  // button to find.
  if (SceneObject* collect = panel->Obj.back()->FindDescendant("NextButton")) collect->SetName("FreeButton");
  if (Button* free = panel->Obj.back()->FindDescendant("FreeButton")->GetComponent<Button>()) {
    // MakeCard was given a callback that reports step 92 through Press. Without clearing it, one
    // tap would run both that and Obj92FreeButton.
    free->onClick.RemoveAllListeners();
    free->onClick.AddListener([h] {
      if (h) h->Obj92FreeButton();
    });
  }
  // This is where the tutorial starts: the first card is switched on here, and the later steps are
  // left to TutorialGameplay.
  panel->Obj.front()->SetActive(true);

  // Over everything while the tutorial acts.
  Image* blocker =
      UIFactory::ImageBox(&root, "DynamicBlocker", {0.5f, 0.5f}, {0, 0}, {0, 0}, glm::vec4(0, 0, 0, 0.001f));
  // Fills the screen with an image of almost no opacity, so it can cover what lies below without
  // being seen. It starts switched off and is handed to the panel, which decides when to use it.
  blocker->Object().GetComponent<RectTransform>()->Fill();
  blocker->Object().SetActive(false);
  panel->DynamicBlocker.Reset(&blocker->Object());
}
}  // namespace

// Hands over Build under the name that TutorialGameplay itself declares, so both sides share one
// spelling. The player's tools are looked up when Build runs, so GameHandler should be filled by
// then, or the tool cards have no row to frame.
void RegisterGameplayTutorialTemplate(World& world) { world.RegisterTemplate(TutorialGameplay::TemplateName, Build); }

}  // namespace content
