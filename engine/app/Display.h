#pragma once
// The display backend: a real window through SDL, or none for headless runs. It turns
// the platform's events into input and application events; drawing is the renderer's.

#include <memory>
#include <string>

namespace rw {

struct DisplayEvents {
  bool Quit = false;
  bool FocusChanged = false;
  bool Focused = true;
  bool Resized = false;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual bool Open(int width, int height, const std::string& title, bool fullscreen) = 0;
  virtual void Close() = 0;
  // Feeds this frame's events into Input; call after InputFeed::BeginFrame.
  virtual DisplayEvents Pump() = 0;
  virtual void Present() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool IsHeadless() const = 0;
  // The SDL_Window of a windowed display, for the renderer; null when headless.
  virtual void* NativeWindow() const { return nullptr; }
  // A message box over the window that waits for the player (nothing when headless: the
  // log line says the same).
  virtual void ShowNotice(const std::string& title, const std::string& text) {}
  void SetVsync(bool on) { Vsync_ = on; }
  bool Vsync() const { return Vsync_; }

 protected:
  bool Vsync_ = true;
};

std::unique_ptr<Display> MakeHeadlessDisplay();
std::unique_ptr<Display> MakeWindowDisplay();
// True when a window can be opened here (a display server is reachable).
bool DisplayAvailable();

}  // namespace rw
