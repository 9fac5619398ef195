#pragma once
// One task row: its text, a progress bar with "progress/target", the coin reward with its
// coin pile, and the claim button, usable once the task is complete and not yet claimed.
// A claim is written and its coins credited and flushed before the coins fly to the
// balance, so a process killed during the flight has paid exactly once.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Button;
class Image;
class Text;
}  // namespace rw

class TaskDetailsPrefab : public rw::Component {
  RW_COMPONENT(TaskDetailsPrefab)

  int32_t TaskNo = 99;
  rw::Handle<rw::Text> TaskDetails;
  rw::Handle<rw::Text> RewardCoinText;
  int32_t TaskRewardCoins = 0;
  bool TaskComplete = false;
  bool ClaimedReward = false;
  std::string TaskID;
  // Where the flying coins start.
  rw::Handle<rw::SceneObject> CoinsPos1;
  int32_t currentValue = 0;
  int32_t maxValue = 0;
  rw::Handle<rw::Image> fillImage;
  rw::Handle<rw::Text> valueText;
  std::string IncompleteSprite;
  std::string CompleteSprite;
  rw::Handle<rw::Button> ClaimButton;
  rw::Handle<rw::Image> CoinsImage;
  // Piles for 100, 1000 and 2000 coins.
  std::vector<std::string> CoinsSpriteList;

  static constexpr float AchievementRebuildDelay = 2.0f;

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  // The claim button's look and state, by TaskComplete and ClaimedReward.
  void SetUpClaimButton();
  void ClaimRewardsButton();
  void DelaySetAchivements();
  void SetValues(int32_t current, int32_t max);
  void UpdateFillBar();
};
