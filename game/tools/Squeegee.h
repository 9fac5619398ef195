#pragma once
// What the three squeegees (Wiper, PlasticSqueegy, MetalSqueegee) share: the touch painter
// that paints under the finger once a stroke is under way, the stroke sound that plays
// while the finger moves down the screen, and the swipe tracker that measures how far the
// finger has come down since the stroke began (a new measurement every second). A stroke
// of `swipeThreshold2` pixels is marked once per press; the stroke-end routine then waits
// for a reset or for the finger to be back at the measurement's start, and switches the
// painter and the tracking off.
//
// Screen distances are measured upward (the window's y grows downward, so "down the
// screen" is a growing pointer y). The behaviours order the steps of their frames
// themselves; the model's collider is on only while the finger is over the rug.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Routine.h"
#include "game/tools/ATool.h"

namespace rw {
class TouchPainter;
struct RaycastHit;
}  // namespace rw

class Squeegee : public ATool {
 public:
  rw::Handle<rw::SceneObject> Particle1;
  float swipeThreshold1 = 10;
  float swipeThreshold2 = 50;
  rw::Handle<rw::TouchPainter> _qxPaintDecal;
  rw::LayerMask EnabledLayer = 0;
  rw::LayerMask DisabledLayer = 0;
  bool spawned = false;
  bool spawn = false;
  float hoverHeight = 1;
  glm::vec2 initialPosition{0};
  glm::vec2 lastMousePosition{0};
  bool isSwiping = false;
  float swipeDistance = 0;
  float timer = 0;
  float movementThreshold = 5;
  glm::vec3 targetPosition{0};
  bool isHovering = true;

  // Painter off, decal on the rug's current dirt layers, volume from the settings.
  void Awake() override;
  // Foam the brushes left without colliders gets them back before the blade meets it.
  void OnEnable() override;
  void OnDisable() override { ResetTool(); }
  void RemapReferences(const rw::CloneMap& map) override;

  void ResetTool();
  void HandleSwipe();
  void DetectDownwardMovement();
  void PlaySound();
  rw::Routine spawnflow();

  rw::LayerMask PainterMask() const;

 protected:
  Squeegee() = default;
  Squeegee(const Squeegee&) = default;

  // The press every squeegee shares: a new stroke, tracked from the pointer's position.
  void BeginStroke();
  // The ray step: over the rug the collider is on and the floor layers leave the decal;
  // over the floor they join it and the collider goes off. Sets `targetPosition` on a hit.
  bool FollowSurface();
  void SetPainterMask(rw::LayerMask mask);
  // The pointer with y measured up the screen.
  static glm::vec2 PointerUp();
};
