#pragma once
// The currency shop: each day the first coin reward and the first gem reward are free,
// the next two of each are paid for by a rewarded video (1000 coins, 100 gems a reward,
// three a day of each); gems buy coin packs; a button opens the game's web page. The
// day's counters live in the preference store and the day change resets them.
//
// Every reward and exchange is written and flushed before it shows, and a reward that
// arrives for a button already used up (a video finishing late) pays nothing.
//
// The look is the template "ShopPanel" (content/economy/).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Button;
class Text;
}  // namespace rw

class ShopPanel : public rw::Component {
  RW_COMPONENT(ShopPanel)

  inline static rw::Handle<ShopPanel> instance;
  static constexpr const char* TemplateName = "ShopPanel";
  static constexpr int32_t CoinReward = 1000;
  static constexpr int32_t GemReward = 100;
  static constexpr int32_t RewardsADay = 3;

  rw::Handle<rw::SceneObject> FreeChanceObj, FreeVideoObj;
  rw::Handle<rw::SceneObject> FreeChanceObjG, FreeVideoObjG;
  std::vector<int32_t> CostOfPacks;
  std::vector<int32_t> AmountOfPacks;
  int32_t FreeCoinsCheck = 0;
  int32_t FreeGemCheck = 0;
  int32_t coincheck = 0;
  int32_t GemCheck = 0;
  rw::Handle<rw::Button> CoinsRewardButton, GemRewardButtton;
  // The panel's own balances (the hub's are refreshed through its seam).
  rw::Handle<rw::Text> CoinsText, JemsText;

  static ShopPanel* ShowUI();

  void Awake() override;
  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void WatchAddForCoin();
  void WatchAddForGem();
  void FreeAddCoins();
  void FreeAddGems();
  void AllCoinsPacks(int a);
  void OpenLink(const std::string& link);
  void ChangeButtonSprites();
  void ChangeButtonSpritesGem();
  void GoBack();

 private:
  struct Currency;
  void Reward(const Currency& c);
  void Refresh();
};
