#pragma once
// The rug pictures the shop shows: each rug's dirty picture (carried rolled up by its
// customer, on the intake panel) and its cleaned picture (on a display stand), under the
// rug's DirtyRugImage name. The shop scene's set-up paints them; game code only looks
// them up. A missing picture is null, and the caller keeps its plain look.

#include <string>

#include "engine/render/Texture.h"

class CarpetHandler;

namespace ShopPictures {
void Put(const std::string& name, rw::TexturePtr picture);
rw::TexturePtr Find(const std::string& name);
rw::TexturePtr Dirty(const CarpetHandler& rug);
rw::TexturePtr Cleaned(const CarpetHandler& rug);
std::string CleanedName(const std::string& dirtyName);
void Clear();
}  // namespace ShopPictures
