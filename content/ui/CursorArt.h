#pragma once
// The game's pointer: a cream arrow with a dark outline and a teal band, drawn at
// start-up (no picture files ship). Its hotspot is the arrow's tip.

#include <glm/vec2.hpp>

#include "engine/input/Cursor.h"

namespace content {
rw::CursorImagePtr PointerCursorImage();
inline constexpr glm::vec2 PointerCursorHotspot{2, 2};
}  // namespace content
