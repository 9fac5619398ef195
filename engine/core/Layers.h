#pragma once
// The 32 named scene layers and the masks made from them. Index 0 is "Default";
// the game names the rest at start-up. Unnamed layers have an empty name.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace rw {

using LayerMask = uint32_t;
constexpr int LayerCount = 32;
constexpr LayerMask AllLayers = 0xFFFFFFFFu;

namespace Layers {
void SetName(int layer, std::string name);
const std::string& Name(int layer);
// -1 when no layer has that name.
int FromName(const std::string& name);
// Mask of the named layers; unknown names add nothing.
LayerMask Mask(std::initializer_list<const char*> names);
inline LayerMask Bit(int layer) { return layer >= 0 && layer < LayerCount ? (1u << layer) : 0u; }
inline bool Contains(LayerMask mask, int layer) { return (mask & Bit(layer)) != 0; }
void ResetNames();
}  // namespace Layers

}  // namespace rw
