#pragma once
// How a mesh's surface looks: a colour (times the vertex colours and the texture), lit
// by the key light and the sky or unlit, opaque or blended. Shared by pointer, so one
// material change recolours every object using it; objects drawn with the same mesh and
// material go to the GPU in one instanced draw.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace rw {

struct Material {
  std::string Name;
  glm::vec4 Color{1};
  TexturePtr MainTexture;  // optional; sampled with v = 0 at the picture's top
  glm::vec2 TextureScale{1, 1};
  glm::vec2 TextureOffset{0, 0};
  bool Lit = true;
  bool Transparent = false;  // blended, drawn after the opaque scene, far to near
  bool ReceiveFog = true;
  float Emission = 0;  // 0..1: how much of the colour shows regardless of light

  static std::shared_ptr<Material> MakeLit(glm::vec4 color, std::string name = {}) {
    auto m = std::make_shared<Material>();
    m->Color = color;
    m->Name = std::move(name);
    return m;
  }
  static std::shared_ptr<Material> MakeUnlit(glm::vec4 color, std::string name = {}) {
    auto m = MakeLit(color, std::move(name));
    m->Lit = false;
    return m;
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace rw
