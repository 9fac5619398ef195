/*
 * Turns the layout constants into positions, fixture boxes and navigation geometry. The lists are
 * built once, on first use, and returned by reference; the floor's holes come from Fixtures(), so
 * a new fixture there also blocks walking.
 */
#include "content/shop/ShopFloorPlan.h"

namespace content::shopplan {

// Stands are 1.5 apart, at z = 0.4, 1.9, 3.4 and 4.9; with boxes 1.3 deep, gaps of 0.2 remain.
glm::vec3 StandPosition(int i) { return {-5.5f, 0, 0.4f + 1.5f * static_cast<float>(i)}; }
glm::vec3 TopFanPosition(int i) { return {3.3f + 0.9f * static_cast<float>(i), 0.3f, -1.3f}; }

const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> list = [] {
    std::vector<Fixture> f;
    f.push_back({"Counter", CounterCenter, CounterSize});
    for (int i = 0; i < StandCount; ++i) {
      glm::vec3 p = StandPosition(i);
      f.push_back({"Stand", {p.x, 1.0f, p.z}, {0.5f, 2.0f, 1.3f}});
    }
    // Raised by half its height so the box rests on the floor.
    f.push_back({"Shelves", {WalkInShopCenter.x, ShelvesSize.y * 0.5f, WalkInShopCenter.z}, ShelvesSize});
    f.push_back({"FanPodium", PodiumCenter, PodiumSize});
    return f;
  }();
  return list;
}

const std::vector<glm::vec3>& WaitPositions() {
  static const std::vector<glm::vec3> list = {
      {3.0f, 0, 2.2f}, {1.5f, 0, 2.0f}, {0.0f, 0, 1.8f}, {-1.5f, 0, 1.6f}, {-3.0f, 0, 1.4f}};
  return list;
}

const std::vector<glm::vec3>& SpawnPositions() {
  static const std::vector<glm::vec3> list = {
      {-5.3f, 0, -2.6f}, {-5.3f, 0, -1.8f}, {-4.5f, 0, -2.6f}, {-4.5f, 0, -1.8f}};
  return list;
}

rw::NavGeometry NavigationGeometry() {
  rw::NavGeometry g;
  // Counter-clockwise from above: (x, z) corners walked so the normal points up.
  g.AddQuad({MinX, 0, MinZ}, {MinX, 0, MaxZ}, {MaxX, 0, MaxZ}, {MaxX, 0, MinZ});
  // Centre and size become opposite corners: the counter spans x 1 to 6, z 2.8 to 3.6.
  for (const Fixture& f : Fixtures()) g.CutOuts.push_back({f.Center - f.Size * 0.5f, f.Center + f.Size * 0.5f});
  return g;
}

}  // namespace content::shopplan
