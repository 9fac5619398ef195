/*
 * Builds the city's interface in one pass and gives the screen component references to the widgets
 * it works with. BuildCityCanvas creates that component first, then the top bar, the information
 * panel and the button groups, filling the component's fields along the way. The button callbacks
 * hold a handle to the component, so a press is passed on while it lives and does nothing
 * afterwards. The parts that belong to a looked-at house start hidden.
 */
#include "content/city/CityCanvas.h"

#include <functional>

#include "content/ui/PanelLook.h"
#include "engine/core/World.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/city/CityPress.h"
#include "game/city/CitySceneCanvasManager.h"

// GCC 12 reports the handles copied into the button callbacks as used after free once
// it inlines their reference counts across the builder (a false positive of that release:
// every copy holds its own reference).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

namespace content {
namespace {
using namespace rw;

using look::ActionButton;

// Overrides the place and alignment the factory gave the label, then returns the same pointer so
// the call can be nested inside a Reset. The object must already have a RectTransform, as the
// lookup is not checked.
Text* Placed(Text* t, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, TextAnchor align = TextAnchor::MiddleLeft) {
  t->Object().GetComponent<RectTransform>()->Place(anchor, at, size);
  t->alignment = align;
  return t;
}

// The handle and the member pointer are copied into the callback, so nothing refers to this
// function's parameters once it has returned.
std::function<void()> On(Handle<CitySceneCanvasManager> h, void (CitySceneCanvasManager::*f)()) {
  return [h, f] {
    if (h) (h.Get()->*f)();
  };
}

// The number reaches the screen unchanged: the Previous button passes 0 and the Next button 1, so
// both must keep matching what NextOrPrevHouseButtons expects.
std::function<void()> Step(Handle<CitySceneCanvasManager> h, int32_t a) {
  return [h, a] {
    if (h) h->NextOrPrevHouseButtons(a);
  };
}

// The house panel's go button opens the job panel and, in the tutorial, moves it on.
std::function<void()> LetsGo(Handle<CitySceneCanvasManager> h) {
  return [h] {
    if (!h) return;
    h->LetsGoButtonFunc();
    h->LetsGoTutorialButton();
  };
}

void TopBar(SceneObject* canvas, CitySceneCanvasManager* screen) {
  SceneObject* top = UIFactory::Panel(canvas, "TopBar", {0, 0}, {16, 12}, {720, 96});
  screen->Playername.Reset(
      Placed(UIFactory::Label(top, "Playername", "Name", UIStyle::BodySize), {0, 0}, {96, 10}, {260, 40}));
  SceneObject* badge =
      UIFactory::ImageBox(top, "LevelBadge", {0, 0.5f}, {14, 0}, {70, 70}, UIStyle::Teal, "Circle")->ObjectPtr();
  screen->PlayerCurrentLevel.Reset(
      UIFactory::Label(badge, "PlayerCurrentLevel", "0", UIStyle::TitleSize, UIStyle::Cream));
  Slider* bar = UIFactory::MakeSlider(top, "Playerlevelbar", {0, 0}, {96, 56}, {260, 24});
  // The bar only displays progress; left interactable, it could be dragged like any slider.
  bar->interactable = false;
  screen->Playerlevelbar.Reset(bar);
  screen->PlayerExpRequired.Reset(
      Placed(UIFactory::Label(top, "PlayerExpRequired", "0/100 RP", UIStyle::SmallSize), {0, 0}, {364, 52}, {150, 32}));
  UIFactory::ImageBox(top, "CoinIcon", {0, 0.5f}, {520, -18}, {28, 28}, UIStyle::Gold, "Circle");
  screen->Coins.Reset(Placed(UIFactory::Label(top, "Coins", "0", UIStyle::BodySize), {0, 0.5f}, {556, -18}, {150, 36}));
  UIFactory::ImageBox(top, "GemIcon", {0, 0.5f}, {520, 22}, {28, 28}, UIStyle::Violet, "Circle");
  screen->Jems.Reset(Placed(UIFactory::Label(top, "Jems", "0", UIStyle::BodySize), {0, 0.5f}, {556, 22}, {150, 36}));
}

void InfoPanel(SceneObject* canvas, CitySceneCanvasManager* screen, Handle<CitySceneCanvasManager> h) {
  SceneObject* info = UIFactory::Panel(canvas, "InfoPanel", {0, 0.5f}, {24, 30}, {500, 420});
  Placed(UIFactory::Label(info, "Title", "A rug job is waiting", UIStyle::TitleSize), {0.5f, 0}, {0, 16}, {460, 56},
         TextAnchor::MiddleCenter);
  screen->CarpetDescrition.Reset(Placed(UIFactory::Label(info, "CarpetDescrition", "", UIStyle::SmallSize), {0.5f, 0},
                                        {0, 84}, {450, 220}, TextAnchor::UpperLeft));
  Button* go = ActionButton(info, "LetsGoButton", "Let's go", {0.5f, 1}, {0, -22}, {260, 76}, LetsGo(h));
  screen->LetsGoButton.Reset(&go->Object());
  // The button and its panel are switched off separately, so showing the panel alone leaves the
  // button hidden until it is switched on as well.
  go->Object().SetActive(false);
  info->SetActive(false);
  screen->InfoPanel.Reset(info);
}

}  // namespace

void BuildCityCanvas(const CityTownParts& town, SceneObject* overview, CameraRig* rig) {
  SceneObject* canvas = UIFactory::Canvas("MainCanvas");
  canvas->SetName("MainCanvas");
  SceneObject* top = UIFactory::Canvas("MainCanvas2", 1);
  top->SetName("MainCanvas2");
  // The component gets its cameras and houses inside the creation callback, but its widgets only
  // after CreateObject has returned. Code that runs during creation can use the first group and
  // must not count on the second.
  SceneObject* screenObject = CreateObject("CitySceneCanvasManager", canvas, [&](SceneObject& o) {
    auto* screen = o.AddComponent<CitySceneCanvasManager>();
    screen->MainCam.Reset(overview);
    screen->MainCamera.Reset(rig);
    screen->AllHouses = town.Houses;
    screen->TutorialHouse = town.TutorialHouse;
  });
  auto* screen = screenObject->GetComponent<CitySceneCanvasManager>();
  Handle<CitySceneCanvasManager> h(screen);
  TopBar(canvas, screen);
  InfoPanel(canvas, screen, h);
  // Stepping and going back, while a house is looked at.
  SceneObject* nav = UIFactory::Element(canvas, "HouseNavigation", {0.5f, 1}, {0, -16}, {760, 90});
  // The three buttons take 230 + 260 + 230 = 720 of the row's 760 units, which leaves 40 for the
  // gaps between them.
  ActionButton(nav, "PrevButton", "< Previous", {0, 0.5f}, {0, 0}, {230, 76}, Step(h, 0), UIStyle::CreamDark);
  ActionButton(nav, "BackButton", "Back to the map", {0.5f, 0.5f}, {0, 0}, {260, 76},
               On(h, &CitySceneCanvasManager::BackToMainCam), UIStyle::CreamDark);
  ActionButton(nav, "NextButton", "Next >", {1, 0.5f}, {0, 0}, {230, 76}, Step(h, 1), UIStyle::CreamDark);
  nav->SetActive(false);
  screen->HouseNavigation.Reset(nav);
  // Leaving, and the settings.
  SceneObject* leave = UIFactory::Element(canvas, "LeaveButtons", {1, 0}, {-16, 16}, {420, 76});
  ActionButton(leave, "ShopButton", "Back to the shop", {1, 0}, {0, 0}, {250, 72},
               On(h, &CitySceneCanvasManager::GoMainMenu));
  ActionButton(leave, "SettingsButton", "Settings", {0, 0}, {0, 0}, {150, 72},
               On(h, &CitySceneCanvasManager::SettingPanelFunc), UIStyle::CreamDark);
  screen->LeaveButtons.Reset(leave);
  SceneObject* hint = UIFactory::Panel(canvas, "MapHint", {0, 1}, {16, -16}, {840, 50});
  Text* words =
      Placed(UIFactory::Label(hint, "Words", "Drag to move the map, scroll or pinch to zoom. Tap a house with a \"!\".",
                              UIStyle::SmallSize),
             {0.5f, 0.5f}, {0, 0}, {810, 44}, TextAnchor::MiddleCenter);
  // The text takes no pointer hits of its own, so a drag begun on the words is not caught by them.
  words->raycastTarget = false;
  screen->MapHint.Reset(hint);

  CreateObject("CityPress", nullptr, [](SceneObject& o) { o.AddComponent<CityPress>(); });
}

}  // namespace content
