#pragma once
// The pointer's picture. Game code sets an image with its hotspot (the pixel that points)
// or goes back to the system pointer; a windowed display applies the change at its next
// event pump, a headless run only keeps the state (scripts and tests read it back).
// The image is plain RGBA pixels, so no window or graphics library type leaks out.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace rw {

// Auto: the platform's hardware pointer where it has one. ForceSoftware asks for a drawn
// pointer; the desktop window has a hardware pointer everywhere, so it shows the same.
enum class CursorMode { Auto, ForceSoftware };

struct CursorImage {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgba;  // Width * Height * 4 bytes, rows from the top
  bool IsValid() const {
    return Width > 0 && Height > 0 && Rgba.size() == static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4;
  }
};
using CursorImagePtr = std::shared_ptr<const CursorImage>;

namespace Cursor {
// Null or an invalid image means the system pointer. The hotspot is clamped into the image.
void Set(CursorImagePtr image, glm::vec2 hotspot, CursorMode mode);
void Reset();
CursorImagePtr Image();
glm::vec2 Hotspot();
CursorMode Mode();
bool IsCustom();
// Grows on every change, so a display applies each change once.
uint64_t Version();
}  // namespace Cursor

}  // namespace rw
