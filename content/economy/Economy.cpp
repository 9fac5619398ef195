/*
 * Connects the economy's panels to the running game. InstallEconomy registers the templates, fills
 * the seams through which other code opens panels and asks about them, and adds a dump section and
 * developer commands. The panels are reached through their static instance handles, so a panel
 * that isn't there is simply left out of the dump or counted as closed. The dump mostly reads the
 * widgets themselves and so reports what the screen says. Commands answer with an empty string on
 * success and with a message otherwise.
 */
#include "content/economy/Economy.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/economy/CurrencyTemplates.h"
#include "content/economy/HintTemplates.h"
#include "content/economy/TaskTemplates.h"
#include "content/economy/ToolShopTemplates.h"
#include "content/economy/WalkInShop.h"
#include "engine/app/DevCommands.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/locale/LocalDates.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/HintPanel.h"
#include "game/settings/SettingPanel.h"
#include "game/economy/HintPrefab.h"
#include "game/economy/LevelUpRewardPrefab.h"
#include "game/economy/PhyscialShopToolsPrefabs.h"
#include "game/economy/PhysicalShopManager.h"
#include "game/economy/PhysicalShopPanel.h"
#include "game/economy/PhysicalShopTools.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopPanel.h"
#include "game/economy/ShopToolPrefab.h"
#include "game/economy/TaskBook.h"
#include "game/economy/TaskDetailsPrefab.h"
#include "game/economy/TaskPanel.h"
#include "game/economy/ToolsPanelScript.h"
#include "game/player/GameHandler.h"
#include "game/player/PlayerSeams.h"
#include "game/session/SessionSeams.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

