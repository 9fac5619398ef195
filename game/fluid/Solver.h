#pragma once
// The water: a cloud of particles simulated with smoothed-particle hydrodynamics by the
// 13 kernels of the "FluidSolver" compute program, neighbours found through a spatial
// hash filled by a counting sort on a two-level prefix sum. The hash has about two
// buckets per particle in play (HashCountFor), at most numHashes.
// With `Wiper` set, holding the pointer pushes a block of particles to the touched point
// and switches the surface highlight on until release. Debug keys: Space pauses the
// physics (hashing goes on), X steps the plane set (box, moving wave wall, open ground),
// Z toggles position smoothing, C logs the hash statistics.
// Where the compute runs is the compute setting's business (engine/fluid/Compute.h).

#include <array>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fluid/Compute.h"
#include "engine/fluid/FluidMaterial.h"
#include "engine/fluid/FluidMesh.h"
#include "engine/fluid/FluidParticle.h"
#include "engine/fluid/FluidRenderCommands.h"
#include "engine/fluid/FluidSurface.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

class Solver : public rw::Component {
  RW_COMPONENT(Solver)
  using Particle = rw::FluidParticle;
  using Planes = std::array<glm::vec4, 7>;

  static constexpr int numHashes = 1048576;
  static constexpr int numThreads = 1024;
  // Buckets for `particles` in play: the power of two at or above twice the count, from
  // one group of numThreads up to numHashes. A fixed 2^20 made every step of a room's
  // two thousand particles clear, scan and range 12 MB of empty buckets.
  static int HashCountFor(int particles);
  // This step's ("numHash"); the bucket buffers are sized for all numParticles.
  int HashCount() const { return HashCountFor(ActiveCount()); }

  int numParticles = 1024;
  float initSize = 10;
  float radius = 1;
  float gasConstant = 2000;
  float restDensity = 10;
  float mass = 1;
  float density = 1;  // not passed to the kernels
  float viscosity = 0.01f;
  float gravity = 9.8f;
  float deltaTime = 0.001f;
  glm::vec3 minBounds{-10, -10, -10};
  glm::vec3 maxBounds{10, 10, 10};
  // Loaded as "FluidSolver" at start-up when the scene leaves it empty.
  rw::ComputeProgram solverShader;
  std::string renderShader;  // not used
  std::shared_ptr<rw::FluidMaterial> renderMat;
  std::shared_ptr<const rw::FluidMesh> particleMesh;
  float particleRenderSize = 0.5f;
  std::shared_ptr<const rw::FluidMesh> sphereMesh;
  glm::vec4 primaryColor{0.35f, 0.65f, 0.9f, 0.8f};
  glm::vec4 secondaryColor{0.1f, 0.3f, 0.6f, 0.9f};

  rw::ComputeBuffer hashesBuffer;
  rw::ComputeBuffer globalHashCounterBuffer;
  rw::ComputeBuffer localIndicesBuffer;
  rw::ComputeBuffer inverseIndicesBuffer;
  rw::ComputeBuffer particlesBuffer;
  rw::ComputeBuffer sortedBuffer;
  rw::ComputeBuffer forcesBuffer;
  rw::ComputeBuffer groupArrBuffer;
  rw::ComputeBuffer hashDebugBuffer;
  rw::ComputeBuffer hashValueDebugBuffer;
  rw::ComputeBuffer meanBuffer;
  rw::ComputeBuffer covBuffer;
  rw::ComputeBuffer principleBuffer;
  rw::ComputeBuffer hashRangeBuffer;
  rw::ComputeBuffer quadInstancedArgsBuffer;
  rw::ComputeBuffer sphereInstancedArgsBuffer;

  int solverFrame = 0;
  int moveParticleBeginIndex = 0;
  int moveParticles = 10;
  double lastFrameTimestamp = 0;
  double totalFrameTime = 0;
  int boundsState = 0;
  float waveTime = 0;
  Planes boxPlanes{};
  Planes wavePlanes{};
  Planes groundPlanes{};
  bool paused = false;
  bool usePositionSmoothing = true;
  std::shared_ptr<rw::FluidRenderCommands> commandBuffer;
  std::shared_ptr<rw::FluidMesh> screenQuadMesh;
  bool Wiper = false;
  float splashCooldown = 0.1f;  // not used
  float splashTimer = 0;        // not used

