#pragma once
// The shop's room: floor, walls, the counter with its "Counter" trigger, the exit's
// "Rejected" trigger, the display stands, the leaderboard board, the fans' podium, the
// walk-in shop's shelf area, the walkable floor for the customers, and a camera
// position for every view of the hub.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class CleanedCarModel;

namespace rw {
class CameraRig;
}

namespace content {

struct ShopRoomParts {
  rw::Handle<rw::CameraRig> Rig;
  rw::Handle<rw::SceneObject> PlayerCamera, LeaderBoardCam, TopFanCam, WalkInShopCam;
  std::vector<rw::Handle<rw::SceneObject>> TopFanCams;
  std::vector<rw::Handle<CleanedCarModel>> Stands;
  rw::Handle<rw::SceneObject> Walls, Floor, Leaderboard, TopFans;
};

ShopRoomParts BuildShopRoom();

}  // namespace content
