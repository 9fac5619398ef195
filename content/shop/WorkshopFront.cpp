/*
 * Builds the workshop front: a fixed view of the room and a canvas with two panels. The jobs panel
 * lists the player's rugs, and a tap goes through StartRug, which notes the choice in GameHandler
 * and starts the session. The menu panel offers the next rug through MainMenu and opens the other
 * screens through the UiSeams hooks. Balances, labels and the enabled state of the buttons are
 * read once while building, so later changes do not show here.
 */
#include "content/shop/WorkshopFront.h"

#include <functional>
#include <string>

#include "content/art/Palette.h"
#include "content/art/Workshop.h"
#include "content/ui/CursorArt.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/ui/CursorManager.h"
#include "game/ui/CustomScrollView.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UiSeams.h"

namespace content {
namespace {
using namespace rw;
using namespace palette;

void BuildRoom() {
  WorkshopLight({50, 30, 0});
  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->BackgroundColor = {0.90f, 0.86f, 0.80f, 1};
  cam->GetTransform().SetPosition({-1.2f, 2.2f, -4.2f});
  cam->GetTransform().LookAt({1.0f, 0.7f, 0.8f});
  // The whole room is one mesh whose boxes carry their own colours. Heights are worked out by
  // hand: the counter's top ends at 1.06, and the rolled rug, radius 0.12 and centred at 1.18,
  // rests exactly on it. Move the counter and the rug has to move too.
  MeshBuilder room;
  AddFloorBoards(room, 10, 1)
      .Cube({7, 3.5f, 0.1f}, CreamWall, MeshBuilder::At({0, 1.75f, 3}))
      .Cube({7, 0.5f, 0.12f}, Brick, MeshBuilder::At({0, 0.25f, 2.99f}))
      // The counter where customers will bring their rugs.
      .Cube({2.4f, 1.0f, 0.7f}, HoneyDark, MeshBuilder::At({1.6f, 0.5f, 1.4f}))
      .Cube({2.5f, 0.06f, 0.8f}, Honey, MeshBuilder::At({1.6f, 1.03f, 1.4f}))
      // A rolled rug waiting on the counter, and a pot by the wall.
      .Cylinder(0.12f, 1.4f, 16, Terracotta, MeshBuilder::At({1.6f, 1.18f, 1.4f}, {0, 0, 90}))
      .Cylinder(0.25f, 0.5f, 16, Teal, MeshBuilder::At({-2.0f, 0.25f, 2.4f}));
  CreateObject("Workshop")
      ->AddComponent<MeshRenderer>(room.FlatShade().Build("Workshop"), Material::MakeLit(glm::vec4(1)));
}

// Gives an empty name when there is no player, the index is past the list, the rug's handle is
// empty or the rug has no CarpetHandler. BuildJobsPanel uses that to leave such rugs out.
std::string RugName(size_t i) {
  GameHandler* player = GameHandler::instance.Get();
  CarpetToolLayerHandlers* rug = player && i < player->Rugs.size() ? player->Rugs[i].Get() : nullptr;
  CarpetHandler* surface = rug ? rug->Object().GetComponent<CarpetHandler>() : nullptr;
  return surface ? surface->CarpetName : std::string();
}

// Starts rug `position`'s session, as the hub's job buttons will.
void StartRug(int position) {
  GameHandler* p = GameHandler::instance.Get();
  if (!p) return;
  // TempFCarpetInsFun takes no arguments, so the choice has to be in the handler's fields before
  // the call.
  p->CarpetToinst = position;
  p->CitySelected = false;
  p->TempFCarpetInsFun();
}

void BuildJobsPanel(SceneObject* canvas) {
  GameHandler* player = GameHandler::instance.Get();
  SceneObject* panel = UIFactory::Panel(canvas, "JobsPanel", {0, 0.5f}, {24, 0}, {520, 672});
  // Puts a label at the top middle, y down from the panel's upper edge. The rows are stacked by
  // hand: title 16 to 72, balances 72 to 112, hint 116 to 148, then the list from 156 to 652 in a
  // panel 672 high.
  auto place = [](Text* t, float y, float h) {
    t->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, y}, {480, h});
    return t;
  };
  place(UIFactory::Label(panel, "Title", "Rugwright", UIStyle::TitleSize), 16, 56);
  const std::string coins = player ? std::to_string(player->Coins) : "0";
  const std::string gems = player ? std::to_string(player->Gems) : "0";
  place(UIFactory::Label(panel, "Balances",
                         "<color=#d9a520>" + coins + " coins</color>   <color=#8c5cd9>" + gems + " gems</color>",
                         UIStyle::BodySize),
        72, 40);
  place(UIFactory::Label(panel, "Hint", "Pick a rug to clean:", UIStyle::SmallSize), 116, 32);
  // Every rug job in a list that scrolls by dragging or with the wheel.
  SceneObject* content = nullptr;
  // Built in one go so the scroll view wakes with its parts in place.
  CreateObject("RugList", panel, [&](SceneObject& list) {
    list.SetLayer(panel->Layer());
    list.AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 156}, {480, 496});
    SceneObject* viewport = UIFactory::Element(&list, "Viewport", {0, 0}, {0, 0}, {0, 0});
    viewport->GetComponent<RectTransform>()->Fill();
    viewport->AddComponent<RectMask>();
    // The content starts with no height and grows through fitContent as buttons are added further
    // down. The pointer is captured by reference, because the rows are added after the callback
    // has run.
    content = UIFactory::Element(viewport, "Content", {0, 0}, {0, 0}, {480, 0});
    auto* rows = content->AddComponent<VerticalLayoutGroup>();
    rows->spacing = 10;
    rows->fitContent = true;
    auto* scroll = list.AddComponent<CustomScrollView>();
    scroll->content.Reset(content->GetComponent<RectTransform>());
    scroll->viewport.Reset(viewport->GetComponent<RectTransform>());
    scroll->scrollSensitivity = 4;
  });
  // Without a player the panel still stands, with zero balances and an empty list.
  if (!player) return;
  for (size_t i = 0; i < player->Rugs.size(); ++i) {
    const std::string name = RugName(i);
    // A skipped rug keeps its place in the numbering: if rug 1 has no name, the rows are Rug0 and
    // Rug2, and Rug2 still starts position 2.
    if (name.empty()) continue;
    const int position = static_cast<int>(i);
    // A rug cleaned before shows its best score, so the player sees what to improve.
    const CarpetToolLayerHandlers* rug = player->Rugs[i].Get();
    const std::string label = rug && rug->carpetCleaned != 0
                                  ? name + "  <color=#f5c842>" + std::to_string(rug->ScoreGot) + "/10</color>"
                                  : name;
    Button* b = UIFactory::TextButton(content, "Rug" + std::to_string(i), label, {0.5f, 0}, {0, 0}, {480, 72});
    b->onClick.AddListener([position] { StartRug(position); });
  }
}

