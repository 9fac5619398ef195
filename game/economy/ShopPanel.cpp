/*
 * Pays the daily coin and gem rewards and sells coin packs for gems. Both rewards go through
 * Reward, which a Currency tells which counter, keys, button and balance to use. The watch methods
 * decide whether a video comes first, and Reward itself checks the day's limit when the payment is
 * due. Counters are loaded in Start, written with every reward and once more in GoBack.
 */
#include "game/economy/ShopPanel.h"

#include "engine/app/Browser.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/player/GameHandler.h"
#include "game/player/SaveKeys.h"
#include "game/session/SessionSeams.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

namespace Keys = SaveKeys;

// What differs between the coin and the gem reward.
struct ShopPanel::Currency {
  const char* Name;
  // Pointers to members name a field without a panel, so one Currency can serve whichever panel
  // calls Reward.
  int32_t ShopPanel::*Check;      // rewards taken today
  int32_t ShopPanel::*FreeCheck;  // look state
  const SaveKeys::IntKey& FreeKey;
  const SaveKeys::IntKey& CheckKey;
  rw::Handle<rw::Button> ShopPanel::*Button;
  // Called after the day's first reward, to switch from the free look to the video look.
  void (ShopPanel::*Look)();
  int32_t Amount;
  int32_t GameHandler::*Balance;
};

ShopPanel* ShopPanel::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName); }

void ShopPanel::Awake() { instance.Reset(this); }

void ShopPanel::RemapReferences(const rw::CloneMap& map) {
  for (auto* o : {&FreeChanceObj, &FreeVideoObj, &FreeChanceObjG, &FreeVideoObjG}) map.Remap(*o);
  map.Remap(CoinsRewardButton);
  map.Remap(GemRewardButtton);
  map.Remap(CoinsText);
  map.Remap(JemsText);
}

void ShopPanel::Start() {
  if (Keys::DailyFreeCoinReward.Read() == 1) FreeCoinsCheck = 1;
  if (Keys::DailyFreeGemReward.Read() == 1) FreeGemCheck = 1;
  // The flags have to be loaded first, as both look methods do nothing until theirs is 1.
  ChangeButtonSprites();
  ChangeButtonSpritesGem();
  coincheck = Keys::CoinRewardCheck.Read();
  GemCheck = Keys::GemRewardCheck.Read();
  // Turned off while this panel is open; GoBack turns them on again.
  UiSeams::SetHubPlusSigns(false);
  if (coincheck >= RewardsADay && CoinsRewardButton) CoinsRewardButton->interactable = false;
  if (GemCheck >= RewardsADay && GemRewardButtton) GemRewardButtton->interactable = false;
  Refresh();
}

void ShopPanel::ChangeButtonSprites() {
  // Works in one direction only: nothing here brings the free look back once it has been replaced.
  if (FreeCoinsCheck != 1) return;
  if (FreeChanceObj) FreeChanceObj->SetActive(false);
  if (FreeVideoObj) FreeVideoObj->SetActive(true);
}

void ShopPanel::ChangeButtonSpritesGem() {
  if (FreeGemCheck != 1) return;
  if (FreeChanceObjG) FreeChanceObjG->SetActive(false);
  if (FreeVideoObjG) FreeVideoObjG->SetActive(true);
}

void ShopPanel::WatchAddForCoin() {
  // The stored key decides between free and video, not the look of the button.
  if (Keys::DailyFreeCoinReward.Read() != 1) {
    FreeAddCoins();
    return;
  }
  // The panel may be closed by the time the video ends, so the callback holds a handle and does
  // nothing if the panel is gone.
  rw::Handle<ShopPanel> self(this);
  SessionSeams::ShowRewardedVideo([self] {
    if (self) self->FreeAddCoins();
  });
}

void ShopPanel::WatchAddForGem() {
  if (Keys::DailyFreeGemReward.Read() != 1) {
    FreeAddGems();
  } else {
    rw::Handle<ShopPanel> self(this);
    SessionSeams::ShowRewardedVideo([self] {
      if (self) self->FreeAddGems();
    });
  }
  Ledger::RefreshHub();
}

