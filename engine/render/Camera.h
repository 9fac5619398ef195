#pragma once
// A perspective camera looking along its object's forward axis (+Z, +Y up). The main
// camera is the first active one tagged "MainCamera", else the first active camera.
// Screen points are window pixels with the origin at the top left, as Input gives them.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ray.h"

namespace rw {

class Camera : public Component {
  RW_COMPONENT(Camera)
  float FieldOfView = 60.0f;  // vertical, degrees
  float NearClipPlane = 0.1f;
  float FarClipPlane = 200.0f;
  glm::vec4 BackgroundColor{0.75f, 0.84f, 0.92f, 1};  // pale sky
  LayerMask CullingMask = AllLayers;

  static Camera* Main();

  // Sizes default to the screen's.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ViewProjection(int width = 0, int height = 0) const;
  Ray ScreenPointToRay(glm::vec2 screen, int width = 0, int height = 0) const;
  // x, y in screen pixels (top left origin); z the distance in front of the camera
  // (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world, int width = 0, int height = 0) const;
};

}  // namespace rw
