#pragma once
// Where everything stands in the shop: one place for the scene builder, the navigation
// tests and the benchmarks, so they all walk the same floor.
//
// The room runs x -6..6 (left to right as the main camera sees it) and z -4..6 (front to
// back wall); the front is open to the street. Customers come in through the door in
// the left wall, queue towards the counter at the back right, and rejected ones leave
// through the front. Gaps between fixtures are either too narrow for anybody or wide
// enough for two to pass: a one-body lane deadlocks a crowd.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/nav/NavTypes.h"

namespace content::shopplan {

inline constexpr float MinX = -6, MaxX = 6, MinZ = -4, MaxZ = 6;
inline constexpr float WallHeight = 3.6f;
// The door in the left wall, between these z.
inline constexpr float DoorMinZ = -3.2f, DoorMaxZ = -1.2f;

struct Fixture {
  const char* Name;
  glm::vec3 Center;  // of the box, floor at y = 0
  glm::vec3 Size;
};

// The counter, the display stands, the walk-in shop's shelves, the fans' podium.
const std::vector<Fixture>& Fixtures();

// The counter runs to the right wall; the shopkeeper's side is reached round its left end.
inline constexpr glm::vec3 CounterCenter{3.5f, 0.55f, 3.2f};
inline constexpr glm::vec3 CounterSize{5.0f, 1.1f, 0.8f};
// The line: place 0 stands at the counter.
const std::vector<glm::vec3>& WaitPositions();
const std::vector<glm::vec3>& SpawnPositions();
inline constexpr glm::vec3 ExitPoint{0.5f, 0, -3.5f};
// Reaches a customer stopping a metre short of place 0 from any side.
inline constexpr glm::vec3 CounterTriggerSize{2.2f, 2.0f, 2.0f};
inline constexpr glm::vec3 ExitTriggerSize{2.0f, 2.0f, 0.8f};

inline constexpr int StandCount = 4;
glm::vec3 StandPosition(int i);  // the stand's foot by the left wall, rug facing +x
inline constexpr glm::vec3 LeaderboardCenter{-3.0f, 2.1f, 5.9f};  // on the back wall, facing -z
inline constexpr int TopFanCount = 3;
glm::vec3 TopFanPosition(int i);  // standing on the podium, facing -z
inline constexpr glm::vec3 PodiumCenter{4.2f, 0.15f, -1.3f};
inline constexpr glm::vec3 PodiumSize{2.8f, 0.3f, 1.0f};
inline constexpr glm::vec3 WalkInShopCenter{5.6f, 0, 1.2f};  // the shelves along the right wall
inline constexpr glm::vec3 ShelvesSize{0.8f, 2.2f, 2.8f};

// The walkable floor with every fixture cut out, as the scene's navigation mesh is built.
rw::NavGeometry NavigationGeometry();

}  // namespace content::shopplan