void ShopPanel::FreeAddCoins() {
  // Built on the first call and kept. It holds no panel or player, so it stays valid when the
  // panel is closed and opened again.
  static const Currency coins{"coin",
                              &ShopPanel::coincheck,
                              &ShopPanel::FreeCoinsCheck,
                              Keys::DailyFreeCoinReward,
                              Keys::CoinRewardCheck,
                              &ShopPanel::CoinsRewardButton,
                              &ShopPanel::ChangeButtonSprites,
                              CoinReward,
                              &GameHandler::Coins};
  Reward(coins);
}

void ShopPanel::FreeAddGems() {
  static const Currency gems{"gem",
                             &ShopPanel::GemCheck,
                             &ShopPanel::FreeGemCheck,
                             Keys::DailyFreeGemReward,
                             Keys::GemRewardCheck,
                             &ShopPanel::GemRewardButtton,
                             &ShopPanel::ChangeButtonSpritesGem,
                             GemReward,
                             &GameHandler::Gems};
  Reward(gems);
}

// Pays one reward in a fixed order: checks, task keys, balance, counter, save, and only then the
// screen. The name in the action keeps coin and gem rewards apart, so both can be paid in one
// frame.
void ShopPanel::Reward(const Currency& c) {
  GameHandler* player = GameHandler::instance.Get();
  if (!player || !Ledger::FirstThisFrame(std::string("currency.") + c.Name)) return;
  // A reference, so raising it below changes the panel's own counter, which GoBack writes again.
  int32_t& taken = this->*c.Check;
  // Checked at payment because the count may have reached the limit since the video was started.
  if (taken >= RewardsADay) {
    rw::Log::Info("shop: today's {} rewards are all taken; a late reward pays nothing", c.Name);
    return;
  }
  const bool free = taken == 0;
  if (free) {
    this->*c.FreeCheck = 1;
    c.FreeKey.Write(1);
  } else {
    // A reward paid by a video counts for the video tasks.
    Keys::DailyWatchVideo.Write(1);
    // The weekly count stops at 10: a stored 9 becomes 10, and 10 is left alone.
    if (Keys::WeeklyWatchVideo.Read() != 10) Keys::WeeklyWatchVideo.Write(Keys::WeeklyWatchVideo.Read() + 1);
  }
  player->*c.Balance += c.Amount;
  // Worked out before the counter rises. With a limit of 3, the reward that finds taken at 2 is
  // the last one and leaves it at 3.
  const bool last = taken >= RewardsADay - 1;
  taken += 1;
  c.CheckKey.Write(taken);
  // Balance and counter are both changed by now, so the save cannot hold the coins without the
  // reward being counted.
  Ledger::SaveNow();
  rw::Log::Info("shop: {} reward {} of today: +{}", c.Name, taken, c.Amount);
  if (free) (this->*c.Look)();
  Ledger::RefreshHub();
  Refresh();
  if (last)
    if (auto& b = this->*c.Button) b->interactable = false;
}

void ShopPanel::AllCoinsPacks(int a) {
  GameHandler* player = GameHandler::instance.Get();
  // The index must fit both lists, since price and amount are kept separately and matched by
  // position.
  if (!player || a < 0 || static_cast<size_t>(a) >= CostOfPacks.size() ||
      static_cast<size_t>(a) >= AmountOfPacks.size())
    return;
  // All packs share one action name, so two different packs tapped in one frame buy only the
  // first. Take comes last because it changes the gems, and nothing after it can refuse the
  // purchase.
  if (!Ledger::FirstThisFrame("currency.pack") || !Ledger::Take(player->Gems, CostOfPacks[static_cast<size_t>(a)]))
    return;
  player->Coins += AmountOfPacks[static_cast<size_t>(a)];
  Ledger::SaveNow();
  rw::Log::Info("shop: pack {}: {} gems for {} coins", a, CostOfPacks[static_cast<size_t>(a)],
                AmountOfPacks[static_cast<size_t>(a)]);
  Ledger::RefreshHub();
  Refresh();
}

void ShopPanel::OpenLink(const std::string& link) { rw::OpenURL(link); }

void ShopPanel::Refresh() {
  if (GameHandler* player = GameHandler::instance.Get()) player->UpdateCoinsAndJems(CoinsText.Get(), JemsText.Get());
}

void ShopPanel::GoBack() {
  Keys::CoinRewardCheck.Write(coincheck);
  Keys::GemRewardCheck.Write(GemCheck);
  Ledger::InterfaceSound(0);
  UiSeams::SetHubPlusSigns(true);
  PanelPattern::Close(*this);
}
