/*
 * Builds the currency shop and the level rewards from plain UI pieces. The shop and row builders
 * add their component to the root, create the widgets and store them in the component's fields, so
 * that it can change them later. Presses travel the other way, from a button through a lambda to a
 * method of the component. The level list makes no row by hand: it instantiates the row template
 * by name, once per level, and then fills in the level and the coin label.
 */
#include "content/economy/CurrencyTemplates.h"

#include "content/economy/EconomyLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/LevelUpRewardPrefab.h"
#include "game/economy/ShopPanel.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"

namespace content {
namespace {
using namespace rw;
using economy::Action;
using economy::Label;

// Three columns share the width: cards at 32 and 368, each 320 wide, then the exchange at 704, 364
// wide. It ends at 1068, which leaves 32 free at the right as at the left.
constexpr glm::vec2 PanelSize{1100, 620};
constexpr glm::vec4 CoinGold{0.72f, 0.52f, 0.05f, 1};

// A reward card: picture, amount, and the button with its two looks (free, video).
Button* RewardCard(SceneObject* box, const std::string& name, glm::vec2 at, const char* icon, const std::string& amount,
                   glm::vec4 colour, std::function<void()> press, SceneObject*& freeLook, SceneObject*& videoLook) {
  SceneObject* card = UIFactory::Panel(box, name, {0, 0}, at, {320, 440}, UIStyle::CreamDark);
  UIFactory::ImageBox(card, "Icon", {0.5f, 0}, {0, 30}, {150, 150}, glm::vec4(1), icon)->raycastTarget = false;
  Label(card, "Amount", amount, UIStyle::TitleSize, {0, 196}, {320, 56}, false, colour)->bold = true;
  Label(card, "Limit", "Three a day", UIStyle::SmallSize, {0, 250}, {320, 36}, false);
  Button* b = Action(card, "RewardButton", "", {30, 306}, {260, 100}, std::move(press));
  // The button's own caption is hidden because each look brings its own. This runs before the
  // looks exist, as their labels are named "Text" too.
  if (auto* t = b->Object().FindChild("Text")) t->SetActive(false);
  freeLook = UIFactory::Element(&b->Object(), "FreeChanceObj", {0.5f, 0.5f}, {0, 0}, {260, 100});
  Label(freeLook, "Text", "Free today", UIStyle::BodySize, {0, 0}, {260, 100}, false, glm::vec4(1))->bold = true;
  videoLook = UIFactory::Element(&b->Object(), "FreeVideoObj", {0.5f, 0.5f}, {0, 0}, {260, 100});
  Label(videoLook, "Text", "Watch a video", UIStyle::BodySize, {0, 0}, {260, 100}, false, glm::vec4(1))->bold = true;
  // A new card starts in its free look; the video look lies in the same place, so only one of the
  // two should be active.
  videoLook->SetActive(false);
  return b;
}

void BuildShopPanel(SceneObject& root) {
  auto* panel = root.AddComponent<ShopPanel>();
  // The lambdas hold this handle instead of the raw pointer and test it on each press, so a press
  // without a panel behind it does nothing.
  Handle<ShopPanel> h(panel);
  economy::Frame f = economy::MakeFrame(
      root, "Coins and gems", PanelSize,
      [h] {
        if (h) h->GoBack();
      },
      true);
  panel->CoinsText.Reset(f.Coins);
  panel->JemsText.Reset(f.Gems);
  // Both cards write their looks into these two variables. The coin card's looks must therefore be
  // stored in the panel before the second RewardCard call overwrites them.
  SceneObject *freeLook = nullptr, *videoLook = nullptr;
  Button* coins = RewardCard(
      f.Box, "CoinReward", {32, 96}, "CoinIcon", "+1000", CoinGold,
      [h] {
        if (h) h->WatchAddForCoin();
      },
      freeLook, videoLook);
  panel->CoinsRewardButton.Reset(coins);
  panel->FreeChanceObj.Reset(freeLook);
  panel->FreeVideoObj.Reset(videoLook);
  Button* gems = RewardCard(
      f.Box, "GemReward", {368, 96}, "GemIcon", "+100", UIStyle::Violet,
      [h] {
        if (h) h->WatchAddForGem();
      },
      freeLook, videoLook);
  panel->GemRewardButtton.Reset(gems);
  panel->FreeChanceObjG.Reset(freeLook);
  panel->FreeVideoObjG.Reset(videoLook);

  SceneObject* trade = UIFactory::Panel(f.Box, "GemExchange", {0, 0}, {704, 96}, {364, 440}, UIStyle::CreamDark);
  Label(trade, "Title", "Gems for coins", UIStyle::BodySize, {0, 12}, {364, 48}, false)->bold = true;
  // The two lists go together by index: pack 1 is captioned 13000 coins for 100 gems. They are set
  // before the loop because the captions read them.
  panel->CostOfPacks = {50, 100, 250};
  panel->AmountOfPacks = {6000, 13000, 35000};
  // The count must not exceed the length of either list, since the indexing is unchecked. The
  // buttons start at 70, 186 and 302, and the last ends at 402 in a box 440 high.
  for (int a = 0; a < 3; ++a) {
    Button* b = Action(
        trade, "Pack" + std::to_string(a), "", {24, 70 + static_cast<float>(a) * 116}, {316, 100},
        [h, a] {
          if (h) h->AllCoinsPacks(a);
        },
        UIStyle::Gold);
    // The caption moves to the upper part, 8 to 56, to leave the strip from 56 to 92 for the cost.
    if (auto* t = b->Object().FindChild("Text")) {
      t->GetComponent<Text>()->text = std::to_string(panel->AmountOfPacks[static_cast<size_t>(a)]) + " coins";
      t->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 8}, {300, 48});
    }
    Label(&b->Object(), "Cost", "for " + std::to_string(panel->CostOfPacks[static_cast<size_t>(a)]) + " gems",
          UIStyle::SmallSize, {0, 56}, {316, 36}, false, glm::vec4(1));
  }
  Action(
      f.Box, "WebsiteButton", "Our workshop on the web", {PanelSize.x / 2 - 200, 548}, {400, 56},
      [h] {
        if (h) h->OpenLink(ShopPanelWebsite);
      },
      UIStyle::CreamDark);
}

