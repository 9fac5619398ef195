/*
 * Keeps the palette choice in two file-wide values: whether the colour-blind-safe set is on, and a
 * counter of real switches. Of() reads the choice at each call, while MeaningColor compares the
 * counter with the one it last painted at.
 */
#include "game/ui/MeaningColors.h"

namespace MeaningColors {
namespace {
bool Safe = false;
int Gen = 0;
}  // namespace

void SetColourBlindSafe(bool on) {
  // Setting the same value again must not move the counter, or components would repaint for
  // nothing.
  if (on == Safe) return;
  Safe = on;
  ++Gen;
}
bool ColourBlindSafe() { return Safe; }
int Generation() { return Gen; }

glm::vec4 Of(Meaning m) {
  switch (m) {
    case Meaning::Progress: return Safe ? glm::vec4{0.00f, 0.45f, 0.70f, 1} : glm::vec4{0.09f, 0.60f, 0.58f, 1};
    case Meaning::ToolProgress: return Safe ? glm::vec4{0.90f, 0.62f, 0.00f, 1} : glm::vec4{0.96f, 0.73f, 0.16f, 1};
    case Meaning::Good: return Safe ? glm::vec4{0.00f, 0.62f, 0.45f, 1} : glm::vec4{0.25f, 0.68f, 0.30f, 1};
    case Meaning::Warning: return Safe ? glm::vec4{0.84f, 0.37f, 0.00f, 1} : glm::vec4{0.86f, 0.24f, 0.20f, 1};
    case Meaning::DirtHighlight: return Safe ? glm::vec4{0.80f, 0.47f, 0.65f, 1} : glm::vec4{0.86f, 0.24f, 0.20f, 1};
    case Meaning::ToolUnder: return Safe ? glm::vec4{0.00f, 0.45f, 0.70f, 1} : glm::vec4{0.17f, 0.45f, 0.78f, 1};
    case Meaning::OpenHeading: return Safe ? glm::vec4{0.34f, 0.71f, 0.91f, 1} : glm::vec4{0, 1, 0, 1};
  }
  // Reached only by a value outside the enumeration, which gets opaque white.
  return glm::vec4(1);
}
}  // namespace MeaningColors
