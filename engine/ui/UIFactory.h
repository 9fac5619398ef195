#pragma once
// Builders for interface elements in the game's look: rounded cream panels with a dark
// outline, teal action buttons, large dark text. Screens and templates are assembled
// from these; every part stays an ordinary object the game can find by name and change.
//
//   SceneObject* canvas = UIFactory::Canvas("MainCanvas");
//   SceneObject* panel = UIFactory::Panel(canvas, "EndPanel", {0.5f, 0.5f}, {0, 0}, {640, 420});
//   UIFactory::Label(panel, "Title", "Well done!", 44);
//   UIFactory::TextButton(panel, "OkButton", "OK")->onClick.AddListener([] { ... });

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace rw {

class SceneObject;
class Button;
class Image;
class Text;
class Slider;
class Toggle;
class InputField;
class ScrollRect;

namespace UIStyle {
inline constexpr glm::vec4 Cream{0.98f, 0.94f, 0.85f, 1};
inline constexpr glm::vec4 CreamDark{0.93f, 0.86f, 0.73f, 1};
inline constexpr glm::vec4 Ink{0.20f, 0.16f, 0.13f, 1};
inline constexpr glm::vec4 Teal{0.09f, 0.60f, 0.58f, 1};
inline constexpr glm::vec4 Gold{0.96f, 0.73f, 0.16f, 1};
inline constexpr glm::vec4 Violet{0.55f, 0.36f, 0.85f, 1};
inline constexpr glm::vec4 Warning{0.86f, 0.24f, 0.20f, 1};
inline constexpr glm::vec4 Green{0.25f, 0.68f, 0.30f, 1};
inline constexpr float TitleSize = 40;
inline constexpr float BodySize = 28;
inline constexpr float SmallSize = 22;
}  // namespace UIStyle

namespace UIFactory {
// A canvas root with the tag ("MainCanvas", "MainCanvas2" or anything else).
SceneObject* Canvas(const std::string& tag, int sortOrder = 0);
// An element with only a rectangle, pinned at `anchor` of its parent.
SceneObject* Element(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size);
SceneObject* Panel(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                   glm::vec4 color = UIStyle::Cream);
Image* ImageBox(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                glm::vec4 color, const std::string& sprite = {});
// A label filling its parent unless placed afterwards.
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float size = UIStyle::BodySize,
            glm::vec4 color = UIStyle::Ink);
Button* TextButton(SceneObject* parent, const std::string& name, const std::string& label,
                   glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0, 0}, glm::vec2 size = {240, 72},
                   glm::vec4 color = UIStyle::Teal);
// A bar that shows `fillAmount` of a gauge: background, then a filled image named "Fill".
Image* Bar(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
           float amount, glm::vec4 color = UIStyle::Teal);
Slider* MakeSlider(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
Toggle* MakeToggle(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                   glm::vec2 position, bool on);
InputField* MakeInputField(SceneObject* parent, const std::string& name, const std::string& placeholder,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A vertical scroll view: "Viewport" (clipping) holding "Content" with a vertical
// layout that fits its rows.
ScrollRect* MakeScrollView(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, float rowSpacing = 8);
}  // namespace UIFactory

}  // namespace rw
