#pragma once
// Camera-facing soft round quads, the drawing side of particle systems: whoever owns
// particles submits them every frame before drawing (Update or LateUpdate), and the
// renderer draws them blended after the scene's transparent objects, then forgets them.

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace rw {

struct Billboard {
  glm::vec3 Position{0};
  float Size = 0.1f;  // world units across
  glm::vec4 Color{1};
};

namespace Billboards {
void Submit(const Billboard& b);
void Submit(const Billboard* list, size_t count);
const std::vector<Billboard>& Pending();
void Clear();
}  // namespace Billboards

}  // namespace rw
