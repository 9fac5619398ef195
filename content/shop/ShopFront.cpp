#include "content/shop/ShopFront.h"

#include "content/shop/CustomerFigures.h"
#include "content/shop/CustomerQueue.h"
#include "content/shop/HubCanvas.h"
#include "content/shop/IntakePanel.h"
#include "content/shop/ShopRoom.h"
#include "content/shop/ShopRugPictures.h"
#include "content/ui/CursorArt.h"
#include "engine/core/World.h"
#include "game/shop/ShopDebug.h"
#include "game/ui/CursorManager.h"

namespace content {

void RegisterShopTemplates(rw::World& world) {
  RegisterCustomerFigures(world);
  RegisterCustomerQueue(world);
  RegisterIntakePanel(world);
  ShopDebug::Register();
}

void BuildShopFront() {
  PaintShopRugPictures();
  const ShopRoomParts room = BuildShopRoom();
  BuildHubCanvas(room);
  // The game's pointer while the run lasts; each later scene keeps it.
  rw::CreateObject("CursorManager", nullptr, [](rw::SceneObject& o) {
    auto* c = o.AddComponent<CursorManager>();
    c->cursorTexture = PointerCursorImage();
    c->hotspot = PointerCursorHotspot;
  });
}

}  // namespace content
