#pragma once
// The hub's screen: the balances and level at the top, the customer, top-fan, catalogue,
// decoration, profile, settings and quit buttons, the bottom row of five, the back
// buttons, and the catalogue's next / previous / clean-again controls. Wires the
// Canvasmanager to them and to the room's camera positions.

namespace rw {
class SceneObject;
}

namespace content {
struct ShopRoomParts;
void BuildHubCanvas(const ShopRoomParts& room);
}  // namespace content
