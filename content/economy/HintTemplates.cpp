/*
 * Builds the hint panel and the row it repeats for each hint. The panel builder lays out the list,
 * the notice for when there are no hints, and the two buttons that ask for another one, and stores
 * what the panel needs later in its fields. It makes no rows: it gives HintPanel the list's
 * content object and the name of the row template. A row starts covered.
 */
#include "content/economy/HintTemplates.h"

#include "content/economy/EconomyLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/HintPanel.h"
#include "game/economy/HintPrefab.h"
#include "game/player/GameHandler.h"

namespace content {
namespace {
using namespace rw;
using economy::Action;
using economy::Label;

constexpr glm::vec2 PanelSize{900, 620};
// The scroll view is 16 wider than this and the rows 16 narrower, 836 against 804, which leaves
// room beside the rows.
constexpr float RowWidth = 820;

void BuildPanel(SceneObject& root) {
  auto* panel = root.AddComponent<HintPanel>();
  Handle<HintPanel> h(panel);
  // Draws the pictures of the tools and tool kinds first, so that hint rows can show them even
  // where nothing else has drawn them.
  economy::DrawCatalogueIcons();
  economy::Frame f = economy::MakeFrame(root, "Hints for this rug", PanelSize, [h] {
    if (h) h->GoBack();
  });
  if (GameHandler* player = GameHandler::instance.Get()) f.Coins->text = std::to_string(player->Coins);
  ScrollRect* scroll = UIFactory::MakeScrollView(f.Box, "HintScroll", {0, 0}, {32, 96}, {RowWidth + 16, 396}, 10);
  panel->Content.Reset(&scroll->content->Object());
  // Must equal the name under which RegisterHintTemplates registers BuildRow.
  panel->_HintPrefab = "Hints/HintRow";
  // Shown by the panel when there is no rug to give hints for (outside a session).
  Text* none = Label(f.Box, "NoHints", "Hints come with a rug: open them while you clean one.", UIStyle::BodySize,
                     {32, 220}, {PanelSize.x - 64, 80}, false);
  none->Object().SetActive(false);
  Button* reveal = Action(
      f.Box, "RevealButton", "", {32, 512}, {400, 84},
      [h] {
        if (h) h->RevealHint();
      },
      UIStyle::Gold);
  if (auto* t = reveal->Object().FindChild("Text")) {
    t->GetComponent<Text>()->text = "Reveal the next hint";
    // The caption is moved to the left so that the price fits on the same button: coin from 310 to
    // 346, amount from 350 to 394, out of 400.
    t->GetComponent<RectTransform>()->Place({0, 0}, {20, 0}, {300, 84});
    t->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
    t->GetComponent<Text>()->fontSize = UIStyle::SmallSize + 2;
  }
  UIFactory::ImageBox(&reveal->Object(), "CoinIcon", {0, 0}, {310, 24}, {36, 36}, glm::vec4(1), "CoinIcon")
      ->raycastTarget = false;
  // This is the price on the button, not the player's balance, which is the frame's own coin
  // label. It has to stay a direct child of the button, because the economy dump finds the button
  // as its parent.
  panel->CoinsText.Reset(
      Label(&reveal->Object(), "CoinsText", "0", UIStyle::BodySize, {350, 0}, {44, 84}, true, glm::vec4(1)));
  panel->CoinsText->bold = true;
  Button* video =
      Action(f.Box, "RewardHintButton", "Watch a video for a hint", {PanelSize.x - 432, 512}, {400, 84}, [h] {
        if (h) h->RewardHint();
      });
  video->Object().GetComponentInChildren<Text>()->fontSize = UIStyle::SmallSize + 2;
  panel->RewardHintButton.Reset(video);
}

void BuildRow(SceneObject& root) {
  root.SetLayer(5);
  root.AddComponent<RectTransform>()->SizeDelta = {RowWidth - 16, 104};
  auto* row = root.AddComponent<HintPrefab>();
  // Children of the body by index: 0 number, 1 text, 2 picture, 3 the cover.
  SceneObject* body = UIFactory::Panel(&root, "Body", {0, 0}, {0, 0}, {RowWidth - 16, 104}, UIStyle::Cream);
  // Stretches the body over the root, so the row keeps its parts together if a layout changes its
  // size.
  body->GetComponent<RectTransform>()->Fill();
  // The order of creation from here on sets the child indexes listed above, so a new part belongs
  // after the cover or inside another child.
  row->HintNo.Reset(Label(body, "HintNo", "1", UIStyle::TitleSize, {16, 0}, {56, 104}, false, UIStyle::Teal));
  row->HintNo->bold = true;
  row->HintDescription.Reset(Label(body, "HintDescription", "", UIStyle::SmallSize, {88, 8}, {580, 88}));
  row->ToolImage.Reset(UIFactory::ImageBox(body, "ToolImage", {0, 0}, {RowWidth - 112, 12}, {80, 80}, glm::vec4(1)));
  // Created last, the cover lies over the number, text and picture, and its 0.96 opacity all but
  // hides them.
  SceneObject* cover =
      UIFactory::Panel(body, "Cover", {0, 0}, {0, 0}, {RowWidth - 16, 104}, glm::vec4(0.30f, 0.26f, 0.24f, 0.96f));
  cover->GetComponent<RectTransform>()->Fill();
  Label(cover, "Label", "Hidden hint: use the right tool, or reveal it", UIStyle::SmallSize, {88, 0}, {600, 104}, true,
        glm::vec4(1));
}
}  // namespace

void RegisterHintTemplates(World& world) {
  world.RegisterTemplate(HintPanel::TemplateName, BuildPanel);
  world.RegisterTemplate("Hints/HintRow", BuildRow);
}

}  // namespace content