namespace content {
namespace {

// An unset label and an empty one both give "", so the dump doesn't tell them apart.
std::string TextOf(const rw::Handle<rw::Text>& t) { return t ? t->text : std::string(); }
// Asks about the whole hierarchy: an object that is active itself but sits under a hidden parent
// counts as not shown.
bool Shown(const rw::Handle<rw::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

nlohmann::json ShopDump(ShopManager& shop) {
  nlohmann::json rows = nlohmann::json::array();
  for (auto& r : shop.objTOols) {
    // Empty handles are skipped, so a row's position in the dump can be lower than its index in
    // objTOols. Match rows by ToolID.
    if (!r) continue;
    // The quantity label can sit inside another text, whose words are dumped as QuantityLabel. The
    // price is treated in a similar way: its parent is the box whose visibility is reported.
    rw::SceneObject* holder = r->ToolQuantity ? r->ToolQuantity->Object().Parent() : nullptr;
    rw::Text* holderText = holder ? holder->GetComponent<rw::Text>() : nullptr;
    rw::SceneObject* priceBox = r->ToolPrice ? r->ToolPrice->Object().Parent() : nullptr;
    rows.push_back({{"ToolID", r->ThisTool ? r->ThisTool->ToolID : -1},
                    {"ToolName", TextOf(r->ToolName)},
                    {"ToolPrice", TextOf(r->ToolPrice)},
                    {"PriceShown", priceBox && priceBox->ActiveInHierarchy()},
                    {"ToolQuantity", TextOf(r->ToolQuantity)},
                    {"QuantityLabel", holderText ? holderText->text : std::string()},
                    {"RefillAmount", TextOf(r->RefillAmount)},
                    {"BuyShown", Shown(r->BuyButton)},
                    {"UpgradeShown", Shown(r->UpgradeButton)},
                    {"RefillShown", Shown(r->RefillButton)}});
  }
  // Finds the open section by its marker. It stays -1 when no marker is shown, and the highest
  // index wins if several are.
  int section = -1;
  for (size_t k = 0; k < shop.SelectedToolSections.size(); ++k)
    if (Shown(shop.SelectedToolSections[k])) section = static_cast<int>(k);
  return {{"InGamePlay", shop.InGamePlay},
          {"section", section},
          {"baseToolType", static_cast<int>(shop.baseToolType)},
          {"coins", TextOf(shop.coins)},
          {"rows", rows}};
}

// Dumps the fixed tools panel, which has set labels instead of a list of rows.
nlohmann::json FixedDump(ToolsPanelScript& p) {
  return {{"WaterCapacity", TextOf(p.WaterCapacity)},
          {"UpgradeWaterCapacity", TextOf(p.UpgradeWaterCapacity)},
          {"RefillAmount", TextOf(p.RefillAmount)},
          {"BuyShown", Shown(p.BuyButton)},
          {"Moth", TextOf(p.TotalAmountOfMoth)},
          {"MudStainR", TextOf(p.TotalAmountOfMudStainR)},
          {"PetStainR", TextOf(p.TotalAmountOfPetStainR)},
          {"DeodrentBottle", TextOf(p.TotalAmountOfDeodrentBottle)},
          {"coins", TextOf(p.CoinsShow)}};
}

// Each panel adds its member only while its instance exists, so a missing key means that the panel
// isn't there. With none present the result is an empty object, not an empty optional.
std::optional<nlohmann::json> EconomyDump() {
  nlohmann::json out = nlohmann::json::object();
  if (ShopManager* shop = ShopManager::instance.Get()) out["toolShop"] = ShopDump(*shop);
  if (ToolsPanelScript* fixed = ToolsPanelScript::instance.Get()) out["fixedPanel"] = FixedDump(*fixed);
  if (TaskPanel* tasks = TaskPanel::instance.Get()) {
    nlohmann::json rows = nlohmann::json::array();
    for (auto& r : tasks->TasksDisplayed) {
      if (!r) continue;
      // TaskID, rewards and flags come from the row's own fields, while the details and value are
      // the label texts as displayed.
      rows.push_back({{"TaskID", r->TaskID},
                      {"TaskNo", r->TaskNo},
                      {"TaskDetails", TextOf(r->TaskDetails)},
                      {"value", TextOf(r->valueText)},
                      {"fill", r->fillImage ? r->fillImage->fillAmount : 0.0f},
                      {"TaskRewardCoins", r->TaskRewardCoins},
                      {"TaskComplete", r->TaskComplete},
                      {"ClaimedReward", r->ClaimedReward},
                      {"ClaimUsable", r->ClaimButton && r->ClaimButton->interactable}});
    }
    out["taskPanel"] = {{"tab", tasks->Shown}, {"CoinsText", TextOf(tasks->CoinsText)}, {"rows", rows}};
  }
  if (PhysicalShopPanel* walkIn = PhysicalShopPanel::instance.Get()) {
    nlohmann::json rows = nlohmann::json::array();
    // Empty entries are kept here, as ToolID -1 and not shown, so that the position in the dump
    // equals the index in CurrentDisplayingToolPrefabs.
    for (auto& r : walkIn->CurrentDisplayingToolPrefabs)
      rows.push_back(
          {{"ToolID", r && r->thisTool ? r->thisTool->ToolID : -1}, {"shown", r && r->Object().ActiveSelf()}});
    PhysicalShopTools* shown = walkIn->CurrentDisplayingTool.Get();
    // Stays a JSON null while no tool is on show.
    nlohmann::json onShow = nullptr;
    if (shown) {
      const glm::vec3 p = shown->Object().GetTransform().LocalPosition;
      onShow = {{"ToolId", shown->ToolId},
                {"forward", glm::length(p - shown->ForwardPos) < 1e-4f},
                {"view", Shown(shown->ToolCamera)}};
    }
    out["walkInShop"] = {{"rows", rows},
                         {"onShow", onShow},
                         {"InitialPanel", Shown(walkIn->InitialPanel)},
                         {"InfoPanel", Shown(walkIn->InfoPanel)},
                         {"SideButtons", Shown(walkIn->SideButtons)},
                         {"Opened", walkIn->Opened},
                         {"Toolname", TextOf(walkIn->Toolname)},
                         {"OwnedAmount", TextOf(walkIn->OwnedAmount)},
                         {"BuyingCost", TextOf(walkIn->BuyingCost)},
                         {"CostBox", walkIn->BuyingCost && walkIn->BuyingCost->Object().Parent() &&
                                         walkIn->BuyingCost->Object().Parent()->ActiveInHierarchy()},
                         {"BuyOrOwnedButtonText", TextOf(walkIn->BuyOrOwnedButtonText)},
                         {"BuyUsable", walkIn->BuyButton && walkIn->BuyButton->interactable}};
  }
  if (ShopPanel* currency = ShopPanel::instance.Get()) {
    // A missing button counts as unusable, the same as one that is switched off.
    auto usable = [](const rw::Handle<rw::Button>& b) { return b && b->interactable; };
    out["currencyShop"] = {{"FreeCoinsCheck", currency->FreeCoinsCheck},
                           {"FreeGemCheck", currency->FreeGemCheck},
                           {"coincheck", currency->coincheck},
                           {"GemCheck", currency->GemCheck},
                           {"CoinsUsable", usable(currency->CoinsRewardButton)},
                           {"GemsUsable", usable(currency->GemRewardButtton)},
                           {"CoinVideoLook", Shown(currency->FreeVideoObj)},
                           {"GemVideoLook", Shown(currency->FreeVideoObjG)}};
  }
  {
    nlohmann::json rows = nlohmann::json::array();
    // The rows are searched for in the whole world because they have no single owner with an
    // instance: the level list and other panels can both hold them. Tell them apart by Level and
    // not by their order.
    for (LevelUpRewardPrefab* r : rw::World::Current().FindObjectsOfType<LevelUpRewardPrefab>())
      rows.push_back({{"Level", r->Level},
                      {"fill", r->LevelFillImage ? r->LevelFillImage->fillAmount : 0.0f},
                      {"usable", r->FreeRward && r->FreeRward->interactable},
                      {"claimed", Shown(r->ClaimedTick)}});
    if (!rows.empty()) out["levelRewards"] = rows;
  }
  if (HintPanel* hints = HintPanel::instance.Get()) {
    nlohmann::json rows = nlohmann::json::array();
    // Adds one boolean per hint, in order; an empty handle counts as still covered.
    for (auto& r : hints->AllHints) rows.push_back(r && r->hintUsed);
    // The reveal button is reached through its price label, since the hint template makes that
    // label a direct child of the button. Moving the label elsewhere would make RevealUsable read
    // false.
    rw::SceneObject* reveal = hints->CoinsText ? hints->CoinsText->Object().Parent() : nullptr;
    auto* revealButton = reveal ? reveal->GetComponent<rw::Button>() : nullptr;
    out["hintPanel"] = {{"uncovered", rows},
                        {"CoinsText", TextOf(hints->CoinsText)},
                        {"RevealUsable", revealButton && revealButton->interactable},
                        {"RewardUsable", hints->RewardHintButton && hints->RewardHintButton->interactable}};
  }
  return out;
}

}  // namespace

// Assigns the functions that other code calls without knowing the panel classes. Calling it again
// only assigns the same functions once more. Templates aren't registered here, so the panels'
// templates must come from InstallEconomy or from the caller.
void InstallEconomySeams() {
  UiSeams::OpenToolShop = [](bool gamePlay, BaseToolType family) { ShopManager::ShowUI(gamePlay, family); };
  UiSeams::OpenHintPanel = [] { HintPanel::ShowUI(); };
  UiSeams::OpenTaskPanel = [] { TaskPanel::ShowUI(); };
  UiSeams::OpenCurrencyShop = [] { ShopPanel::ShowUI(); };
  UiSeams::OpenWalkInShop = [] { PhysicalShopPanel::ShowUI(); };
  // Switches the overview camera off before the panel handles its back press. The two steps are
  // guarded separately, so either one still runs when the other object is missing.
  UiSeams::WalkInShopBack = [] {
    if (PhysicalShopManager* shelves = PhysicalShopManager::instance.Get())
      if (shelves->OverLookCam) shelves->OverLookCam->SetActive(false);
    if (PhysicalShopPanel* panel = PhysicalShopPanel::instance.Get()) panel->backpressed();
  };
  PlayerSeams::CheckForNextDay = [](GameHandler& p) { TaskBook::CheckForNextDay(p); };
  PlayerSeams::CheckForNextWeek = [](GameHandler& p) { TaskBook::CheckForNextWeek(p); };
  PlayerSeams::SetAchievements = [](GameHandler& p) { TaskBook::SetAchievements(p); };
  // An instance handle converts to true while its panel exists, so existence is what counts as
  // open here.
  SessionSeams::IsHintOrSettingsPanelOpen = [] {
    return static_cast<bool>(HintPanel::instance) || static_cast<bool>(SettingPanel::instance);
  };
  // The tool shop and the fixed tools panel both count as the tool shop.
  SessionSeams::IsToolShopOpen = [] { return static_cast<bool>(ShopManager::instance) || ToolsPanelScript::instance; };
}

void InstallEconomy(rw::World& world) {
  RegisterToolShopTemplates(world);
  RegisterHintTemplates(world);
  RegisterTaskTemplates(world);
  RegisterCurrencyTemplates(world);
  RegisterWalkInShopTemplates(world);
  InstallEconomySeams();
  rw::DebugDump::AddSection("economy", EconomyDump);
  // Replaces the clock behind LocalDates, which lets day and week changes be tried without
  // waiting. The argument "system" passes an empty function in place of a fixed time.
  rw::DevCommands::AddCall("clock.Set", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "needs a local time as 2027-01-01T09:30:00";
    if (args[0] == "system") {
      rw::LocalDates::SetClock({});
      return "";
    }
    const std::optional<double> t = rw::LocalDates::ParseIsoLocal(args[0]);
    if (!t) return "needs a local time as 2027-01-01T09:30:00 (or 'system'), not '" + args[0] + "'";
    // The number is copied into the lambda, so the clock stands still: it returns this same moment
    // until it is set again.
    const double at = *t;
    rw::LocalDates::SetClock([at] { return at; });
    return "";
  });
  // Runs the day check at once, on the current player. Together with clock.Set it can play through
  // a change of day.
  rw::DevCommands::AddCall("tasks.CheckForNextDay", [](const std::vector<std::string>&) -> std::string {
    if (!GameHandler::instance) return "no player state";
    GameHandler::instance->CheckForNextDay();
    return "";
  });
  rw::DevCommands::AddCall("tasks.CheckForNextWeek", [](const std::vector<std::string>&) -> std::string {
    if (!GameHandler::instance) return "no player state";
    GameHandler::instance->CheckForNextWeek();
    return "";
  });
  rw::DevCommands::AddCall("tasks.SetCounter", [](const std::vector<std::string>& args) -> std::string {
    // Only keys that TaskBook knows as counters are accepted, so this command can't overwrite
    // other stored preferences.
    if (args.size() != 2 || !TaskBook::IsCounterKey(args[0])) return "needs a task counter key and a whole number";
    char* end = nullptr;
    const long v = std::strtol(args[1].c_str(), &end, 10);
    // strtol leaves `end` at the first character it didn't use: "12" ends at the terminator and
    // passes, "12x" stops at the x and is refused. An empty argument also ends at the terminator,
    // so it needs its own test.
    if (args[1].empty() || *end != '\0') return "needs a whole number, not '" + args[1] + "'";
    rw::Prefs::SetInt(args[0], static_cast<int32_t>(v));
    return "";
  });
  // Wraps a panel opener as a command without arguments. `show` is copied into the command, which
  // therefore doesn't depend on this local helper. A false result is reported as a missing
  // MainCanvas.
  auto open = [](const char* name, std::function<bool()> show) {
    rw::DevCommands::AddCall(name, [show](const std::vector<std::string>& args) -> std::string {
      if (!args.empty()) return "takes no arguments";
      return show() ? "" : "this scene has no MainCanvas";
    });
  };
  open("ui.TaskPanel", [] { return TaskPanel::ShowUI() != nullptr; });
  open("ui.HintPanel", [] { return HintPanel::ShowUI() != nullptr; });
  open("ui.WalkInShop", [] {
    // The shop itself has to be there before its panel opens. The OpenWalkInShop seam doesn't take
    // this step, so its callers have to see to it.
    EnsureWalkInShop();
    return PhysicalShopPanel::ShowUI() != nullptr;
  });
  open("ui.WalkInShopBack", [] {
    UiSeams::WalkInShopBack();
    // Going back with nothing open is no error, so this reports success in every case.
    return true;
  });
  open("ui.CurrencyShop", [] { return ShopPanel::ShowUI() != nullptr; });
  open("ui.ToolShop", [] {
    // Scene index 1 is the cleaning session, and the shop is told whether it opens inside one.
    return ShopManager::ShowUI(rw::World::Current().ActiveSceneIndex() == 1, BaseToolType::Scrub) != nullptr;
  });
  // The level list has no panel class with a ShowUI of its own, so it is opened by its template
  // name.
  open("ui.LevelRewards", [] { return PanelPattern::OpenTemplate(LevelRewardListTemplate, "MainCanvas") != nullptr; });
  rw::DevCommands::AddCall("ui.FixedToolsPanel", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    const bool session = rw::World::Current().ActiveSceneIndex() == 1;
    return ToolsPanelScript::ShowUI(session, BaseToolType::Water) ? "" : "this scene has no MainCanvas";
  });
}

}  // namespace content
