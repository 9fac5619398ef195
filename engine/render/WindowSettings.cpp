#include "engine/render/WindowSettings.h"

#include <SDL2/SDL.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace rw::WindowSettings {
namespace {
SDL_Window* AttachedWindow = nullptr;
std::function<void(bool)> VsyncListener;
SDL_Window* Window() { return AttachedWindow; }
bool FullscreenHeadless = false;
}  // namespace

// The window is borrowed, not owned, so Detach has to come before it is destroyed.
void Attach(void* window, std::function<void(bool on)> onVsync) {
  AttachedWindow = static_cast<SDL_Window*>(window);
  VsyncListener = std::move(onVsync);
}

void Detach() { Attach(nullptr, {}); }

void SetSize(int width, int height) {
  if (width < 16 || height < 16) {
    Log::Warning("window: {}x{} is too small; size unchanged", width, height);
    return;
  }
  if (SDL_Window* w = Window()) {
    SDL_SetWindowSize(w, width, height);
    return;  // the resize event updates the screen size
  }
  Screen::SetSize(width, height);
}

void SetFullscreen(bool on) {
  if (SDL_Window* w = Window()) {
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      Log::Warning("window: cannot switch fullscreen: {}", SDL_GetError());
    return;
  }
  FullscreenHeadless = on;
}

// The desktop flag contains SDL's plain fullscreen bit, so the nonzero test accepts either kind of
// fullscreen.
bool Fullscreen() {
  if (SDL_Window* w = Window()) return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return FullscreenHeadless;
}

// The listener hears the request before the driver is asked, so it is called even when the result
// is false.
bool SetVsync(bool on) {
  if (VsyncListener) VsyncListener(on);
  if (!Window()) return true;
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
    Log::Info("window: the driver does not take a swap interval ({})", SDL_GetError());
    return false;
  }
  return true;
}
}  // namespace rw::WindowSettings
