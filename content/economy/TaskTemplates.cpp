/*
 * Assembles the task panel and its list row out of UI factory calls and registers both as
 * templates the world can instantiate by name. Each builder adds its game component first, then
 * creates the widgets and stores them in that component's fields, so the component finds its
 * texts, images and buttons ready. Clicks travel the other way: callbacks capture a handle to the
 * component and test it before calling. The panel knows its rows by template name, so that name
 * must be the one registered at the bottom.
 */
#include "content/economy/TaskTemplates.h"

#include "content/economy/EconomyLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/TaskDetailsPrefab.h"
#include "game/economy/TaskPanel.h"

namespace content {
namespace {
using namespace rw;
using economy::Action;
using economy::Label;

constexpr glm::vec2 PanelSize{1100, 640};
constexpr float RowWidth = 1020;

void BuildPanel(SceneObject& root) {
  auto* panel = root.AddComponent<TaskPanel>();
  Handle<TaskPanel> h(panel);
  economy::Frame f = economy::MakeFrame(
      root, "Tasks", PanelSize,
      [h] {
        if (h) h->GoBack();
      },
      true);
  panel->CoinsText.Reset(f.Coins);
  panel->JemsText.Reset(f.Gems);
  // Member pointers tie each tab to the method it calls and the field that keeps its object, so
  // one loop can build and wire all three.
  const struct {
    const char* Name;
    const char* Label;
    void (TaskPanel::*Act)();
    Handle<SceneObject> TaskPanel::*Slot;
  } tabs[] = {{"DailyTasks", "Daily", &TaskPanel::SetDailyTasks, &TaskPanel::DailyTasks},
              {"WeaklyTasks", "Weekly", &TaskPanel::SetWeaklyTasks, &TaskPanel::WeaklyTasks},
              {"Achievements", "Achievements", &TaskPanel::SetAchievementsTasks, &TaskPanel::Achievements}};
  // A step of 262 with a width of 246 leaves 16 between tabs: they start at x 32, 294 and 556.
  for (int k = 0; k < 3; ++k) {
    // Copied out of the table because the callback outlives this local array.
    auto act = tabs[k].Act;
    Button* b = Action(
        f.Box, tabs[k].Name, tabs[k].Label, {32 + static_cast<float>(k) * 262, 92}, {246, 60},
        [h, act] {
          if (h) (h.Get()->*act)();
        },
        glm::vec4(1));
    b->Object().GetComponentInChildren<Text>()->color = UIStyle::Ink;
    (panel->*tabs[k].Slot).Reset(&b->Object());
  }
  // The view is 1036 wide and a row 1004, which leaves 32 beside the rows.
  ScrollRect* scroll = UIFactory::MakeScrollView(f.Box, "TaskScroll", {0, 0}, {32, 168}, {RowWidth + 16, 444}, 10);
  panel->Content.Reset(&scroll->content->Object());
  panel->TasksPrefab = "Tasks/TaskRow";
}

void BuildRow(SceneObject& root) {
  root.SetLayer(5);
  root.AddComponent<RectTransform>()->SizeDelta = {RowWidth - 16, 100};
  Image* bg = root.AddComponent<Image>();
  bg->color = UIStyle::Cream;
  bg->SetSprite("PanelFlat");
  bg->type = ImageType::Sliced;
  auto* row = root.AddComponent<TaskDetailsPrefab>();
  Handle<TaskDetailsPrefab> h(row);
  row->TaskDetails.Reset(Label(&root, "TaskDetails", "", UIStyle::SmallSize + 2, {20, 6}, {600, 46}));
  row->TaskDetails->bold = true;
  Image* fill = UIFactory::Bar(&root, "Progress", {0, 0}, {20, 58}, {460, 30}, 0, UIStyle::Green);
  row->fillImage.Reset(fill);
  row->valueText.Reset(Label(&root, "Value", "0/0", UIStyle::SmallSize, {490, 54}, {120, 38}));
  economy::DrawCurrencyPictures();
  row->CoinsSpriteList = {"CoinPile0", "CoinPile1", "CoinPile2"};
  row->CoinsImage.Reset(
      UIFactory::ImageBox(&root, "CoinsImage", {0, 0}, {640, 18}, {64, 64}, glm::vec4(1), "CoinPile0"));
  row->RewardCoinText.Reset(Label(&root, "RewardCoinText", "100", UIStyle::BodySize, {712, 0}, {110, 100}, true,
                                  glm::vec4(0.72f, 0.52f, 0.05f, 1)));
  row->RewardCoinText->bold = true;
  Button* claim = Action(&root, "ClaimButton", "In progress", {834, 16}, {160, 68}, [h] {
    if (h) h->ClaimRewardsButton();
  });
  claim->Object().GetComponentInChildren<Text>()->fontSize = UIStyle::SmallSize;
  row->ClaimButton.Reset(claim);
  // The coin position is the claim button's own object, with no separate marker, so it moves with
  // the button.
  row->CoinsPos1.Reset(&claim->Object());
  row->CompleteSprite = "Button";
  row->IncompleteSprite = "PanelFlat";
}
}  // namespace

void RegisterTaskTemplates(World& world) {
  world.RegisterTemplate(TaskPanel::TemplateName, BuildPanel);
  world.RegisterTemplate("Tasks/TaskRow", BuildRow);
}

}  // namespace content
