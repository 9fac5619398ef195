/*
 * Supplies the shared look of the economy's panels: labels, buttons, tabs and the frame with
 * title, balances and Back. It also paints the coin, gem, pile and tank pictures pixel by pixel
 * into the UI atlas, where widgets find them by name. MakeFrame draws these pictures before it
 * creates the icons that use them, and returns the box and balance labels for the caller to fill.
 */
#include "content/economy/EconomyLook.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cleaning/ToolWall.h"
#include "content/ui/PanelLook.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFactory.h"
#include "game/player/GameHandler.h"

namespace content::economy {
namespace {
using namespace rw;
constexpr glm::vec4 DimColor{0.12f, 0.09f, 0.07f, 0.55f};
constexpr glm::vec4 CoinGold{0.72f, 0.52f, 0.05f, 1};

float Edge(float d) { return std::clamp(0.5f - d * 32, 0.0f, 1.0f); }

void Draw(const std::string& name, glm::vec4 base, glm::vec4 rim, int discs) {
  // A name that is already in the atlas keeps its picture, so repeated calls cost only a lookup.
  if (UIAtlas::Get().FindSprite(name)) return;
  constexpr int N = 64;
  std::vector<uint8_t> px(N * N * 4);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Samples at pixel centres: x = 0 gives about -0.984 and x = 63 gives 0.984, which keeps the
      // picture symmetrical.
      const float u = (x + 0.5f) / N * 2 - 1, v = (y + 0.5f) / N * 2 - 1;
      float a = 0, ring = 0;
      // A pile: `discs` coins stacked from the bottom; one disc is a single coin.
      for (int k = 0; k < discs; ++k) {
        // Coins in a pile rise by 0.28 each and sway 0.12 to either side. Four discs have their
        // centres at 0.55, 0.27, -0.01 and -0.29. Up to five fit; a sixth would be cut off at the
        // top.
        const float cy = discs == 1 ? 0.0f : 0.55f - static_cast<float>(k) * 0.28f;
        const float cx = discs == 1 ? 0.0f : (k % 2 == 0 ? -0.12f : 0.12f);
        const float r = discs == 1 ? 0.9f : 0.45f;
        // In a pile the height is squeezed to 0.55 of the width, so the coins look tilted.
        const float du = (u - cx) / r, dv = (v - cy) / (discs == 1 ? r : r * 0.55f);
        const float d = std::sqrt(du * du + dv * dv);
        // d is 1 on the rim, and multiplying by r brings the distance back to picture units for
        // Edge. The maximum joins the discs into one shape.
        a = std::max(a, Edge((d - 1) * r));
        // The rim colour covers the band from 0.72 of the radius to the edge. The maximum keeps
        // the rims of all the coins visible where they overlap.
        ring = std::max(ring, Edge((d - 1) * r) * (1 - Edge((d - 0.72f) * r)));
      }
      const glm::vec4 c = glm::mix(base, rim, ring);
      uint8_t* p = &px[static_cast<size_t>((y * N + x) * 4)];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      // Opacity comes from the shape alone; the alpha of `base` and `rim` isn't used.
      p[3] = static_cast<uint8_t>(a * 255);
    }
  UIAtlas::Get().AddSprite(name, N, N, px.data());
}
}  // namespace

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float size, glm::vec2 pos,
            glm::vec2 box, bool left, glm::vec4 colour) {
  Text* t = UIFactory::Label(parent, name, text, size, colour);
  t->alignment = left ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
  t->Object().GetComponent<RectTransform>()->Place({0, 0}, pos, box);
  return t;
}

Button* Action(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 pos, glm::vec2 size,
               std::function<void()> click, glm::vec4 colour, glm::vec2 anchor) {
  Button* b = UIFactory::TextButton(parent, name, label, anchor, pos, size, colour);
  if (auto* t = b->Object().GetComponentInChildren<Text>()) {
    // Buttons lower than 64 get the small font: Back, at 56, does, while one of 84 gets the body
    // size.
    t->fontSize = size.y < 64 ? UIStyle::SmallSize : UIStyle::BodySize;
    // The pale backgrounds need dark text. The test is an exact match, so a slightly different
    // cream keeps the default text colour.
    if (colour == UIStyle::CreamDark || colour == UIStyle::Cream) t->color = UIStyle::Ink;
  }
  if (click) b->onClick.AddListener(std::move(click));
  return b;
}

