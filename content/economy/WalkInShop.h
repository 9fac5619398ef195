#pragma once
// The walk-in tool shop: "Shop/WalkInShop" (four shelving units holding every catalogue
// tool on its own model, a view framing each, the view over them all), which the hub
// creates at its "WalkInShopArea"; the panel "PhysicalShopPanel" and its rows.

namespace rw {
class SceneObject;
class World;
}  // namespace rw

namespace content {
inline constexpr const char* WalkInShopTemplate = "Shop/WalkInShop";
void RegisterWalkInShopTemplates(rw::World& world);
// The scene's shelves, made under "WalkInShopArea" (or on their own) when there are none.
rw::SceneObject* EnsureWalkInShop();
}  // namespace content
