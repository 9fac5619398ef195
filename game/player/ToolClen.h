#pragma once
// One record of the tool catalogue: identifier, names, kind and family, the player's
// ownership and stock, prices and texts. A plain record; the catalogue list of the
// player state owns the records and sessions refer to them, so a change of stock during
// a session is a change of the catalogue and is saved with it.
//
// Pictures and tool templates are named here (a picture name, a template name); the
// interface and the session look them up when they need them.

#include <cstdint>
#include <string>

#include "game/player/BaseToolType.h"
#include "game/player/TType.h"

struct ToolClen {
  int32_t ToolID = 0;
  std::string ToolName;
  TType ToolType = TType::WaterPipe;
  BaseToolType _baseToolType = BaseToolType::Scrub;
  // 1: owned and may be taken into a session; anything else: not available.
  int32_t ToolUnlocked = 0;
  int32_t ToolLvl = 0;
  // Seconds of contact a zone needs from this tool before it counts as covered.
  float ToolThreshold = 0.0f;
  std::string ToolPic;
  std::string ToolPrefab;
  float OwnedAmount = 0.0f;
  float MinRequiredAmount = 0.0f;
  std::string Discription;
  std::string Effectiveness;
  std::string GenHint;
  int32_t ToolPrice = 0;
  std::string ShopDesc;
  int32_t reusablityCount = 0;
};
