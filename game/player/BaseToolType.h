#pragma once
// The five base families. The family picks the shop tab and list filter, whether a tool
// drinks from the water tank (Water), whether its stock is used up per session (Soap),
// and which dirt layers a rug lets it clean.

#include <cstdint>

enum class BaseToolType : int32_t {
  Scrub = 0,
  Brush = 1,
  Water = 2,
  Wiper = 3,
  Soap = 4,
};

inline constexpr int BaseToolTypeCount = 5;
