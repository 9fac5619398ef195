#include "content/shop/ShopFront.h"

#include "content/cleaning/ToolWall.h"
#include "content/shop/CustomerFigures.h"
#include "content/shop/CustomerQueue.h"
#include "content/shop/HubCanvas.h"
#include "content/shop/IntakePanel.h"
#include "content/shop/ShopRoom.h"
#include "content/shop/ShopRugPictures.h"
#include "content/ui/CursorArt.h"
#include "engine/core/World.h"
#include "game/player/GameHandler.h"
#include "engine/ui/Button.h"
#include "game/shop/Canvasmanager.h"
#include "game/shop/ShopDebug.h"
#include "game/ui/UiSeams.h"
#include "game/ui/CursorManager.h"

namespace content {

void RegisterShopTemplates(rw::World& world) {
  RegisterCustomerFigures(world);
  RegisterCustomerQueue(world);
  RegisterIntakePanel(world);
  ShopDebug::Register();
  // Popup kind 5's button: the leaderboard is usable now, and its view opens.
  UiSeams::PressLeaderboardButton = [] {
    Canvasmanager* hub = Canvasmanager::Instance.Get();
    if (!hub || hub->BottomButtons.size() < 5 || !hub->BottomButtons[4]) return;
    hub->BottomButtons[4]->interactable = true;
    hub->BottomRowButtons(4);
  };
}

void BuildShopFront() {
  PaintShopRugPictures();
  if (GameHandler* player = GameHandler::instance.Get()) DrawToolIcons(player->CleaningTool);
  const ShopRoomParts room = BuildShopRoom();
  BuildHubCanvas(room);
  // The online boards fill these when they are in the build.
  if (room.Leaderboard) UiSeams::BuildHubLeaderboard(*room.Leaderboard);
  if (room.TopFans) UiSeams::BuildTopFans(*room.TopFans);
  // The game's pointer while the run lasts; each later scene keeps it.
  rw::CreateObject("CursorManager", nullptr, [](rw::SceneObject& o) {
    auto* c = o.AddComponent<CursorManager>();
    c->cursorTexture = PointerCursorImage();
    c->hotspot = PointerCursorHotspot;
  });
}

}  // namespace content
