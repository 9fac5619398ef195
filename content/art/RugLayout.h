#pragma once
// Where the fringes end and the woven body begins, shared by the pattern (which draws
// the fringe threads) and the dirt layers (which keep off the fringe, whose gaps show
// the floor: dirt floating over those gaps would look painted on the air).

#include <algorithm>
#include <cmath>

#include "game/session/RugLook.h"

namespace content::art {

// Rows of fringe at each short end: about 5.5 cm of thread, a few rows at the least.
inline int FringeRows(const RugLook& look, int height) {
  const float length = look.Length > 0.1f ? look.Length : 3.0f;
  const int rows = static_cast<int>(std::lround(0.055f / length * height));
  return std::clamp(rows, std::min(3, height / 4), std::max(0, height / 6));
}

}  // namespace content::art
