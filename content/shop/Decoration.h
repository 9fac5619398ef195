#pragma once
// The shop's decoration: floor and wall pictures painted here (wood boards in three
// stains, terracotta tiles, a chequer; plain plaster, stripes, a leaf print), shown as
// picture buttons in a strip that the Decorate button opens; pressing one lays it on
// the floor or the walls until the shop loads again.

#include "engine/render/Texture.h"

namespace rw {
class Button;
class SceneObject;
}  // namespace rw

namespace content {
struct DecorationChoice {
  const char* Name;
  int Surface;  // 0 walls, 1 floor
};
rw::TexturePtr DecorationPicture(int choice);
int DecorationCount();
const DecorationChoice& Decoration(int choice);
void BuildDecorationStrip(rw::SceneObject* canvas, rw::Button* toggle);
}  // namespace content
