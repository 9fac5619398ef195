#pragma once
// The window as the settings screen changes it: size, fullscreen and vsync. Headless
// runs accept the calls and change only the frame size. The interface follows a size
// change on the next frame (canvases scale against their reference resolution).

namespace rw::WindowSettings {
void SetSize(int width, int height);
void SetFullscreen(bool on);
bool Fullscreen();
// False when the driver refuses (common under virtual displays); the frame loop then
// keeps to about 60 frames a second on its own.
bool SetVsync(bool on);
}  // namespace rw::WindowSettings
