/*
 * Opens an SDL2 window with an OpenGL context and turns what happens to it into game input. Open
 * must succeed before frames run. After that, Pump drains SDL's event queue, passing pointer, key,
 * text and touch input straight to InputFeed and returning only quit, focus and resize news to the
 * caller, while Present shows the finished frame. The window size is cached, and both the touch
 * conversion and the size getters read it. Close releases what Open and the cursor code made.
 */
#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/app/Display.h"
#include "engine/app/GameControllers.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"

namespace rw {
namespace {

// Names a key for InputFeed::Key. Keys listed here get fixed names; the rest fall through to SDL's
// own, which may contain spaces ("Right Shift" beside "LeftShift" here) and are empty for a key
// SDL cannot name.
std::string KeyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_RETURN: return "Return";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_LSHIFT: return "LeftShift";
    default: break;
  }
  // SDL keycodes for letters are the lowercase characters, so SDLK_c is 2 past SDLK_a and gives
  // 'A' + 2, "C".
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    // A table rather than "F" + number: GCC 12 at -O3 warns (-Wrestrict) on that concatenation.
    static constexpr const char* Function[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    return Function[k - SDLK_F1];
  }
  return SDL_GetKeyName(k);
}

class WindowDisplay final : public Display {
 public:
  ~WindowDisplay() override { Close(); }

