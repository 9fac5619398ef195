/*
 * Shows the task book as three tabs and builds the rows of the chosen one. The tab buttons and the
 * delayed rebuild after an achievement claim both go through Fill, which throws the old rows away
 * and makes new ones from TaskBook::Build.
 */
#include "game/economy/TaskPanel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/TaskBook.h"
#include "game/economy/TaskDetailsPrefab.h"
#include "game/player/GameHandler.h"
#include "game/ui/PanelPattern.h"

TaskPanel* TaskPanel::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName); }

void TaskPanel::Awake() { instance.Reset(this); }

void TaskPanel::RemapReferences(const rw::CloneMap& map) {
  map.Remap(DailyTasks);
  map.Remap(WeaklyTasks);
  map.Remap(Achievements);
  map.Remap(Content);
  map.Remap(CoinsText);
  map.Remap(JemsText);
  map.Remap(TasksDisplayed);
}

void TaskPanel::Start() {
  SetDailyTasks();
  // Changing tabs does not refresh these balances; they are written here once, and a claim counts
  // the coin label up itself.
  if (GameHandler* player = GameHandler::instance.Get()) player->UpdateCoinsAndJems(CoinsText.Get(), JemsText.Get());
}

void TaskPanel::SetDailyTasks() {
  // The first call comes from Start, so opening the panel makes no tab sound; later calls do.
  if (tempCheck) Ledger::InterfaceSound(8);
  tempCheck = true;
  Fill(0);
}

void TaskPanel::SetWeaklyTasks() {
  Ledger::InterfaceSound(8);
  Fill(1);
}

void TaskPanel::SetAchievementsTasks() {
  Ledger::InterfaceSound(8);
  Fill(2);
}

void TaskPanel::SetImagesColor(int a) {
  const glm::vec4 chosen{1, 1, 1, 1}, other{107 / 255.0f, 115 / 255.0f, 147 / 255.0f, 1};
  const rw::Handle<rw::SceneObject>* tabs[] = {&DailyTasks, &WeaklyTasks, &Achievements};
  for (int k = 0; k < 3; ++k)
    if (*tabs[k])
      if (auto* image = (*tabs[k])->GetComponent<rw::Image>()) image->color = k == a ? chosen : other;
}

// The number is both the index into the tab images and the value of TaskBook::Tab, so the two
// orders must agree. The old rows go before the checks, which leaves an empty list when there is
// no player, template or content.
void TaskPanel::Fill(int tab) {
  Shown = tab;
  SetImagesColor(tab);
  for (auto& row : TasksDisplayed)
    if (row) rw::Destroy(&row->Object());
  TasksDisplayed.clear();
  GameHandler* player = GameHandler::instance.Get();
  if (!player || TasksPrefab.empty() || !Content) return;
  const auto which = static_cast<TaskBook::Tab>(tab);
  const std::vector<TaskBook::Task> tasks = TaskBook::Build(which, *player);
  for (size_t n = 0; n < tasks.size(); ++n) {
    const TaskBook::Task& task = tasks[n];
    rw::SceneObject* made = rw::Instantiate(TasksPrefab, Content.Get());
    TaskDetailsPrefab* row = made ? made->GetComponent<TaskDetailsPrefab>() : nullptr;
    if (!row) {
      rw::Log::Error("tasks: the row template '{}' has no TaskDetailsPrefab", TasksPrefab);
      if (made) rw::Destroy(made);
      // Stops at the first bad row, since the others come from the same template.
      return;
    }
    made->SetName("Task" + std::to_string(n));
    TasksDisplayed.emplace_back(row);
    // TaskID and TaskNo together form the key a claim is stored under, so they must be set before
    // the row can be pressed.
    row->TaskID = TaskBook::TaskID(which);
    row->TaskNo = static_cast<int32_t>(n);
    row->ClaimedReward = task.Claimed;
    if (row->TaskDetails) row->TaskDetails->text = task.Text;
    row->SetValues(task.Counter, task.Target);
    if (row->RewardCoinText) row->RewardCoinText->text = std::to_string(task.Reward);
    row->TaskRewardCoins = task.Reward;
    row->TaskComplete = task.Complete;
    // Set up at once as well as when it starts, so no frame shows a wrong claim button.
    row->SetUpClaimButton();
  }
}

void TaskPanel::GoBack() {
  Ledger::InterfaceSound(0);
  PanelPattern::Close(*this);
}
