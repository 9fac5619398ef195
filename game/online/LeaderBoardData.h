#pragma once
// One leaderboard row: the place (a number, or a medal picture for the first three), the
// name and the score of the entry it shows.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/online/LeeaderBoardPlayerData.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LeaderBoardData : public rw::Component {
  RW_COMPONENT(LeaderBoardData)

  rw::Handle<rw::Text> rank;
  rw::Handle<rw::Text> userNameText;
  rw::Handle<rw::Text> scoreText;
  LeeaderBoardPlayerData data;
  rw::Handle<rw::Image> RnakImage;

  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(rank);
    map.Remap(userNameText);
    map.Remap(scoreText);
    map.Remap(RnakImage);
  }
};
