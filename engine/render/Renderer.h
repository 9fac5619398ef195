#pragma once
// The renderer: draws the current World's meshes from the main camera with the key
// light's soft shadows, sky ambient and fog, then the billboards, then the interface's
// 2D lists, into a framebuffer of the screen's size. In a window that framebuffer is
// copied to the window; headless (EGL surfaceless on Mesa) it is only read back, so a
// headless screenshot is exactly what a window would show.
//
// The gl backend needs a GL 3.3 core context: the window display's, or one it makes
// itself when headless. The null backend rasterises nothing and needs no driver: cameras,
// the screen locator (`click`, `scrub`), the "render" dump member and offscreen targets
// (empty textures) still work, so runs that look at no pixel skip the software
// rasterizer. IsReady() is true only where frames are drawn: the pixel readers (frame
// captures, the fluid surface, particles) take their no-picture path under null.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

namespace rw {

class World;
class Camera;

struct RenderStats {
  int DrawCalls = 0;         // everything this frame
  int OverlayDrawCalls = 0;  // of those, the interface's
  int Triangles = 0;
  int Instances = 0;
};

// A frame read back into memory: 24-bit RGB, top row first.
struct FrameImage {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
  // R, G, B of one pixel (0 outside).
  uint32_t At(int x, int y) const;
};

enum class RenderBackend { None, Gl, Null };
// When the gl backend draws: every frame, or, off screen, only a frame something reads
// (a screenshot, a frame capture, the dump's render member). A window draws every frame.
enum class DrawPolicy { EveryFrame, OnRead };
// What a run asks for: Auto is gl where a context opens, else null (with one log line).
enum class RenderRequest { Auto, Gl, Null };

class Renderer {
 public:
  // For the game: draws `world`'s frames each frame into `window` (the SDL_Window of a
  // windowed display, its GL context current) or, with no window, into a headless
  // context of its own; the gl backend also answers the script driver's `screenshot`.
  // Returns the backend in use; None only when gl was asked for and no context opened.
  static RenderBackend Start(World& world, void* window, RenderRequest request);
  // For tests and tools: a headless context drawing `world`'s frames at this size.
  static bool StartHeadless(World& world, int width, int height);
  // For tests and tools: the null backend on `world`.
  static void StartNull(World& world);
  static void Stop();
  static RenderBackend Backend();
  // Frames are drawn (the gl backend is up).
  static bool IsReady();

  // Draws one frame now (the Draw hook calls this), or under OnRead off screen puts it
  // off until a reader asks for it.
  static void DrawFrame();
  // Headless runs use OnRead: the software rasterizer is most of their cost and most
  // frames are never looked at. Every reader below gets the same picture either way.
  static void SetDrawPolicy(DrawPolicy policy);
  static DrawPolicy GetDrawPolicy();
  // Waits until the GPU has done everything asked of it (benchmarks of uploads).
  static void Finish();
  static const RenderStats& Stats();

  // The last drawn frame. Valid after the frame's Draw phase; earlier in a frame it is
  // the previous frame (under OnRead: the previous frame drawn now, in the state it has).
  static FrameImage ReadFrame();
  static TexturePtr CaptureFrameToTexture();
  static bool WritePng(const std::string& path);
  static bool WritePng(const FrameImage& image, const std::string& path);

  // The interface's lists, drawn in ascending order over the scene.
  using OverlayFn = std::function<void(int width, int height, DrawList2D& out)>;
  static int AddOverlay(int order, OverlayFn fn);
  static void RemoveOverlay(int id);
  // Inside an overlay function: the depth of the scene just drawn, scaled to width x
  // height (nearest sample), as window depth 0..1 of the main camera's projection, bottom
  // row first. False, `out` untouched, outside an overlay or before a frame.
  static bool ReadSceneDepth(int width, int height, std::vector<float>& out);

  // Draws `camera`'s view into a new texture (tool icons, previews). Under the null
  // backend the texture is transparent black; with no backend, null.
  static TexturePtr RenderToTexture(Camera& camera, int width, int height);
};

}  // namespace rw
