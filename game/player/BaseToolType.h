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

// The family that list filter and shop section n shows (0 Scrub, 1 Wiper, 2 Soap, 3 Water,
// 4 Brush: the order the tabs are laid out in); false for any other number.
inline bool FamilyOfSection(int n, BaseToolType& family) {
  constexpr BaseToolType order[] = {BaseToolType::Scrub, BaseToolType::Wiper, BaseToolType::Soap,
                                    BaseToolType::Water, BaseToolType::Brush};
  if (n < 0 || n >= BaseToolTypeCount) return false;
  family = order[n];
  return true;
}
