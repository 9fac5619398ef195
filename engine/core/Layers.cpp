/*
 * Holds the layer names in one table that is built on first use, with lookups by index guarded
 * against out-of-range values and lookups by name done as a linear scan.
 */
#include "engine/core/Layers.h"

#include <array>

namespace rw::Layers {
namespace {
std::array<std::string, LayerCount>& Names() {
  static std::array<std::string, LayerCount> names = [] {
    std::array<std::string, LayerCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void SetName(int layer, std::string name) {
  if (layer >= 0 && layer < LayerCount) Names()[layer] = std::move(name);
}
const std::string& Name(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < LayerCount ? Names()[layer] : empty;
}
int FromName(const std::string& name) {
  // Unnamed layers store an empty name, so an empty query would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < LayerCount; ++i)
    if (Names()[i] == name) return i;
  return -1;
}
LayerMask Mask(std::initializer_list<const char*> names) {
  LayerMask m = 0;
  for (const char* n : names) m |= Bit(FromName(n));
  return m;
}
void ResetNames() {
  for (auto& n : Names()) n.clear();
  Names()[0] = "Default";
}
}  // namespace rw::Layers
