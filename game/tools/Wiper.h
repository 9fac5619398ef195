#pragma once
// The wiper: glides after the finger, works only over the rug, and pushes the water off
// with downward strokes. A second painter follows the finger on screen once a stroke has
// gone 10 pixels down; a stroke of 50 pixels is marked and ends when the finger comes
// back up or lets go. Plays its stroke sound while the finger moves down.
//
// Screen distances are measured upward (the window's y grows downward, so "down the
// screen" is a growing pointer y).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "game/tools/ATool.h"

namespace rw {
class TouchPainter;
}

class Wiper : public ATool {
  RW_COMPONENT(Wiper)

  rw::Handle<rw::SceneObject> Particle1;
  float swipeThreshold1 = 10;
  float swipeThreshold2 = 50;
  rw::Handle<rw::TouchPainter> _qxPaintDecal;
  rw::LayerMask EnabledLayer = 0;
  rw::LayerMask DisabledLayer = 0;
  bool spawned = false;
  bool spawn = false;
  rw::Handle<rw::PaintDecal> _waterGrowtDecal;
  float hoverHeight = 1;
  float moveSpeed = 6;
  glm::vec2 initialPosition{0};
  glm::vec2 lastMousePosition{0};
  bool isSwiping = false;
  float swipeDistance = 0;
  float timer = 0;
  float movementThreshold = 5;
  glm::vec3 targetPosition{0};
  bool isHovering = true;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override { ResetTool(); }
  void RemapReferences(const rw::CloneMap& map) override;

  void ResetTool();
  void HandleRaycastAndPosition();
  void HandleSwipe();
  void DetectDownwardMovement();
  void PlaySound();
  rw::Routine spawnflow();

 private:
  void SetPainterMask(rw::LayerMask mask);
  // The pointer with y measured up the screen.
  static glm::vec2 PointerUp();
};