  bool Open(int width, int height, const std::string& title, bool fullscreen) override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Error("display: cannot start video: {}", SDL_GetError());
      return false;
    }
    // A 3.3 core context for the renderer; asked for before the window exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!Window_) {
      Log::Error("display: cannot open a window: {}", SDL_GetError());
      return false;
    }
    // The size granted can differ from the one asked for: a fullscreen desktop window takes the
    // desktop's size, whatever width and height say.
    SDL_GetWindowSize(Window_, &W_, &H_);
    Gl_ = SDL_GL_CreateContext(Window_);
    // A missing context is logged but does not fail Open; Gl_ stays null and Present takes its
    // plain fill path instead.
    if (!Gl_) {
      Log::Error("display: no OpenGL 3.3 core context: {}", SDL_GetError());
    } else {
      SDL_GL_MakeCurrent(Window_, Gl_);
      // The swap interval applies to the current context, so this has to follow
      // SDL_GL_MakeCurrent.
      if (SDL_GL_SetSwapInterval(Vsync_ ? 1 : 0) != 0)
        Log::Info("display: no swap interval here; pacing frames by the clock");
    }
    Log::Info("display: {} video, window {}x{}", SDL_GetCurrentVideoDriver(), W_, H_);
    GameControllers::Start();
    SDL_StartTextInput();
    return true;
  }

  // Can run more than once, since the destructor calls it again after an explicit Close: handles
  // are nulled as they are released. The context goes before the window it was created for.
  void Close() override {
    GameControllers::Stop();
    if (Cursor_) SDL_FreeCursor(Cursor_);
    Cursor_ = nullptr;
    if (Gl_) SDL_GL_DeleteContext(Gl_);
    Gl_ = nullptr;
    if (Window_) SDL_DestroyWindow(Window_);
    Window_ = nullptr;
  }

  DisplayEvents Pump() override {
    ApplyCursor();
    DisplayEvents ev;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: ev.Quit = true; break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            // With several focus changes in one Pump, the last one decides Focused.
            ev.FocusChanged = true;
            ev.Focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          }
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Refreshed inside the loop, so touches later in the same queue are scaled by the new
            // size.
            SDL_GetWindowSize(Window_, &W_, &H_);
            ev.Resized = true;
          }
          break;
        case SDL_MOUSEMOTION:
          InputFeed::PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          // Left is 0, right is 1, and any other button, side buttons included, counts as 2.
          int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          // The position goes first, so the press or release lands where it happened even if no
          // motion event came before it.
          InputFeed::PointerMove({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
          InputFeed::PointerButton(b, e.type == SDL_MOUSEBUTTONDOWN);
          break;
        }
        case SDL_MOUSEWHEEL:
          InputFeed::Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // Auto-repeat is dropped: a held key reports one press and one release. Typed characters
          // arrive separately as SDL_TEXTINPUT.
          if (!e.key.repeat) InputFeed::Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
          break;
        case SDL_TEXTINPUT: InputFeed::Text(e.text.text); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 1280
          // wide becomes 640, the same units as the mouse.
          glm::vec2 p{e.tfinger.x * static_cast<float>(W_), e.tfinger.y * static_cast<float>(H_)};
          int id = static_cast<int>(e.tfinger.fingerId);
          if (e.type == SDL_FINGERDOWN) InputFeed::TouchDown(id, p);
          if (e.type == SDL_FINGERMOTION) InputFeed::TouchMove(id, p);
          if (e.type == SDL_FINGERUP) InputFeed::TouchUp(id, p);
          break;
        }
        default: GameControllers::HandleEvent(&e); break;
      }
    }
    return ev;
  }

  void Present() override {
    // SDL does not allow a window surface to be mixed with OpenGL on one window, so the fill below
    // is reached only without a context.
    if (Gl_) {
      SDL_GL_SwapWindow(Window_);
      return;
    }
    // Without a GL context, show the workshop's cream so the window is not garbage.
    if (SDL_Surface* s = SDL_GetWindowSurface(Window_)) {
      SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0xF3, 0xEA, 0xD7));
      SDL_UpdateWindowSurface(Window_);
    }
  }
  int Width() const override { return W_; }
  int Height() const override { return H_; }
  bool IsHeadless() const override { return false; }
  void* NativeWindow() const override { return Window_; }
  // Blocks until the player dismisses the box.
  void ShowNotice(const std::string& title, const std::string& text) override {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), Window_) != 0)
      Log::Warning("display: the notice could not be shown: {}", SDL_GetError());
  }

 private:
  // The game's pointer picture, applied once per change.
  void ApplyCursor() {
    // Pump calls this every time, so an unchanged version must cost nothing. The version is
    // recorded before the picture is built, so a failed one is not retried, or logged again, until
    // the next change.
    if (Cursor::Version() == CursorVersion_) return;
    CursorVersion_ = Cursor::Version();
    SDL_Cursor* next = nullptr;
    if (CursorImagePtr img = Cursor::Image()) {
      // The surface borrows the image's pixels rather than copying them, so img has to outlive it.
      // Rows are tightly packed, 4 bytes a pixel: a 32-wide picture has a pitch of 128.
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img->Rgba.data()), img->Width,
                                                                img->Height, 32, img->Width * 4, SDL_PIXELFORMAT_RGBA32);
      if (surface) {
        const glm::vec2 hot = Cursor::Hotspot();
        next = SDL_CreateColorCursor(surface, static_cast<int>(hot.x), static_cast<int>(hot.y));
        // The cursor holds its own copy of the picture, so the surface can go at once.
        SDL_FreeSurface(surface);
      }
      if (!next) Log::Warning("display: cannot make the game's pointer ({}); keeping the system one", SDL_GetError());
    }
    // Switch first, free afterwards, so the cursor in use is not the one being destroyed. No
    // image, or one that failed, brings back the system pointer, and Cursor_ becomes null.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (Cursor_) SDL_FreeCursor(Cursor_);
    Cursor_ = next;
  }

  SDL_Window* Window_ = nullptr;
  SDL_Cursor* Cursor_ = nullptr;
  uint64_t CursorVersion_ = 0;
  SDL_GLContext Gl_ = nullptr;
  // In window units, as mouse events are, not drawable pixels; on a high-DPI screen the two can
  // differ. Both are 0 until Open has made a window.
  int W_ = 0, H_ = 0;
};
}  // namespace

std::unique_ptr<Display> MakeWindowDisplay() { return std::make_unique<WindowDisplay>(); }

// Checks only that an X11 or Wayland display is named, without connecting to it. A variable that
// is set but empty counts as absent, so DISPLAY=":0" gives true and DISPLAY="" alone gives false.
bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}
}  // namespace rw