void BuildLevelRow(SceneObject& root) {
  root.SetLayer(5);
  // The parts sit side by side in 560: caption from 16, level number from 86, bar 150 to 340,
  // button 360 to 490, tick 500 to 548.
  root.AddComponent<RectTransform>()->SizeDelta = {560, 84};
  Image* bg = root.AddComponent<Image>();
  bg->color = UIStyle::Cream;
  bg->SetSprite("PanelFlat");
  bg->type = ImageType::Sliced;
  auto* row = root.AddComponent<LevelUpRewardPrefab>();
  Handle<LevelUpRewardPrefab> h(row);
  Label(&root, "Caption", "Level", UIStyle::SmallSize, {16, 0}, {70, 84});
  row->thisLevelText.Reset(Label(&root, "thisLevelText", "0", UIStyle::BodySize, {86, 0}, {56, 84}));
  row->thisLevelText->bold = true;
  row->LevelFillImage.Reset(UIFactory::Bar(&root, "LevelFill", {0, 0}, {150, 28}, {190, 28}, 0, UIStyle::Teal));
  Button* claim = Action(
      &root, "FreeRward", "+100", {360, 12}, {130, 60},
      [h] {
        if (h) h->ClaimReward();
      },
      UIStyle::Gold);
  row->FreeRward.Reset(claim);
  SceneObject* tick = UIFactory::Element(&root, "ClaimedTick", {0, 0}, {500, 12}, {48, 60});
  Label(tick, "Text", "Got", UIStyle::SmallSize, {0, 0}, {48, 60}, false, UIStyle::Green)->bold = true;
  tick->SetActive(false);
  row->ClaimedTick.Reset(tick);
}

// The rows of every level in a list of their own, for the profile and for checks.
void BuildLevelList(SceneObject& root) {
  // There is no panel component here, so Back destroys the root itself. The capture refers to the
  // scene object, not to a local, and so outlives this function.
  economy::Frame f = economy::MakeFrame(root, "Level rewards", {760, 640}, [&root] { Destroy(&root); });
  ScrollRect* scroll = UIFactory::MakeScrollView(f.Box, "LevelScroll", {0, 0}, {100, 96}, {596, 512}, 8);
  // Without a LevelControll the list still gets 30 rows.
  const int levels = LevelControll::instance ? LevelControll::instance->maxLevel : 30;
  for (int l = 0; l < levels; ++l) {
    SceneObject* made = Instantiate(LevelRewardRowTemplate, &scroll->content->Object());
    made->SetName("Level" + std::to_string(l));
    auto* row = made->GetComponent<LevelUpRewardPrefab>();
    // Levels count from 0, so 30 levels give the rows 0 to 29.
    row->Level = l;
    row->CoinsTarget.Reset(&f.Coins->Object());
    row->CoinsLabel.Reset(f.Coins);
  }
  // Without a player the label keeps the "0" that MakeFrame gave it.
  if (GameHandler* player = GameHandler::instance.Get()) f.Coins->text = std::to_string(player->Coins);
}
}  // namespace

void RegisterCurrencyTemplates(World& world) {
  world.RegisterTemplate(ShopPanel::TemplateName, BuildShopPanel);
  world.RegisterTemplate(LevelRewardRowTemplate, BuildLevelRow);
  world.RegisterTemplate(LevelRewardListTemplate, BuildLevelList);
}

}  // namespace content