Button* Tab(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 pos, glm::vec2 size,
            std::function<void()> click) {
  Button* b = Action(parent, name, label, pos, size, std::move(click), UIStyle::CreamDark);
  Image* bar = UIFactory::ImageBox(&b->Object(), "Highlight", {0.5f, 1}, {0, 0}, {size.x - 16, 8}, UIStyle::Gold);
  bar->raycastTarget = false;
  SceneObject* selected = UIFactory::Element(&b->Object(), "Selected", {0.5f, 0}, {0, -6}, {size.x, 6});
  UIFactory::ImageBox(selected, "Mark", {0.5f, 0.5f}, {0, 0}, {size.x - 40, 6}, UIStyle::Teal)->raycastTarget = false;
  // The two marks are hidden in different ways and must be shown accordingly: "Selected" by
  // SetActive on its object, "Highlight" by SetEnabled on its image.
  selected->SetActive(false);
  bar->SetEnabled(false);
  return b;
}

Frame MakeFrame(SceneObject& root, const std::string& title, glm::vec2 size, std::function<void()> back,
                bool withGems) {
  look::MakeOverlayRoot(root);
  Frame f;
  // The dimmer catches the taps that miss the box, so nothing behind reacts to them.
  Image* dim = UIFactory::ImageBox(&root, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, DimColor);
  dim->Object().GetComponent<RectTransform>()->Fill();
  f.Box = UIFactory::Panel(&root, "Box", {0.5f, 0.5f}, {0, 0}, size);
  // Everything at the right is measured from here, 16 before the Back button. With a width of 1100
  // and gems, `right` is 900, the gem icon stands at 520 and the title gets min(550, 472) = 472,
  // ending at 504.
  const float right = size.x - 200;
  // The title keeps clear of the balances at its right.
  const float titleWidth = std::min(size.x * 0.5f, right - (withGems ? 380.0f : 190.0f) - 48);
  Text* t = Label(f.Box, "Title", title, UIStyle::TitleSize, {32, 18}, {titleWidth, 56});
  t->bold = true;
  DrawCurrencyPictures();
  UIFactory::ImageBox(f.Box, "CoinIcon", {0, 0}, {right - 190, 26}, {40, 40}, glm::vec4(1), "CoinIcon")->raycastTarget =
      false;
  f.Coins = Label(f.Box, "Coins", "0", UIStyle::BodySize, {right - 144, 24}, {130, 44}, true, CoinGold);
  f.Coins->bold = true;
  // Without gems `Gems` stays null, so callers must not use it unless they asked for it.
  if (withGems) {
    UIFactory::ImageBox(f.Box, "GemIcon", {0, 0}, {right - 380, 26}, {40, 40}, glm::vec4(1), "GemIcon")->raycastTarget =
        false;
    f.Gems = Label(f.Box, "Gems", "0", UIStyle::BodySize, {right - 334, 24}, {130, 44}, true, UIStyle::Violet);
    f.Gems->bold = true;
  }
  Action(f.Box, "BackButton", "Back", {size.x - 184, 20}, {160, 56}, std::move(back), UIStyle::CreamDark);
  return f;
}

void DrawCatalogueIcons() {
  GameHandler* player = GameHandler::instance.Get();
  // The catalogue belongs to the player, so without one no tool picture is drawn.
  if (!player) return;
  for (const ToolClen& record : player->CleaningTool) {
    DrawToolIcon(record);
    // The hints name their tool by kind ("tool_kind_" + kind): the kind's first catalogue
    // tool lends it its look.
    ToolClen kind = record;
    kind.ToolPic = "tool_kind_" + std::to_string(static_cast<int>(record.ToolType));
    DrawToolIcon(kind);
  }
}

// Also draws the water tanks, "WaterTank0" to "WaterTank3", by reusing the coin discs in blue. The
// piles start at two discs, so "CoinPile2" has four.
void DrawCurrencyPictures() {
  const glm::vec4 gold{0.96f, 0.76f, 0.20f, 1}, goldRim{0.70f, 0.48f, 0.06f, 1};
  Draw("CoinIcon", gold, goldRim, 1);
  Draw("GemIcon", glm::vec4(0.66f, 0.48f, 0.95f, 1), glm::vec4(0.40f, 0.22f, 0.70f, 1), 1);
  Draw("CoinPile0", gold, goldRim, 2);
  Draw("CoinPile1", gold, goldRim, 3);
  Draw("CoinPile2", gold, goldRim, 4);
  // The tank grows with its size: one drum for 10 L up to four for 2000 L.
  for (int k = 0; k < 4; ++k)
    Draw("WaterTank" + std::to_string(k), glm::vec4(0.35f, 0.62f, 0.92f, 1), glm::vec4(0.15f, 0.35f, 0.65f, 1), k + 1);
}

}  // namespace content::economy
