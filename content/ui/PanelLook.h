#pragma once
// The shared look of the game's popups and panels, so every screen's dialogs match:
//   Toast   a short notice near the bottom edge, over the scene, without a dimmer: it
//           closes by itself and must not hide the rug or stop the player.
//   Dialog  a question: the screen dims (taps behind it stop there) and a rounded panel
//           with a title, a body and large buttons sits in the middle.
// Sizes are canvas units of the 1280x720 reference; buttons are at least 84 units high
// so they are easy to hit with a thumb.

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/ui/UIFactory.h"

namespace rw {
class Button;
class SceneObject;
class Text;
}  // namespace rw

namespace content::look {

// Narrow enough to leave the session screen's corner buttons free, low enough to leave
// the assistant's bubble free.
inline constexpr glm::vec2 ToastSize{736, 128};
inline constexpr float ToastBottomMargin = 20;
inline constexpr glm::vec2 DialogSize{760, 380};
inline constexpr glm::vec2 ButtonSize{300, 88};

struct ButtonSpec {
  std::string Name;
  std::string Label;
  std::function<void()> OnClick;
  bool Secondary = false;  // drawn in cream instead of teal (cancel, later)
};

// A full-screen interface root for a template (layer "UI", stretched over its parent).
void MakeOverlayRoot(rw::SceneObject& root);
// A toast named `name` under `parent`; its first child is the label "Text" holding `text`.
rw::SceneObject* Toast(rw::SceneObject* parent, const std::string& name, const std::string& text,
                       const std::vector<ButtonSpec>& buttons = {});
// A dialog named `name` under `parent`: "Dim", then "Box" with "Title", "Text" and the
// buttons side by side along its bottom.
rw::SceneObject* Dialog(rw::SceneObject* parent, const std::string& name, const std::string& title,
                        const std::string& text, const std::vector<ButtonSpec>& buttons);
// The body label of a toast or dialog made above.
rw::Text* BodyText(rw::SceneObject& message);
// A screen's labelled button calling `onClick`; on any colour but teal its label is ink.
rw::Button* ActionButton(rw::SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                         glm::vec2 at, glm::vec2 size, std::function<void()> onClick,
                         glm::vec4 color = rw::UIStyle::Teal);

}  // namespace content::look
