#pragma once
// Finds where a scene object or interface element is on screen, for the script driver's
// `click` and `scrub`. The interface and the renderer each add a locator; the first
// that knows the object answers.

#include <functional>
#include <string>
#include <optional>

namespace rw {
class SceneObject;

struct ScreenRect {
  float X = 0, Y = 0, W = 0, H = 0;  // window pixels, origin top left
};

namespace ScreenLocator {
using Locator = std::function<std::optional<ScreenRect>(SceneObject&)>;
int Add(Locator locator);
void Remove(int id);
std::optional<ScreenRect> Locate(SceneObject& object);
}  // namespace ScreenLocator

// Saves the current frame as a PNG; set by the renderer. False when it could not.
namespace FrameCapture {
using Writer = std::function<bool(const std::string& path)>;
void SetWriter(Writer writer);
bool IsAvailable();
bool WritePng(const std::string& path);
}  // namespace FrameCapture
}  // namespace rw
