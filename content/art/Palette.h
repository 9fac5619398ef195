#pragma once
// The workshop's colours (the shop's cream walls, honey wood, brick and terracotta; the
// tools' accent teal, steel and rubber), shared by the scenes and the tool templates.

#include <glm/vec4.hpp>

#include "engine/ui/UIFactory.h"

namespace content::palette {
inline constexpr glm::vec4 Honey{0.72f, 0.55f, 0.37f, 1};
inline constexpr glm::vec4 HoneyDark{0.62f, 0.42f, 0.24f, 1};
inline constexpr glm::vec4 CreamWall{0.95f, 0.90f, 0.80f, 1};
inline constexpr glm::vec4 Brick{0.70f, 0.36f, 0.27f, 1};
inline constexpr glm::vec4 Terracotta{0.78f, 0.40f, 0.28f, 1};
// The interface's accent, so tools and buttons share one teal.
inline constexpr glm::vec4 Teal = rw::UIStyle::Teal;
inline constexpr glm::vec4 Steel{0.70f, 0.73f, 0.76f, 1};
inline constexpr glm::vec4 Rubber{0.18f, 0.18f, 0.20f, 1};
}  // namespace content::palette
