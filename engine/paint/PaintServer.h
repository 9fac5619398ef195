#pragma once
// The texture-painting service: one per World. Each frame, after Update (tools have
// moved), it runs every working decal, then every touch painter, then every enabled
// fade, and finally hands each paintable texture's changed rectangle to its sink.
// Painting is CPU work on RGBA8 layers; the renderer only uploads what changed.
// Components find the service through Current() when they wake.

#include <vector>

#include "engine/core/Handle.h"

namespace rw {

class World;
class PaintableTexture;
class PaintDecal;
class TouchPainter;
class PaintFade;

class PaintServer {
 public:
  explicit PaintServer(World& world);
  ~PaintServer();
  PaintServer(const PaintServer&) = delete;
  PaintServer& operator=(const PaintServer&) = delete;

  static PaintServer* Current();

  void Add(PaintableTexture* p);
  void Add(PaintDecal* d);
  void Add(TouchPainter* t);
  void Add(PaintFade* f);

  // One frame of painting over `dt` seconds of scaled time.
  void Frame(float dt);
  // The paintable textures that painting reaches now (enabled, on active objects).
  std::vector<PaintableTexture*> ActivePaintables() const;
  int StampsLastFrame() const { return StampsLastFrame_; }

 private:
  template <typename T>
  static void Prune(std::vector<Handle<T>>& list);

  World& World_;
  int HookId_ = 0;
  PaintServer* Previous_ = nullptr;
  std::vector<Handle<PaintableTexture>> Paintables_;
  std::vector<Handle<PaintDecal>> Decals_;
  std::vector<Handle<TouchPainter>> Painters_;
  std::vector<Handle<PaintFade>> Fades_;
  int StampsLastFrame_ = 0;
};

}  // namespace rw
