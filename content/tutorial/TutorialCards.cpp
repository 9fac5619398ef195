/*
 * Builds tutorial cards out of plain UI elements and draws the arrow pictures they use. MakeCard
 * estimates the wrapped text's height, sizes the box from it, adds the text and the optional next
 * button, and ends with a highlight whose TutorialCardFrame gets the target's path. AddCardButton
 * later puts a second button into a box made that way, in the room MakeCard left for it.
 * DrawTutorialPictures belongs before the first card, since highlights name the arrow sprites.
 */
#include "content/tutorial/TutorialCards.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFactory.h"
#include "game/tutorial/TutorialCardFrame.h"

namespace content::tutorial {
namespace {
using namespace rw;

constexpr glm::vec4 FrameGold{1.0f, 0.80f, 0.12f, 1};
constexpr glm::vec4 CardEdge{0.09f, 0.60f, 0.58f, 1};
constexpr float Edge = 6;
constexpr float TextSize = UIStyle::SmallSize + 2;
// Shared by the height and text width sums in MakeCard and by the offset in AddCardButton, so a
// new size moves all of them together.
constexpr glm::vec2 NextSize{190, 64};

// A downward arrow (a broad head on a short shaft) with a dark outline, 64x64.
void DrawArrow(const std::string& name, bool up) {
  constexpr int N = 64;
  std::vector<uint8_t> px(N * N * 4, 0);
  // Tests a point in 0..1 coordinates; grow widens the shape for the outline. The head's half
  // width is 0.55 * 0.85 = 0.47 at y 0.40 and shrinks to 0 at the tip, 0.95. The shaft runs on to
  // 0.45, so the two overlap without a gap.
  auto inside = [](float x, float y, float grow) {
    // Head: the triangle from y 0.42 down to the tip at 0.95; shaft above it.
    const float head = (y >= 0.40f - grow && y <= 0.95f + grow) && std::abs(x - 0.5f) <= (0.95f - y) * 0.85f + grow;
    const float shaft = (y >= 0.05f - grow && y < 0.45f) && std::abs(x - 0.5f) <= 0.13f + grow;
    return head || shaft;
  };
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float fill = 0, outline = 0;
      // Four samples per pixel in a 2x2 grid, at 0.25 and 0.75 of its width and height, soften the
      // edges; each adds a quarter.
      for (int s = 0; s < 4; ++s) {
        const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / N;
        float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / N;
        // Flipping v turns the same shape upside down, so both arrows share one outline test.
        if (up) v = 1 - v;
        if (inside(u, v, 0)) fill += 0.25f;
        if (inside(u, v, 0.05f)) outline += 0.25f;
      }
      uint8_t* p = &px[static_cast<size_t>((y * N + x) * 4)];
      // Alpha is the coverage of the grown shape, and f is the gold share of that. With fill 0.25
      // and outline 0.75 the pixel is 0.75 opaque and one third gold, the rest dark. The test on a
      // avoids dividing by zero outside the arrow.
      const float a = std::max(fill, outline);
      const float f = a > 0 ? fill / a : 0;
      p[0] = static_cast<uint8_t>((FrameGold.r * f + 0.2f * (1 - f)) * 255);
      p[1] = static_cast<uint8_t>((FrameGold.g * f + 0.16f * (1 - f)) * 255);
      p[2] = static_cast<uint8_t>((FrameGold.b * f + 0.13f * (1 - f)) * 255);
      p[3] = static_cast<uint8_t>(a * 255);
    }
  UIAtlas::Get().AddSprite(name, N, N, px.data());
}

int Lines(const std::string& text, float width) {
  // About half the font size per character in this face; wrapped words waste a little.
  const float perLine = width / (TextSize * 0.52f);
  return std::max(1, static_cast<int>(std::ceil(static_cast<float>(text.size()) / (perLine * 0.97f))));
}

void MakeHighlight(SceneObject* parent, const std::string& target) {
  SceneObject* h = UIFactory::Element(parent, "Highlight", {0, 0}, {0, 0}, {10, 10});
  auto* hl = h->AddComponent<TutorialCardFrame>();
  hl->Target = target;
  SceneObject* frame = UIFactory::Element(h, "Frame", {0, 0}, {0, 0}, {0, 0});
  frame->GetComponent<RectTransform>()->Fill();
  struct Side {
    const char* name;
    glm::vec2 min, max, pivot, size;
  };
  // Each bar is anchored along one side of the frame and stretches with it; the zero in its size
  // adds nothing to that length. Its pivot lies on the same side, so the thickness of Edge grows
  // inward.
  for (const Side& s : {Side{"Top", {0, 0}, {1, 0}, {0.5f, 0}, {0, Edge}}, Side{"Bottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, Edge}},
                        Side{"Left", {0, 0}, {0, 1}, {0, 0.5f}, {Edge, 0}},
                        Side{"Right", {1, 0}, {1, 1}, {1, 0.5f}, {Edge, 0}}}) {
    Image* edge = UIFactory::ImageBox(frame, s.name, {0, 0}, {0, 0}, {0, 0}, FrameGold);
    // The frame lies over the element the player may have to press, so its bars must let taps
    // through.
    edge->raycastTarget = false;
    auto* rt = edge->Object().GetComponent<RectTransform>();
    rt->AnchorMin = s.min;
    rt->AnchorMax = s.max;
    rt->Pivot = s.pivot;
    rt->SizeDelta = s.size;
  }
  Image* arrow = UIFactory::ImageBox(h, "Arrow", {0.5f, 0}, {0, 0}, {56, 56}, glm::vec4(1), "TutorialArrowDown");
  arrow->raycastTarget = false;
  hl->Frame.Reset(frame);
  hl->Arrow.Reset(arrow);
  hl->ArrowDown = "TutorialArrowDown";
  hl->ArrowUp = "TutorialArrowUp";
}
}  // namespace

void DrawTutorialPictures() {
  // Both arrows are drawn together, so finding one is enough to know that the work is done.
  if (UIAtlas::Get().FindSprite("TutorialArrowDown")) return;
  DrawArrow("TutorialArrowDown", false);
  DrawArrow("TutorialArrowUp", true);
}

// The element comes back hidden, and the caller decides when to activate it. An empty next still
// gives a button, only without a listener.
SceneObject* MakeCard(SceneObject* parent, const std::string& name, const Card& card, std::function<void()> next) {
  SceneObject* o = UIFactory::Element(parent, name, {0, 0}, {0, 0}, {0, 0});
  o->GetComponent<RectTransform>()->Fill();
  if (card.Modal) {
    // Clear, but it takes the taps that miss the card.
    Image* catcher = o->AddComponent<Image>();
    catcher->color = glm::vec4(0, 0, 0, 0.001f);
  }
  const bool beside = card.Compact && !card.Button.empty();
  // 48 is the 24 margin on both sides. A compact card also gives up 2 * 190 + 32 = 412 for two
  // buttons, so at width 900 the text gets 440. The second button is allowed for even when
  // AddCardButton is never called.
  const float textWidth = card.Width - 48 - (beside ? 2 * NextSize.x + 32 : 0);
  const float textHeight = static_cast<float>(Lines(card.Text, textWidth)) * (TextSize * 1.25f);
  // With 50 of text, a card with a button below is 20 + 50 + 96 = 166 high, one without a button
  // 90, and a compact one max(86, 96) = 96. MinHeight can only raise the result.
  const float height = std::max(card.MinHeight, beside ? std::max(textHeight + 36, NextSize.y + 32)
                                                      : 20 + textHeight + (card.Button.empty() ? 20 : NextSize.y + 32));
  SceneObject* box = UIFactory::Panel(o, "Card", card.Anchor, card.Position, {card.Width, height}, CardEdge);
  // Inset by 4 on each side, so the box behind it shows as the coloured edge.
  SceneObject* inner = UIFactory::Panel(box, "Inner", {0, 0}, {4, 4}, {card.Width - 8, height - 8}, UIStyle::Cream);
  inner->GetComponent<Image>()->raycastTarget = false;
  Text* text = UIFactory::Label(box, "Text", card.Text, TextSize);
  text->alignment = TextAnchor::UpperLeft;
  text->wrap = true;
  text->Object().GetComponent<RectTransform>()->Place({0, 0}, {24, beside ? (height - textHeight) / 2 - 2 : 18},
                                                      {textWidth, textHeight + 6});
  if (!card.Button.empty()) {
    Button* b = UIFactory::TextButton(box, "NextButton", card.Button, {1, 1}, {-20, -16}, NextSize);
    if (auto* label = b->Object().GetComponentInChildren<Text>(true)) label->fontSize = UIStyle::SmallSize + 2;
    if (next) b->onClick.AddListener(std::move(next));
  }
  MakeHighlight(o, card.Target);
  o->SetActive(false);
  return o;
}

// Needs an objective made by MakeCard; without a "Card" child it does nothing. The box is not
// resized here, so the button relies on the height MakeCard chose.
void AddCardButton(SceneObject& objective, const std::string& name, const std::string& label,
                   std::function<void()> press, bool secondary) {
  SceneObject* box = objective.FindChild("Card");
  if (!box) return;
  // The offset from the right is 20 + 190 + 16 = 226: the next button's margin and width, then a
  // gap of 16.
  Button* b = UIFactory::TextButton(box, name, label, {1, 1}, {-20 - NextSize.x - 16, -16}, NextSize,
                                    secondary ? UIStyle::CreamDark : UIStyle::Teal);
  if (auto* t = b->Object().GetComponentInChildren<Text>(true)) {
    t->fontSize = UIStyle::SmallSize + 2;
    if (secondary) t->color = UIStyle::Ink;
  }
  if (press) b->onClick.AddListener(std::move(press));
}

}  // namespace content::tutorial
