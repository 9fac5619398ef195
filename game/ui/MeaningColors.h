#pragma once
// The colours that carry meaning (progress, a tool's own progress, good / done, warning,
// the highlight of dirt still on a rug, the open section of a list) in the standard palette
// and in a colour-blind-safe one (after Okabe and Ito: blue, orange, bluish green and
// vermillion stay apart for the common kinds of colour blindness). The desktop settings
// switch between them; MeaningColor components follow at once.

#include <glm/vec4.hpp>

// ToolUnder: a tool's share below its mark (Good from the mark on).
enum class Meaning { Progress, ToolProgress, Good, Warning, DirtHighlight, OpenHeading, ToolUnder };

namespace MeaningColors {
void SetColourBlindSafe(bool on);
bool ColourBlindSafe();
// Changes each time the palette switches (components repaint when it moves).
int Generation();
glm::vec4 Of(Meaning m);
}  // namespace MeaningColors
