/*
 * Shows one task's progress and pays its reward when the claim button is pressed. The panel fills
 * in the fields, then calls SetUpClaimButton, which derives the button's state from them. A claim
 * marks the task, credits the coins and saves, and only then starts the animation, which runs on
 * the panel.
 */
#include "game/economy/TaskDetailsPrefab.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/TaskPanel.h"
#include "game/player/GameHandler.h"
#include "game/session/end/CoinFlight.h"
#include "game/ui/UiSeams.h"

void TaskDetailsPrefab::RemapReferences(const rw::CloneMap& map) {
  map.Remap(TaskDetails);
  map.Remap(RewardCoinText);
  map.Remap(CoinsPos1);
  map.Remap(fillImage);
  map.Remap(valueText);
  map.Remap(ClaimButton);
  map.Remap(CoinsImage);
}

void TaskDetailsPrefab::Start() { SetUpClaimButton(); }

// Only assigns from the fields, so the panel and Start can both call it. A claimed task keeps the
// complete look but cannot be pressed.
void TaskDetailsPrefab::SetUpClaimButton() {
  if (ClaimButton) {
    auto* look = ClaimButton->Object().GetComponent<rw::Image>();
    if (TaskComplete) {
      if (look) look->SetSprite(CompleteSprite);
      if (auto* label = ClaimButton->Object().GetComponentInChildren<rw::Text>()) label->text = "Claim";
      ClaimButton->interactable = !ClaimedReward;
    } else {
      if (look) look->SetSprite(IncompleteSprite);
      ClaimButton->interactable = false;
    }
  }
  // A reward without a pile of its own keeps -1 and leaves the template's picture in place.
  int pile = -1;
  if (TaskRewardCoins == 100) pile = 0;
  if (TaskRewardCoins == 1000) pile = 1;
  if (TaskRewardCoins == 2000) pile = 2;
  if (CoinsImage && pile >= 0 && static_cast<size_t>(pile) < CoinsSpriteList.size())
    CoinsImage->SetSprite(CoinsSpriteList[static_cast<size_t>(pile)]);
}

void TaskDetailsPrefab::SetValues(int32_t current, int32_t max) {
  // Progress past the target is cut, so 7 of 3 shows as 3/3. The inner max keeps the upper bound
  // from falling below 0, which std::clamp does not allow.
  currentValue = std::clamp(current, 0, std::max(max, 0));
  maxValue = max;
  UpdateFillBar();
}

void TaskDetailsPrefab::UpdateFillBar() {
  // The cast comes before the division; whole numbers would turn 2/3 into 0. A target of 0 gives
  // an empty bar instead of a division by zero.
  if (fillImage) fillImage->fillAmount = maxValue > 0 ? static_cast<float>(currentValue) / maxValue : 0.0f;
  if (valueText) valueText->text = std::to_string(currentValue) + "/" + std::to_string(maxValue);
}

void TaskDetailsPrefab::ClaimRewardsButton() {
  if (ClaimedReward || !TaskComplete) return;
  GameHandler* player = GameHandler::instance.Get();
  if (!player || !Ledger::FirstThisFrame("task.claim." + TaskID + std::to_string(TaskNo))) return;
  ClaimedReward = true;
  Ledger::EffectsSound(9);
  rw::Prefs::SetInt(TaskID + std::to_string(TaskNo), 1);
  // The coins are the player's the moment the claim is written: credited and flushed
  // together, the flight only shows them arriving.
  const int32_t before = player->Coins;
  // The old balance is taken before this line because the label counts up from it: 500 coins and a
  // reward of 1000 start at 500.
  player->Coins += TaskRewardCoins;
  Ledger::SaveNow();
  rw::Log::Info("tasks: {} task {} claimed for {} coins ({} now)", TaskID, TaskNo, TaskRewardCoins, player->Coins);

  TaskPanel* panel = TaskPanel::instance.Get();
  // The coins fly to the hub's balance if there is one, otherwise to the panel's own label.
  rw::SceneObject* to = UiSeams::HubCoinPosition();
  rw::Text* label = panel ? panel->CoinsText.Get() : nullptr;
  if (!to && label) to = &label->Object();
  CoinFlight::Flight flight;
  flight.Template = player->CoinPrefab;
  flight.Coins = GameHandler::RewardCoinsFlying;
  flight.From = CoinsPos1 ? CoinsPos1 : rw::Handle<rw::SceneObject>(&Object());
  flight.To.Reset(to);
  flight.Canvas.Reset(Object().Root());
  flight.OnArrived = [] { Ledger::RefreshHub(); };
  if (panel) {
    panel->StartRoutine(CoinFlight::Fly(std::move(flight)));
    if (label) panel->StartRoutine(CoinFlight::Count(rw::Handle<rw::Text>(label), before, TaskRewardCoins));
  }
  if (ClaimButton) ClaimButton->interactable = false;
  Ledger::RefreshHub();
  // Only achievements go on to a further target after a claim, so only their tab is rebuilt.
  if (TaskID == "Achievements") DelaySetAchivements();
}

void TaskDetailsPrefab::DelaySetAchivements() {
  // The panel rebuilds the tab (this row goes with it), so it waits, not the row.
  if (TaskPanel* panel = TaskPanel::instance.Get())
    panel->Invoke("DelaySetAchivements", AchievementRebuildDelay, [panel] {
      panel->SetAchievementsTasks();
      Ledger::RefreshHub();
    });
}
