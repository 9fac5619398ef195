#pragma once
// The common frame of the economy's panels (tool shop, tasks, hints, currency shop,
// walk-in shop list): a dimmed screen, a cream box with a title, a coin label and a back
// button, so every panel reads the same. Sizes are canvas units of the 1280x720 reference.

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace rw {
class SceneObject;
class Text;
class Image;
class Button;
}  // namespace rw

namespace content::economy {

struct Frame {
  rw::SceneObject* Box = nullptr;
  rw::Text* Coins = nullptr;  // top right, gold
  rw::Text* Gems = nullptr;   // beside the coins, violet (only when asked for)
};

// Under `root` (made an overlay root): "Dim", then "Box" of `size` with "Title", the
// balances and "BackButton" calling `back`.
Frame MakeFrame(rw::SceneObject& root, const std::string& title, glm::vec2 size, std::function<void()> back,
                bool withGems = false);

// A label placed at `pos` (top-left anchored) in `box`.
rw::Text* Label(rw::SceneObject* parent, const std::string& name, const std::string& text, float size, glm::vec2 pos,
                glm::vec2 box, bool left = true, glm::vec4 colour = {0.20f, 0.16f, 0.13f, 1});
rw::Button* Action(rw::SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 pos,
                   glm::vec2 size, std::function<void()> click, glm::vec4 colour = {0.09f, 0.60f, 0.58f, 1},
                   glm::vec2 anchor = {0, 0});
// A tab button with a highlight bar ("Highlight", an image) and a "Selected" marker.
rw::Button* Tab(rw::SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 pos,
                glm::vec2 size, std::function<void()> click);
// Draws every catalogue tool's picture, so panels outside the cleaning scene show them.
void DrawCatalogueIcons();
// The gold coin and violet gem pictures ("CoinIcon", "GemIcon") and the coin piles
// ("CoinPile0".."CoinPile2").
void DrawCurrencyPictures();

}  // namespace content::economy
