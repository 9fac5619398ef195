/*
 * Assembles the tool shop from code: a tabbed shop panel, the row it lists tools with, and a fixed
 * panel selling tank upgrades, water and four cleaners. Each builder attaches a game component,
 * fills its fields with the widgets it makes and routes button clicks back through a tested
 * handle. Prices, amounts and stock start as placeholders, since nothing here reads the player's
 * data. The rows are reached by template name, which has to agree between the shop panel and the
 * registration at the end.
 */
#include "content/economy/ToolShopTemplates.h"

#include "content/economy/EconomyLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopToolPrefab.h"
#include "game/economy/ToolsPanelScript.h"

namespace content {
namespace {
using namespace rw;
using economy::Action;
using economy::Label;

constexpr glm::vec2 ShopSize{1160, 660};
constexpr float RowWidth = 1096;
// The position in this list is the section number handed to DisplaySetOfTools, so reordering the
// labels would put a caption over another section's tools.
const char* const SectionLabels[] = {"Scrub", "Wipers", "Soaps", "Water", "Brushes"};

// Shared by the shop row and the fixed panel, so both step through the same pictures in the same
// order. Each call returns a fresh list that the component can own.
std::vector<std::string> TankPictures() { return {"WaterTank0", "WaterTank1", "WaterTank2", "WaterTank3"}; }

void BuildShop(SceneObject& root) {
  auto* shop = root.AddComponent<ShopManager>();
  Handle<ShopManager> h(shop);
  economy::DrawCatalogueIcons();
  economy::Frame f = economy::MakeFrame(root, "Tool shop", ShopSize, [h] {
    if (h) h->GoBack();
  });
  shop->coins.Reset(f.Coins);
  // The tabs start at x 32, 246, 460, 674 and 888, and the last ends at 1088 inside the 1160 wide
  // panel. The section number is captured by value, so each tab keeps its own.
  for (int l = 0; l < 5; ++l) {
    Button* tab = economy::Tab(f.Box, "Section" + std::to_string(l), SectionLabels[l],
                               {32 + static_cast<float>(l) * 214, 92}, {200, 60}, [h, l] {
                                 if (h) h->DisplaySetOfTools(l);
                               });
    // Both lists grow in the same pass, so index l means the same section in each. The child
    // lookups are used untested: economy::Tab has to provide children called "Highlight" and
    // "Selected".
    shop->ToolSectionsButtons.emplace_back(tab->Object().FindChild("Highlight")->GetComponent<Image>());
    shop->SelectedToolSections.emplace_back(tab->Object().FindChild("Selected"));
  }
  ScrollRect* scroll = UIFactory::MakeScrollView(f.Box, "ToolScroll", {0, 0}, {32, 168}, {RowWidth + 16, 468}, 10);
  shop->content.Reset(&scroll->content->Object());
  shop->ToolPrefab = "Shop/ToolRow";
}

void BuildRow(SceneObject& root) {
  root.AddComponent<RectTransform>()->SizeDelta = {RowWidth - 16, 112};
  root.SetLayer(5);
  Image* bg = root.AddComponent<Image>();
  bg->color = UIStyle::Cream;
  bg->SetSprite("PanelFlat");
  bg->type = ImageType::Sliced;
  auto* row = root.AddComponent<ShopToolPrefab>();
  Handle<ShopToolPrefab> h(row);
  row->ToolImages.Reset(UIFactory::ImageBox(&root, "ToolImages", {0, 0}, {14, 14}, {84, 84}, glm::vec4(1)));
  row->ToolName.Reset(Label(&root, "ToolName", "", UIStyle::BodySize, {114, 8}, {420, 40}));
  row->ToolName->bold = true;
  row->ToolDescription.Reset(Label(&root, "ToolDescription", "", 19, {114, 48}, {440, 58}));
  row->ToolDescription->alignment = TextAnchor::UpperLeft;
  // The number is a child of the "Owned:" label, so its offset counts from the label's corner, and
  // hiding or moving the label takes the number along.
  Text* holder = Label(&root, "QuantityLabel", "Owned:", UIStyle::SmallSize, {570, 10}, {210, 40});
  row->ToolQuantity.Reset(Label(&holder->Object(), "ToolQuantity", "0", UIStyle::SmallSize, {0, 40}, {210, 40}));
  row->ToolQuantity->bold = true;
  SceneObject* priceBox = UIFactory::Panel(&root, "PriceBox", {0, 0}, {790, 24}, {120, 64}, UIStyle::CreamDark);
  Label(priceBox, "Caption", "Price", 18, {0, 2}, {120, 24}, false);
  row->ToolPrice.Reset(Label(priceBox, "ToolPrice", "0", UIStyle::SmallSize, {0, 26}, {120, 34}, false,
                             glm::vec4(0.72f, 0.52f, 0.05f, 1)));
  row->ToolPrice->bold = true;
  // Buy and Upgrade both call SetToolButton without an argument, so which purchase is meant is
  // settled in the component and not by the button pressed.
  row->BuyButton.Reset(&Action(&root, "BuyButton", "Buy", {930, 24}, {140, 64}, [h] {
                          if (h) h->SetToolButton();
                        })->Object());
  // The tank's two buttons take the price box's and the buy button's place.
  Button* upgrade = Action(
      &root, "UpgradeButton", "Upgrade", {790, 8}, {280, 46},
      [h] {
        if (h) h->SetToolButton();
      },
      UIStyle::Gold);
  // Hidden from the start because it covers the same strip as the price box and Buy: 790 to 1070
  // across, which is 120 for the price, a gap of 20 and 140 for Buy. Whoever shows it must hide
  // those two.
  upgrade->Object().SetActive(false);
  row->UpgradeButton.Reset(&upgrade->Object());
  Button* refill = Action(&root, "RefillButton", "", {790, 58}, {280, 46}, [h] {
    if (h) h->Refill();
  });
  if (auto* t = refill->Object().FindChild("Text")) {
    t->GetComponent<Text>()->text = "Refill";
    t->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 4}, {170, 38});
  }
  row->RefillAmount.Reset(
      Label(&refill->Object(), "RefillAmount", "0 ", UIStyle::SmallSize, {0, 40}, {180, 34}, false, glm::vec4(1)));
  refill->Object().SetActive(false);
  row->RefillButton.Reset(&refill->Object());
  row->WaterToolUpgradeImages = TankPictures();
}

