/*
 * Fills one level-reward row and pays its coins. Start draws the row from the player's level and
 * then lays the stored claim over it. ClaimReward goes by the level and the store, not by the
 * button, and saves the payment before the coin flight and the counting label, which only show it.
 */
#include "game/economy/LevelUpRewardPrefab.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/player/SaveKeys.h"
#include "game/session/end/CoinFlight.h"
#include "game/ui/UiSeams.h"

namespace {
int32_t PlayerLevel() { return LevelControll::instance ? LevelControll::instance->Level : 0; }
void Show(const rw::Handle<rw::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void LevelUpRewardPrefab::RemapReferences(const rw::CloneMap& map) {
  map.Remap(FreeRward);
  map.Remap(ClaimedTick);
  map.Remap(thisLevelText);
  map.Remap(LevelFillImage);
  map.Remap(CoinsTarget);
  map.Remap(CoinsLabel);
}

bool LevelUpRewardPrefab::StoredClaim() const {
  // A negative Level reads entry 0, as the cast to size_t would turn it into a huge index.
  return SaveKeys::LevelReward.Read(static_cast<size_t>(std::max(Level, 0))) == 1;
}

void LevelUpRewardPrefab::Start() {
  // SetValues knows only FreeRewardClaimed, so the stored claim has to come after it, or a claimed
  // row could get its button back.
  SetValues();
  if (StoredClaim()) {
    Show(ClaimedTick, true);
    if (FreeRward) FreeRward->interactable = false;
  }
}

void LevelUpRewardPrefab::SetValues() {
  if (thisLevelText) thisLevelText->text = std::to_string(Level);
  const int32_t level = PlayerLevel();
  if (level >= Level) {
    // For the row of level 5, a player at level 5 gives 0.5, one at 6 gives 1, and one at 4 takes
    // the branch below and gives 0.
    if (LevelFillImage) LevelFillImage->fillAmount = level == Level ? 0.5f : 1.0f;
    if (FreeRewardClaimed) Show(ClaimedTick, true);
    if (FreeRward) FreeRward->interactable = !FreeRewardClaimed;
  } else {
    if (LevelFillImage) LevelFillImage->fillAmount = 0;
    if (FreeRward) FreeRward->interactable = false;
  }
}

void LevelUpRewardPrefab::ClaimReward() {
  GameHandler* player = GameHandler::instance.Get();
  // A level not reached, or a reward already taken, pays nothing whatever the button says.
  if (!player || PlayerLevel() < Level || StoredClaim() ||
      !Ledger::FirstThisFrame("level.claim." + std::to_string(Level)))
    return;
  if (FreeRward) FreeRward->interactable = false;
  Show(ClaimedTick, true);
  // Read before the coins are added, because the label counts up from the old balance.
  const int32_t before = player->Coins;
  // The claim mark and the coins both change before SaveNow, so one save covers the two.
  SaveKeys::LevelReward.Write(static_cast<size_t>(Level), 1);
  player->Coins += RewardCoins;
  Ledger::SaveNow();
  rw::Log::Info("level: the reward of level {} is claimed (+{} coins)", Level, RewardCoins);

  rw::SceneObject* to = UiSeams::HubCoinPosition();
  if (!to && CoinsTarget) to = CoinsTarget.Get();
  CoinFlight::Flight flight;
  flight.Template = player->CoinPrefab;
  flight.Coins = GameHandler::RewardCoinsFlying;
  flight.From.Reset(FreeRward ? &FreeRward->Object() : &Object());
  flight.To.Reset(to);
  flight.Canvas.Reset(Object().Root());
  flight.OnArrived = [] { Ledger::RefreshHub(); };
  StartRoutine(CoinFlight::Fly(std::move(flight)));
  if (CoinsLabel) StartRoutine(CoinFlight::Count(CoinsLabel, before, RewardCoins));
}
