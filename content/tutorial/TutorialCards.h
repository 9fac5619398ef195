#pragma once
// The look shared by the tutorials' cards: a cream card with a teal edge, a short text, a
// next button, and a gold frame with a bobbing arrow around the element the card talks
// about (TutorialCardFrame, which finds the element by path every frame).
//
// A modal card stops taps everywhere but on its own buttons (a clear catcher over the whole
// screen); a card that asks the player to do something on the screen (open a tool, work
// the rug, press the city button) is not modal.

#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace rw {
class SceneObject;
}

namespace content::tutorial {

struct Card {
  std::string Text;
  std::string Button;   // the next button's label; empty: none
  std::string Target;   // the framed element's path; empty: none
  glm::vec2 Anchor{0.5f, 0};  // where on the screen the card sits
  glm::vec2 Position{0, 12};
  float Width = 560;
  bool Modal = true;
  // The buttons beside the text instead of under it: a low card over a panel's title.
  bool Compact = false;
  float MinHeight = 0;
};

// Where the cards stand: over the tool wall (top middle, between the list button and the
// balances), over the rug view (low, right of the assistant, the rug and its bars free), in the middle.
inline constexpr glm::vec2 TopMiddle{0.5f, 0};
inline constexpr glm::vec2 BottomMiddle{0.5f, 1};
inline constexpr glm::vec2 Middle{0.5f, 0.5f};

// Draws the arrows and the frame's picture once.
void DrawTutorialPictures();
// Objective or panel `name` under `parent`: a full-screen element (hidden) holding "Card"
// (with "Text" and, when asked, "NextButton" calling `next`) and "Highlight".
rw::SceneObject* MakeCard(rw::SceneObject* parent, const std::string& name, const Card& card,
                          std::function<void()> next);
// A second button on the card, beside the first ("VideoButton", "FreeButton").
void AddCardButton(rw::SceneObject& objective, const std::string& name, const std::string& label,
                   std::function<void()> press, bool secondary);

}  // namespace content::tutorial