// The fixed panel: the tank on the left, the four cleaners in a column on the right.
void BuildFixedPanel(SceneObject& root) {
  auto* panel = root.AddComponent<ToolsPanelScript>();
  Handle<ToolsPanelScript> h(panel);
  economy::DrawCatalogueIcons();
  // Across the 1040 wide frame the tank takes x 32 to 472 and the cleaners 500 to 1008.
  economy::Frame f = economy::MakeFrame(root, "Water and cleaners", {1040, 600}, [h] {
    if (h) h->GoBack();
  });
  panel->CoinsShow.Reset(f.Coins);
  SceneObject* tank = UIFactory::Panel(f.Box, "WaterTank", {0, 0}, {32, 96}, {440, 472}, UIStyle::CreamDark);
  panel->WaterToolImage.Reset(
      UIFactory::ImageBox(tank, "WaterToolImage", {0.5f, 0}, {0, 20}, {140, 140}, glm::vec4(1), "WaterTank0"));
  panel->WaterToolUpgradeImages = TankPictures();
  Label(tank, "Caption", "Water tank", UIStyle::BodySize, {0, 168}, {440, 40}, false)->bold = true;
  panel->WaterCapacity.Reset(Label(tank, "WaterCapacity", "0 L /0 L", UIStyle::BodySize, {0, 208}, {440, 40}, false));
  Button* buy = Action(
      tank, "BuyButton", "", {30, 268}, {380, 84},
      [h] {
        if (h) h->UpgradeTool("Water");
      },
      UIStyle::Gold);
  // The button is made without a caption, then its text child is filled and moved to the top. In a
  // button 84 high the caption takes y 2 to 42 and the second line, made next, 42 to 78.
  if (auto* t = buy->Object().FindChild("Text")) {
    t->GetComponent<Text>()->text = "Bigger tank";
    t->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 2}, {370, 40});
  }
  panel->UpgradeWaterCapacity.Reset(
      Label(&buy->Object(), "UpgradeWaterCapacity", "", UIStyle::SmallSize, {0, 42}, {380, 36}, false, glm::vec4(1)));
  panel->BuyButton.Reset(&buy->Object());
  // The tank is refilled through the same RefillTool call as the cleaners below; the string alone
  // tells them apart.
  Button* refill = Action(tank, "RefillButton", "", {30, 368}, {380, 84}, [h] {
    if (h) h->RefillTool("Water");
  });
  if (auto* t = refill->Object().FindChild("Text")) {
    t->GetComponent<Text>()->text = "Fill the tank";
    t->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 2}, {370, 40});
  }
  panel->RefillAmount.Reset(
      Label(&refill->Object(), "RefillAmount", "", UIStyle::SmallSize, {0, 42}, {380, 36}, false, glm::vec4(1)));
  panel->RefillButton.Reset(&refill->Object());

  // Pairs a cleaner's fixed data with the two panel fields that show its cost and stock. Name is
  // the scene object's name, while the tool name inside C is both shown to the player and used as
  // the purchase key.
  struct Item {
    const ToolsPanelScript::Consumable& C;
    const char* Name;
    Handle<Text> ToolsPanelScript::*Cost;
    Handle<Text> ToolsPanelScript::*Amount;
  } items[] = {
      {ToolsPanelScript::Moth, "Moth", &ToolsPanelScript::BuyMothCost, &ToolsPanelScript::TotalAmountOfMoth},
      {ToolsPanelScript::MudStain, "MudStainR", &ToolsPanelScript::BuyMudStainRCost,
       &ToolsPanelScript::TotalAmountOfMudStainR},
      {ToolsPanelScript::PetStain, "PetStainR", &ToolsPanelScript::BuyPetStainRCost,
       &ToolsPanelScript::TotalAmountOfPetStainR},
      {ToolsPanelScript::Deodrent, "DeodrentBottle", &ToolsPanelScript::BuyDeodrentBottleCost,
       &ToolsPanelScript::TotalAmountOfDeodrentBottle},
  };
  // Rows are 106 high and 118 apart, so they start at y 96, 214, 332 and 450. The last ends at 556
  // in a 600 high frame; a fifth row would not fit.
  float y = 96;
  for (const Item& item : items) {
    SceneObject* row = UIFactory::Panel(f.Box, item.Name, {0, 0}, {500, y}, {508, 106}, UIStyle::CreamDark);
    Label(row, "Name", item.C.ToolName, UIStyle::SmallSize, {18, 8}, {300, 36})->bold = true;
    Label(row, "Caption", "In stock:", 19, {18, 52}, {100, 36});
    (panel->*item.Amount).Reset(Label(row, "Amount", "0", UIStyle::SmallSize, {120, 52}, {120, 36}));
    // An own copy of the string, captured by value, because the click comes long after the loop
    // and its table are gone. It must stay the same key that RefillTool looks for.
    const std::string name = item.C.ToolName;
    Button* b = Action(row, "BuyButton", "", {300, 14}, {190, 78}, [h, name] {
      if (h) h->RefillTool(name);
    });
    if (auto* t = b->Object().FindChild("Text")) {
      t->GetComponent<Text>()->text = "Buy one";
      t->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 2}, {180, 36});
    }
    (panel->*item.Cost).Reset(Label(&b->Object(), "Cost", "", 19, {0, 40}, {190, 32}, false, glm::vec4(1)));
    y += 118;
  }
}
}  // namespace

void RegisterToolShopTemplates(World& world) {
  world.RegisterTemplate(ShopManager::TemplateName, BuildShop);
  // The same string is stored in the shop's ToolPrefab; changing one without the other leaves the
  // list without its row.
  world.RegisterTemplate("Shop/ToolRow", BuildRow);
  world.RegisterTemplate(ToolsPanelScript::TemplateName, BuildFixedPanel);
}

}  // namespace content
