#include "content/shop/WorkshopFront.h"

#include <string>

#include "content/art/Palette.h"
#include "content/art/Workshop.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"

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
  CreateObject("Workshop")->AddComponent<MeshRenderer>(room.FlatShade().Build("Workshop"),
                                                       Material::MakeLit(glm::vec4(1)));
}

void BuildPanel() {
  GameHandler* player = GameHandler::instance.Get();
  SceneObject* canvas = UIFactory::Canvas("MainCanvas");
  canvas->SetName("MainCanvas");
  SceneObject* panel = UIFactory::Panel(canvas, "JobsPanel", {0, 0.5f}, {24, 0}, {520, 680});
  auto* layout = panel->AddComponent<VerticalLayoutGroup>();
  layout->padding = {20, 20, 20, 20};
  layout->spacing = 6;
  auto sized = [](Text* t, float h) {
    t->Object().GetComponent<RectTransform>()->SizeDelta = {480, h};
    return t;
  };
  sized(UIFactory::Label(panel, "Title", "Rugwright", UIStyle::TitleSize), 56);
  const std::string coins = player ? std::to_string(player->Coins) : "0";
  const std::string gems = player ? std::to_string(player->Gems) : "0";
  sized(UIFactory::Label(panel, "Balances",
                         "<color=#d9a520>" + coins + " coins</color>   <color=#8c5cd9>" + gems + " gems</color>",
                         UIStyle::BodySize),
        40);
  sized(UIFactory::Label(panel, "Hint", "Pick a rug to clean:", UIStyle::SmallSize), 32);
  if (!player) return;
  for (size_t i = 0; i < player->Rugs.size(); ++i) {
    CarpetToolLayerHandlers* rug = player->Rugs[i].Get();
    CarpetHandler* surface = rug ? rug->Object().GetComponent<CarpetHandler>() : nullptr;
    if (!surface) continue;
    const int position = static_cast<int>(i);
    Button* b = UIFactory::TextButton(panel, "Rug" + std::to_string(i), surface->CarpetName, {0.5f, 0}, {0, 0},
                                      {480, 40});
    b->onClick.AddListener([position] {
      GameHandler* p = GameHandler::instance.Get();
      if (!p) return;
      p->CarpetToinst = position;
      p->CitySelected = false;
      p->TempFCarpetInsFun();
    });
  }
}

}  // namespace

void BuildWorkshopFront() {
  BuildRoom();
  BuildPanel();
}

}  // namespace content
