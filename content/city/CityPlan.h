#pragma once
// Where things stand in the city: a street grid seen from the south (the overview camera
// looks north, +z), one lot per house facing the camera, the tutorial house by the first
// street, and the districts not open yet beyond the edges. The overview camera's bounds and
// heights are set so the whole open town can be reached from above.

#include <array>

#include <glm/vec3.hpp>

namespace content::cityplan {
// The house lots in house-number order (centre of the lot's front line), then the tutorial's.
inline constexpr int HouseLots = 10;
inline constexpr std::array<glm::vec3, HouseLots> HouseLot{{
    {5, 0, 1},     // 0: the first street, right of the crossing
    {-11, 0, 1},   // 1
    {11, 0, 1},    // 2
    {-11, 0, 12},  // 3
    {-5, 0, 12},   // 4
    {5, 0, 12},    // 5
    {11, 0, 12},   // 6
    {-5, 0, 23},   // 7
    {5, 0, 23},    // 8
    {11, 0, 23},   // 9
}};
inline constexpr glm::vec3 TutorialLot{-5, 0, 1};
// Streets running east-west at these z, north-south at these x (centre lines).
inline constexpr std::array<float, 3> StreetZ{-3.5f, 7.5f, 18.5f};
inline constexpr std::array<float, 3> StreetX{-16.5f, 0, 16.5f};
inline constexpr float StreetWidth = 3.2f;
// The open town's extent; beyond it the districts not open yet.
inline constexpr float TownMinX = -20, TownMaxX = 20, TownMinZ = -8, TownMaxZ = 29;
// The overview camera: its start and its bounds (x, z) and heights.
inline constexpr glm::vec3 OverviewStart{0, 26, -14};
inline constexpr float OverviewPitch = 52;
inline constexpr float CamMinX = -12, CamMaxX = 12, CamMinZ = -18, CamMaxZ = 4;
inline constexpr float ZoomedOutY = 26, ZoomedInY = 13;
}  // namespace content::cityplan
