/*
 * Builds the two house advertisements, a full-screen card and a banner strip, as templates of the
 * World. Both builders take their wording and colour from one rotating choice of subject, so cards
 * and banners advance the same turn. The card builder also hands the HouseAdPanel the parts it
 * works with: card, shine, countdown and close label. Only builder functions are registered, so a
 * subject is picked when a builder runs and needs no game data before that.
 */
#include "content/ads/HouseAdTemplates.h"

#include <string>

#include "content/GameData.h"
#include "content/ui/PanelLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ads/HouseAdPanel.h"
#include "game/ads/HouseAds.h"

namespace content {
namespace {
using namespace rw;

// The wording of one advertisement; Color fills the band behind the card's kicker, and the banner
// uses only Kicker and Title.
struct Subject {
  std::string Kicker;
  std::string Title;
  std::string Line;
  glm::vec4 Color;
};

// Tools and rugs take turns, so a player who watches several sees the range of the game.
Subject NextSubject() {
  static size_t turn = 0;
  const size_t n = turn++;
  if (!HasLoaded() || (Loaded().Tools.empty() && Loaded().Rugs.empty()))
    return {"Rugwright", "Every rug has a story", "Clean it, and the customer tells it.", UIStyle::Teal};
  const GameData& d = Loaded();
  // Even turns show a tool and odd ones a rug, and n / 2 steps through each list. With two tools
  // and three rugs the order is tool 0, rug 0, tool 1, rug 1, tool 0, rug 2. If one list is empty
  // the other serves every turn, which also keeps the modulo below from dividing by zero.
  const bool tool = (n % 2 == 0 && !d.Tools.empty()) || d.Rugs.empty();
  if (tool) {
    const ToolClen& t = d.Tools[(n / 2) % d.Tools.size()];
    // A tool without a shop text falls back to its Discription.
    return {"In the tool shop", t.ToolName, t.ShopDesc.empty() ? t.Discription : t.ShopDesc, UIStyle::Teal};
  }
  const RugData& r = d.Rugs[(n / 2) % d.Rugs.size()];
  return {"A rug waiting in town", r.CarpetName, r.CarpetStory, UIStyle::Violet};
}

void BuildPanel(SceneObject& root) {
  look::MakeOverlayRoot(root);
  auto* panel = root.AddComponent<HouseAdPanel>();
  Handle<HouseAdPanel> h(panel);
  Image* back = UIFactory::ImageBox(&root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.10f, 0.08f, 0.07f, 0.96f});
  back->Object().GetComponent<RectTransform>()->Fill();
  const Subject s = NextSubject();
  SceneObject* holder = UIFactory::Element(&root, "CardHolder", {0.5f, 0.5f}, {0, -10}, {820, 440});
  SceneObject* card = UIFactory::Panel(holder, "Card", {0.5f, 0.5f}, {0, 0}, {820, 440});
  // Clips the shine, which is taller than the card (520 against 440) and starts outside it: its x
  // of -550 lies beyond the card's left edge at -410.
  card->AddComponent<RectMask>();
  UIFactory::ImageBox(card, "Band", {0.5f, 0}, {0, 0}, {820, 96}, s.Color);
  Text* kicker = UIFactory::Label(card, "Kicker", s.Kicker, UIStyle::BodySize, UIStyle::Cream);
  kicker->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 20}, {760, 56});
  Text* title = UIFactory::Label(card, "Subject", s.Title, UIStyle::TitleSize);
  title->bold = true;
  title->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 124}, {760, 60});
  Text* line = UIFactory::Label(card, "Line", s.Line, UIStyle::BodySize);
  line->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 200}, {740, 200});
  Image* shine = UIFactory::ImageBox(card, "Shine", {0.5f, 0.5f}, {-550, 0}, {60, 520}, {1, 1, 1, 0.18f});
  panel->Card.Reset(card->GetComponent<RectTransform>());
  panel->Shine.Reset(shine->Object().GetComponent<RectTransform>());

  Text* note = UIFactory::Label(&root, "HouseNote", "An advertisement of the workshop itself: nothing is tracked.",
                                UIStyle::SmallSize, UIStyle::CreamDark);
  note->Object().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -24}, {900, 40});
  Text* countdown = UIFactory::Label(&root, "Countdown", "Reward in 5", UIStyle::BodySize, UIStyle::Cream);
  countdown->bold = true;
  countdown->Object().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -80}, {600, 48});
  panel->CountdownText.Reset(countdown);
  Button* close = UIFactory::TextButton(&root, "CloseButton", "Close (no reward)", {1, 0}, {-24, 24}, {320, 84},
                                        UIStyle::CreamDark);
  Text* closeLabel = close->Object().GetComponentInChildren<Text>();
  closeLabel->color = UIStyle::Ink;
  panel->CloseLabel.Reset(closeLabel);
  // The listener holds a Handle rather than the raw pointer, and tests it, so a click after the
  // panel is gone does nothing.
  close->onClick.AddListener([h] {
    if (h) h->Close();
  });
}

void BuildBanner(SceneObject& root) {
  root.SetLayer(5);
  auto* rt = root.AddComponent<RectTransform>();
  rt->SizeDelta = {1280, 64};
  Image* strip = UIFactory::ImageBox(&root, "Strip", {0.5f, 0.5f}, {0, 0}, {0, 0}, UIStyle::Ink);
  strip->Object().GetComponent<RectTransform>()->Fill();
  // The strip is decoration, so it must not catch pointer hits meant for what lies beneath.
  strip->raycastTarget = false;
  const Subject s = NextSubject();
  Text* t = UIFactory::Label(&root, "Text", s.Kicker + ": " + s.Title, UIStyle::SmallSize, UIStyle::Cream);
  t->wrap = false;
}

}  // namespace

void RegisterHouseAdTemplates(World& world) {
  world.RegisterTemplate(HouseAdPanel::TemplateName, BuildPanel);
  world.RegisterTemplate(HouseAds::BannerTemplate, BuildBanner);
}

}  // namespace content
