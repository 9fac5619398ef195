#pragma once
// One row of the level rewards in the player's profile: the level, a fill showing whether
// the player has passed it (full), stands on it (half) or not yet (empty), and a claim of
// 100 coins once per level reached, remembered under "LevelReward" + level. The profile
// panel makes one row per level and sets Level.
//
// The claim is written and its coins credited and flushed before they fly.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Button;
class Image;
class Text;
}  // namespace rw

class LevelUpRewardPrefab : public rw::Component {
  RW_COMPONENT(LevelUpRewardPrefab)

  static constexpr int32_t RewardCoins = 100;

  int32_t Level = 0;
  bool FreeRewardClaimed = false;
  rw::Handle<rw::Button> FreeRward;
  rw::Handle<rw::SceneObject> ClaimedTick;
  rw::Handle<rw::Text> thisLevelText;
  rw::Handle<rw::Image> LevelFillImage;
  // Where the coins fly to and the label that counts up (the hub's, when there is one).
  rw::Handle<rw::SceneObject> CoinsTarget;
  rw::Handle<rw::Text> CoinsLabel;

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SetValues();
  void ClaimReward();

  bool StoredClaim() const;
};
