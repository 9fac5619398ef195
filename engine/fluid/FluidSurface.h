#pragma once
// The liquid surface: replays a recorded "Fluid Render" list (FluidRenderCommands.h)
// with the values the solver handed its material, on the compute service's own GL
// context, into an offscreen picture:
//   pass 0  spheres of the particles -> world positions and depth,
//   pass 1  depth smoothed across the screen (bilateral) -> smoothed positions and depth,
//   pass 2  particle splats oriented by the neighbourhood axes -> normals and thickness
//           (splats behind the scene's own depth, when given, are left out),
//   pass 3  lit composite over the camera's picture (colours by thickness, specular,
//           Fresnel; "activeWater" brightens the highlight).
// Particle buffers on the CPU backend are copied up for the draw.
// Not offered: drawing into another renderer's context; the renderer takes the picture
// (or replays the list itself once it draws with GL 4.3).

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/fluid/Compute.h"
#include "engine/fluid/FluidMaterial.h"
#include "engine/fluid/FluidMesh.h"
#include "engine/fluid/FluidRenderCommands.h"

namespace rw {

struct FluidCamera {
  glm::mat4 WorldToCamera{1};
  glm::mat4 Projection{1};
  int Width = 640;
  int Height = 360;
  glm::vec4 Background{0.2f, 0.2f, 0.22f, 1};
  // The scene's depth buffer at Width x Height (window depth 0..1 of the same projection,
  // bottom row first), or null: where the scene is nearer than the water, the water is
  // not drawn (a rug or a tool in front of it covers it).
  const std::vector<float>* SceneDepth = nullptr;
};

struct FluidPicture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgba;  // top row first
  // Colour times alpha (drawn over an opaque background), or straight colour and alpha
  // (over a transparent one, when the picture is the water alone).
  bool Premultiplied = true;
};

struct FluidDrawInput {
  const FluidRenderCommands* Commands = nullptr;
  const FluidMaterial* Material = nullptr;
  const FluidMesh* Sphere = nullptr;
  const FluidMesh* Particle = nullptr;
  ComputeBuffer SphereArgs;
  ComputeBuffer QuadArgs;
  int Count = 0;
};

class FluidSurface {
 public:
  FluidSurface();
  ~FluidSurface();
  FluidSurface(const FluidSurface&) = delete;
  FluidSurface& operator=(const FluidSurface&) = delete;

  // False, with one log line, when there is no GL 4.3 context or the input is incomplete.
  bool Draw(const FluidDrawInput& input, const FluidCamera& camera, FluidPicture& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> Impl_;
};

}  // namespace rw
