/*
 * Makes the shared interface atlas the texture that graphics sample by default.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UIAtlas.h"

namespace rw {
Texture* Graphic::MainTexture() const { return &UIAtlas::Get().GetTexture(); }
}  // namespace rw
