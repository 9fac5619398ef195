#pragma once
// The window as the settings screen changes it: size, fullscreen and vsync. Headless
// runs accept the calls and change only the frame size. The interface follows a size
// change on the next frame (canvases scale against their reference resolution).

#include <functional>

namespace rw::WindowSettings {
// The window the calls change (an SDL_Window; null for headless runs) and who keeps the
// frame loop's pacing in step with vsync. Set by whoever opens the display.
void Attach(void* window, std::function<void(bool on)> onVsync);
void Detach();
void SetSize(int width, int height);
void SetFullscreen(bool on);
bool Fullscreen();
// False when the driver refuses (common under virtual displays); the frame loop then
// keeps to about 60 frames a second on its own.
bool SetVsync(bool on);
}  // namespace rw::WindowSettings
