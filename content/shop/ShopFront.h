#pragma once
// The first scene: the shop hub. Its room, the customers' walkable floor, the hub screen
// and the rug pictures; the templates it copies (customers, the queue, the intake panel)
// are registered once at start-up.

namespace rw {
class World;
}

namespace content {
void RegisterShopTemplates(rw::World& world);
void BuildShopFront();
}  // namespace content
