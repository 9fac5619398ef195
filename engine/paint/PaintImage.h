#pragma once
// Pixels in memory: RGBA8, rows top to bottom, no padding. The starting pictures of
// paintable textures come in this form; loading them from files is the content's job.

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace rw {

struct PaintImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // Width * Height * 4

  bool IsValid() const { return Width > 0 && Height > 0 && Pixels.size() == static_cast<size_t>(Width) * Height * 4; }
  // A picture of one colour (components 0..1).
  static std::shared_ptr<PaintImage> Solid(int width, int height, glm::vec4 color);
};

}  // namespace rw
