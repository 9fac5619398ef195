#pragma once
// The spray bottles' family base. A bottle runs the common cycle of HoverTool; the plain
// form of that cycle is already the continuous spray (mist, looping sound and the working
// collider from press to release). What the bottles vary is kept here as hooks:
//   - SurfaceRule: what the bottle does to its decal's mask over the surface under the
//     pointer (the full rule by default; the bug spray skips the rug's fade, the deodorizer
//     leaves its mask alone);
//   - the press sound: Clip[0], or the clip the template put on the source with the
//     source's own loop setting.
// The timed burst sprays build on this in BurstSpray.
//
// A bottle never counts its use or its supply: the session refuses a bottle whose supply
// is short and consumes it at the end; the bottle only keeps its collider on while it sprays.

#include <string>

#include "game/tools/HoverTool.h"

class SprayBottle : public HoverTool {
 protected:
  SprayBottle() = default;
  SprayBottle(const SprayBottle&) = default;

  // Follows the point under the pointer and applies SurfaceRule to what it touches; a ray
  // that hits nothing leaves the model where it is.
  void Hold() override;
  virtual void SurfaceRule(const std::string& tag) { ApplySurfaceRule(tag); }

  // Clip[0], looping or once.
  void PlayFirstClip(bool loop);
  // The clip already on the source, with the loop setting the template gave it.
  void PlayOwnClip();
};