// The next session and the menu's other buttons, at the right.
void BuildMenuPanel(SceneObject* canvas) {
  GameHandler* player = GameHandler::instance.Get();
  SceneObject* panel = UIFactory::Panel(canvas, "MenuPanel", {1, 1}, {-24, -24}, {680, 300});
  auto* menu = panel->AddComponent<MainMenu>();
  const int next = player ? MainMenu::NextRug(*player) : -1;
  Text* title = UIFactory::Label(panel, "NextRugName",
                                 next >= 0 ? "Next job: " + RugName(static_cast<size_t>(next)) : "No rug jobs yet",
                                 UIStyle::BodySize);
  title->Object().GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 18}, {640, 44});
  Button* start = UIFactory::TextButton(panel, "NextRugButton", "Clean the next rug", {0.5f, 0}, {0, 72}, {420, 96});
  start->interactable = next >= 0;
  // The callback holds a handle and not the raw pointer, so a press after the menu is gone does
  // nothing.
  rw::Handle<MainMenu> h(menu);
  start->onClick.AddListener([h] {
    if (h) h->StartNextSession();
  });
  // A button whose screen is not in this build yet shows greyed out rather than doing
  // nothing when tapped.
  struct Side {
    const char* Name;
    const char* Label;
    std::function<void()> Action;
    bool Available;
  } sides[] = {
      {"HintsButton", "Hints", [] { UiSeams::OpenHintPanel(); },
       static_cast<bool>(UiSeams::OpenHintPanel)},
      {"ToolShopButton", "Tool shop",
       [] { UiSeams::OpenToolShop(false, BaseToolType::Scrub); },
       static_cast<bool>(UiSeams::OpenToolShop)},
      {"SettingsButton", "Settings", [] { UiSeams::OpenSettings(); },
       static_cast<bool>(UiSeams::OpenSettings)},
  };
  for (int i = 0; i < 3; ++i) {
    // The offsets are -212, 0 and 212; with buttons 196 wide that leaves gaps of 16.
    Button* b = UIFactory::TextButton(panel, sides[i].Name, sides[i].Label, {0.5f, 1},
                                      {static_cast<float>(i - 1) * 212.0f, -24}, {196, 84}, UIStyle::CreamDark);
    if (auto* label = b->Object().GetComponentInChildren<Text>()) label->color = UIStyle::Ink;
    b->onClick.AddListener(sides[i].Action);
    // Availability was read when the table was made, while the action looks up its hook at the
    // press. A hook set after this panel is built therefore leaves its button greyed out.
    b->interactable = sides[i].Available;
  }
}

void BuildPanel() {
  SceneObject* canvas = UIFactory::Canvas("MainCanvas");
  canvas->SetName("MainCanvas");
  BuildJobsPanel(canvas);
  BuildMenuPanel(canvas);
  // The game's pointer while the run lasts; each later scene keeps it.
  CreateObject("CursorManager", nullptr, [](SceneObject& o) {
    auto* c = o.AddComponent<CursorManager>();
    // Set inside the callback, so the manager has its picture and hotspot before the object is
    // finished.
    c->cursorTexture = PointerCursorImage();
    c->hotspot = PointerCursorHotspot;
  });
}

}  // namespace

// GameHandler and the UiSeams hooks should be in place before this call, as the panels read both
// while they are built.
void BuildWorkshopFront() {
  BuildRoom();
  BuildPanel();
}

}  // namespace content
