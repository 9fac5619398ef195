/*
 * Assembles toasts, dialogs and buttons from UIFactory pieces, adding placement, colours and click
 * listeners. Toast and Dialog each build a whole message under a parent, and BodyText finds its
 * label again by the name "Text" that both give it. Dialog spreads its buttons through AddButtons,
 * while Toast packs its own against the right edge. What they return is still switched on, so
 * hiding it is up to the caller.
 */
#include "content/ui/PanelLook.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace content::look {
namespace {
using namespace rw;

constexpr glm::vec4 DimColor{0.12f, 0.09f, 0.07f, 0.55f};

void AddButtons(SceneObject* parent, const std::vector<ButtonSpec>& buttons, glm::vec2 anchor, glm::vec2 position,
                float gap) {
  const float n = static_cast<float>(buttons.size());
  // The row is n buttons and n - 1 gaps: two buttons with a gap of 28 take 628 units, which puts
  // their centres at -164 and 164 around position.x. Three would take 956, more than the 760 of a
  // dialog.
  const float width = n * ButtonSize.x + (n - 1) * gap;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const ButtonSpec& wanted = buttons[i];
    // Centres of the buttons spread around `position`, left to right in the given order.
    const float x = position.x - width / 2 + ButtonSize.x / 2 + static_cast<float>(i) * (ButtonSize.x + gap);
    Button* b = UIFactory::TextButton(parent, wanted.Name, wanted.Label, anchor, {x, position.y}, ButtonSize,
                                      wanted.Secondary ? UIStyle::CreamDark : UIStyle::Teal);
    if (wanted.Secondary)
      if (auto* label = b->Object().GetComponentInChildren<Text>()) label->color = UIStyle::Ink;
    // The anchor pins the button's pivot; keep the pivot in its middle so the row centres.
    b->Object().GetComponent<RectTransform>()->Pivot = {0.5f, anchor.y};
    if (wanted.OnClick) b->onClick.AddListener(wanted.OnClick);
  }
}
}  // namespace

void MakeOverlayRoot(SceneObject& root) {
  root.SetLayer(5);  // "UI"
  auto* rt = root.GetComponent<RectTransform>();
  // A root that already has a RectTransform keeps it and is just stretched.
  if (!rt) rt = root.AddComponent<RectTransform>();
  rt->Fill();
}

SceneObject* Toast(SceneObject* parent, const std::string& name, const std::string& text,
                   const std::vector<ButtonSpec>& buttons) {
  SceneObject* box = UIFactory::Panel(parent, name, {0.5f, 1}, {0, -ToastBottomMargin}, ToastSize);
  Text* label = UIFactory::Label(box, "Text", text, UIStyle::BodySize);
  auto* lrt = label->Object().GetComponent<RectTransform>();
  // One button takes 240 + 16 = 256 units and leaves the text 736 - 64 - 256 = 416.
  const float buttonsWidth = buttons.empty() ? 0 : static_cast<float>(buttons.size()) * (ButtonSize.x * 0.8f + 16);
  // The text takes what the buttons leave, with a margin that keeps it off the outline.
  lrt->Place({0, 0.5f}, {32, 0}, {ToastSize.x - 64 - buttonsWidth, ToastSize.y - 24});
  label->alignment = buttons.empty() ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft;
  // Placing starts at the right edge, so the list is walked backwards to keep its order from left
  // to right: the last button sits at -24, the one before it at -280.
  float x = -24;
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    Button* b = UIFactory::TextButton(box, it->Name, it->Label, {1, 0.5f}, {x, 0}, {ButtonSize.x * 0.8f, ButtonSize.y});
    if (it->OnClick) b->onClick.AddListener(it->OnClick);
    x -= ButtonSize.x * 0.8f + 16;
  }
  return box;
}

SceneObject* Dialog(SceneObject* parent, const std::string& name, const std::string& title, const std::string& text,
                    const std::vector<ButtonSpec>& buttons) {
  SceneObject* o = UIFactory::Element(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  o->GetComponent<RectTransform>()->Fill();
  // The dimmer catches the taps that miss the box, so nothing behind reacts to them.
  Image* dim = UIFactory::ImageBox(o, "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, DimColor);
  dim->Object().GetComponent<RectTransform>()->Fill();
  // Made after the dimmer, so it lies on top of it.
  SceneObject* box = UIFactory::Panel(o, "Box", {0.5f, 0.5f}, {0, 0}, DialogSize);
  Text* t = UIFactory::Label(box, "Title", title, UIStyle::TitleSize);
  t->bold = true;
  t->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 28}, {DialogSize.x - 64, 56});
  Text* body = UIFactory::Label(box, "Text", text, UIStyle::BodySize);
  // The title ends at 28 + 56 = 84 and the buttons start at 380 - 32 - 88 = 260; this text fills
  // 96 to 244 between them.
  body->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 96}, {DialogSize.x - 80, 148});
  AddButtons(box, buttons, {0.5f, 1}, {0, -32}, 28);
  return o;
}

Text* BodyText(SceneObject& message) {
  // Searches all descendants, because a dialog's label sits inside "Box" and not directly under
  // the message.
  if (SceneObject* t = message.FindDescendant("Text")) return t->GetComponent<Text>();
  return nullptr;
}

Button* ActionButton(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                     glm::vec2 at, glm::vec2 size, std::function<void()> onClick, glm::vec4 color) {
  Button* b = UIFactory::TextButton(parent, name, label, anchor, at, size, color);
  // The comparison is exact, so even a shade close to teal gets the ink label.
  if (color != UIStyle::Teal)
    if (auto* t = b->Object().GetComponentInChildren<Text>()) t->color = UIStyle::Ink;
  b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace content::look