  // Room scale. The defaults are the open test ground (kernel radius 1, floor at 0, walls
  // at +-20, ceiling at 5); a scene of a few metres scales them down.
  // `unitScale` multiplies the radii that start-up settles on (kernel radius 1, particle
  // radius 0.5, draw size 0.25), so a room can use a radius of a few centimetres.
  float unitScale = 1;
  // The box set's floor (y of wallsMin), ceiling (y of wallsMax) and four walls; the wave
  // set's moving wall sweeps from wallsMin.x over 62.5 % of the width.
  glm::vec3 wallsMin{-20, 0, -20};
  glm::vec3 wallsMax{20, 5, 20};
  // A block the water cannot enter (a rug lying on the floor): particles that end a step
  // inside are put back through the nearest side, not on top. Off unless keepOut is set.
  bool keepOut = false;
  // Fraction of the velocity along a plane lost each step in contact with it.
  float planeFriction = 0;
  // Speed limit of the particles, 0 for none.
  float maxSpeed = 0;
  glm::vec3 keepOutMin{0};
  glm::vec3 keepOutMax{0};
  // Particles the kernels and the surface take, the first ones of the buffers; -1 all.
  // The buffers keep numParticles, so water can be poured in and drained without
  // re-creating anything (Pour, Drain).
  int activeParticles = -1;
  // The surface is drawn at half the screen's size, and no wider than this when it is
  // set (0: no limit); the overlay stretches it. Its cost grows with its pixels.
  int surfaceMaxWidth = 0;

  // Where the pointer ray meets the scene this frame, if anywhere. Unset, the tools'
  // pointer ray (the main camera through the pointer into the physics scene) answers.
  static inline std::function<std::optional<glm::vec3>()> PointerRay;

  // The main camera's world-to-camera and projection matrices, if there is a camera.
  // Unset, the renderer's main camera answers.
  struct CameraMatrixPair {
    glm::mat4 WorldToCamera;
    glm::mat4 Projection;
  };
  static inline std::function<std::optional<CameraMatrixPair>()> CameraMatrices;

  static glm::vec4 GetPlaneEq(const glm::vec3& p, const glm::vec3& n);
  void UpdateParams();
  void UpdateCommandBuffer();
  void ActivateWaterEffects();
  void ResetWaterEffects();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The name of the 14 buffers bound to the kernels, in the order of the fields.
  static const std::array<const char*, 14>& BufferNames();
  rw::ComputeBuffer* BufferByName(const std::string& name);
  bool IsRunning() const { return particlesBuffer.IsValid(); }

  // The particles in play: activeParticles, or all of them when it is -1.
  int ActiveCount() const;
  void SetActiveParticles(int count);
  // Places a sheet of m x m particles centred on `at` moving at `velocity` (the push's
  // kernel, "MoveParticles"): new particles while the buffers have room, then the
  // longest-poured ones again. Nothing before start-up.
  void Pour(const glm::vec3& at, const glm::vec3& velocity, int m);
  // Takes `count` particles out of play (the last ones poured).
  void Drain(int count);
  // Sends the room's keep-out block; call after changing keepOut or its corners.
  void SendKeepOut();

  // The fluid view's developer keys as rebindable actions (engine/input/KeyBindings.h).
  static void DefineDeveloperKeys();

 private:
  void StartUp();
  // The list runs after the scene's transparent objects: as the first of the renderer's
  // overlays (below the interface), a picture of the surface at half the screen's size.
  void AttachToCamera();
  void DetachFromCamera();
  void DrawSurface(int width, int height, rw::DrawList2D& out);
  void Push();
  void HashAndSort(bool statistics);
  void Simulate();
  void LogBucketStatistics();
  void LogNeighbourStatistics();
  std::array<uint32_t, 4> RunDebugHash();
  int Kernel(const char* name) const;
  int Groups(int threadsPerGroup) const { return (ActiveCount() + threadsPerGroup - 1) / threadsPerGroup; }
  void SendActiveCount();

  bool Released_ = false;
  // The scene's radius and draw size, kept because start-up replaces both and a restart
  // after a release must compute the coefficients from the configured ones again.
  std::optional<float> ConfiguredRadius_;
  float ConfiguredRenderSize_ = 0;
  // UpdateParams runs at start-up and again in the first frame's Update: the X key and the
  // wave's clock count once per frame.
  long ParamsFrame_ = -1;
  int OverlayId_ = 0;
  int PourRing_ = 0;  // where a pour takes particles once every one is in play
  std::vector<float> SceneDepth_;
  bool SurfaceFailed_ = false;
  std::shared_ptr<rw::FluidSurface> Surface_;
  rw::TexturePtr SurfacePicture_;
};
