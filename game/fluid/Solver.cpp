/*
 * Runs a particle fluid in compute kernels and lays its rendered surface over the picture. StartUp
 * fills and binds the buffers; each Update then sends the walls, applies a push, sorts the
 * particles into hash buckets and advances them one step. DrawSurface, called by the renderer as
 * an overlay, replays the command list built by UpdateCommandBuffer. The count in play ties these
 * together: Pour raises it, Drain lowers it, and SendActiveCount passes it to both the kernels and
 * the indirect draws. OnDisable releases the buffers, and enabling again goes back through
 * StartUp.
 */
#include "game/fluid/Solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <glm/matrix.hpp>
#include <random>
#include <unordered_set>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/tools/ATool.h"

namespace {

// Real time since the program started: the frame-time statistics measure the machine,
// not the simulated clock (which is fixed in headless runs).
double RealtimeSinceStartup() {
  // The static is set on the first call, so only the difference between two results has a meaning.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The standard sRGB curve, with its straight part near black; 0.5 becomes about 0.214.
float GammaToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Alpha is coverage and not a colour, so it passes through unchanged.
glm::vec4 Linear(const glm::vec4& c) { return {GammaToLinear(c.r), GammaToLinear(c.g), GammaToLinear(c.b), c.a}; }

std::optional<glm::vec3> ToolPointerRay() {
  rw::RaycastHit hit;
  if (!ATool::PointerRay(hit)) return std::nullopt;
  return hit.Point;
}

std::optional<Solver::CameraMatrixPair> MainCameraMatrices() {
  rw::Camera* camera = rw::Camera::Main();
  if (!camera) return std::nullopt;
  // The height is held at 1 or more so that a window of no height doesn't divide by zero.
  const float aspect = static_cast<float>(rw::Screen::Width()) / static_cast<float>(std::max(1, rw::Screen::Height()));
  return Solver::CameraMatrixPair{camera->ViewMatrix(), camera->ProjectionMatrix(aspect)};
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The start-up jitter is seeded the same every time, so a scene always starts from the
// same water and two backends can be compared from one start.
constexpr unsigned StartSeed = 20261222u;

}  // namespace

// The order must match the pointer array in BufferByName, which pairs names and buffers by index.
// StartUp also binds by these names, so they have to be the ones the kernels declare.
const std::array<const char*, 14>& Solver::BufferNames() {
  static const std::array<const char*, 14> names = {
      "hashes",   "globalHashCounter", "localIndices",   "inverseIndices", "particles", "sorted",    "forces",
      "groupArr", "hashDebug",         "hashValueDebug", "mean",           "cov",       "principle", "hashRange"};
  return names;
}

// Gives null for an unknown name. StartUp dereferences the result unchecked, which holds because
// it passes only names from BufferNames.
rw::ComputeBuffer* Solver::BufferByName(const std::string& name) {
  rw::ComputeBuffer* all[14] = {&hashesBuffer,       &globalHashCounterBuffer,
                                &localIndicesBuffer, &inverseIndicesBuffer,
                                &particlesBuffer,    &sortedBuffer,
                                &forcesBuffer,       &groupArrBuffer,
                                &hashDebugBuffer,    &hashValueDebugBuffer,
                                &meanBuffer,         &covBuffer,
                                &principleBuffer,    &hashRangeBuffer};
  for (size_t i = 0; i < 14; ++i)
    if (name == BufferNames()[i]) return all[i];
  return nullptr;
}

// For a unit normal, the dot product of xyz with a point plus w is the signed distance to the
// plane, positive on the side the normal points to. A wall at x = 3.2 facing -x gives (-1, 0, 0,
// 3.2), and a point at x = 3 lies 0.2 inside.
glm::vec4 Solver::GetPlaneEq(const glm::vec3& p, const glm::vec3& n) {
  return {n.x, n.y, n.z, -(p.x * n.x + p.y * n.y + p.z * n.z)};
}

int Solver::Kernel(const char* name) const { return solverShader.FindKernel(name); }

void Solver::Start() { StartUp(); }

// The developer keys of the fluid view, rebindable like every keyboard action; defining
// them again keeps what the player chose.
void Solver::DefineDeveloperKeys() {
  rw::KeyBindings::Define("FluidPause", "Space", "Fluid: pause (developer)");
  rw::KeyBindings::Define("FluidBounds", "X", "Fluid: bounds view (developer)");
  rw::KeyBindings::Define("FluidStep", "Z", "Fluid: one step (developer)");
  rw::KeyBindings::Define("FluidSort", "C", "Fluid: re-sort (developer)");
}

void Solver::OnEnable() {
  // Disabling releases the buffers; coming back starts the water afresh rather than
  // dispatching kernels on released buffers.
  if (Released_ && HasStarted()) StartUp();
}

// Runs at the first start and again after each disable, so each step must cope with leftovers: the
// program, material and meshes are kept, the buffers are made anew.
void Solver::StartUp() {
  DefineDeveloperKeys();
  Released_ = false;
  // The last step overwrites radius and particleRenderSize. The configured values are kept at the
  // first start and put back here, or a restart would derive its kernel coefficients from the
  // already scaled radius.
  if (ConfiguredRadius_) {
    radius = *ConfiguredRadius_;
    particleRenderSize = ConfiguredRenderSize_;
  } else {
    ConfiguredRadius_ = radius;
    ConfiguredRenderSize_ = particleRenderSize;
  }
  RW_ASSERT(numParticles > 0, "Solver.numParticles must be positive");
  if (!solverShader.IsValid()) solverShader = rw::ComputeProgram::Load("FluidSolver");
  if (!solverShader.IsValid()) {
    rw::Log::Error("fluid: the solver's compute program did not load; the water stays still");
    return;
  }
  const rw::ComputeBackend backend = solverShader.Backend();
  const int n = numParticles;

  // 1. Two cubes resting on minBounds.y, at a quarter and three quarters of the x-z
  // diagonal, alternating by index.
  std::vector<Particle> particles(static_cast<size_t>(n));
  std::mt19937 random(StartSeed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < n; ++i) {
    // Odd indices go to the far cube and even ones to the near cube, so any leading part of the
    // array is split evenly between them.
    float e = i % 2 == 1 ? 0.75f : 0.25f;
    float r1 = unit(random), r2 = unit(random), r3 = unit(random);
    Particle& p = particles[static_cast<size_t>(i)];
    p.pos.x = minBounds.x + (maxBounds.x - minBounds.x) * e + (r1 * initSize - initSize / 2);
    // The two halves cancel, so heights run from minBounds.y to minBounds.y + initSize and no
    // particle starts below the floor.
    p.pos.y = minBounds.y + initSize / 2 + (r2 * initSize - initSize / 2);
    p.pos.z = minBounds.z + (maxBounds.z - minBounds.z) * e + (r3 * initSize - initSize / 2);
    p.pos.w = 0;
    p.vel = glm::vec4(0);
  }

  // 2. Parameters; the kernel coefficients from the configured radius.
  const float h = radius;
  // The usual normalising factors of the poly6 and spiky smoothing kernels. They grow with the 9th
  // and 6th power of 1/h: halving the radius multiplies them by 512 and 64, so they must belong to
  // the radius in use. The viscosity term shares the spiky factor, times the viscosity.
  const float poly6 = 315.0f / (201.06194f * std::pow(h, 9.0f));
  const float spiky = 45.0f / (3.14159265f * std::pow(h, 6.0f));
  solverShader.SetInt("numHash", HashCount());
  solverShader.SetInt("numParticles", ActiveCount());
  solverShader.SetFloat("radiusSqr", h * h);
  solverShader.SetFloat("radius", h);
  solverShader.SetFloat("gasConst", gasConstant);
  solverShader.SetFloat("restDensity", restDensity);
  solverShader.SetFloat("mass", mass);
  solverShader.SetFloat("viscosity", viscosity);
  solverShader.SetFloat("gravity", gravity);
  solverShader.SetFloat("deltaTime", deltaTime);
  solverShader.SetFloat("planeFriction", planeFriction);
  solverShader.SetFloat("maxSpeed", maxSpeed);
  solverShader.SetFloat("poly6Coeff", poly6);
  solverShader.SetFloat("spikyCoeff", spiky);
  solverShader.SetFloat("viscoCoeff", spiky * viscosity);

  // 3.
  UpdateParams();
  // A block set before the program was loaded could not be sent then, so it is sent now.
  SendKeepOut();
  PourRing_ = 0;

  // 4. Buffers, filled and bound to every kernel.
  hashesBuffer = rw::ComputeBuffer(backend, n, 4);
  const int buckets = HashCountFor(n);
  globalHashCounterBuffer = rw::ComputeBuffer(backend, buckets, 4);
  localIndicesBuffer = rw::ComputeBuffer(backend, n, 4);
  inverseIndicesBuffer = rw::ComputeBuffer(backend, n, 4);
  // 32 bytes is one Particle: position and velocity, four floats each.
  particlesBuffer = rw::ComputeBuffer(backend, n, 32);
  sortedBuffer = rw::ComputeBuffer(backend, n, 32);
  forcesBuffer = rw::ComputeBuffer(backend, 2 * n, 16);
  // One entry for each group of numThreads buckets; the first and third prefix-sum kernels are
  // dispatched over the same number of groups.
  groupArrBuffer = rw::ComputeBuffer(backend, buckets / numThreads, 4);
  hashDebugBuffer = rw::ComputeBuffer(backend, 4, 4);
  hashValueDebugBuffer = rw::ComputeBuffer(backend, n, 12);
  meanBuffer = rw::ComputeBuffer(backend, n, 16);
  covBuffer = rw::ComputeBuffer(backend, 2 * n, 12);
  principleBuffer = rw::ComputeBuffer(backend, 4 * n, 12);
  hashRangeBuffer = rw::ComputeBuffer(backend, buckets, 8);
  particlesBuffer.SetData(particles);
  // All buffers are bound to all 13 kernels, whichever of them each one reads. A new kernel means
  // raising this count, and a restart must bind again because the buffers are new objects.
  for (int k = 0; k < 13; ++k)
    for (const char* name : BufferNames()) solverShader.SetBuffer(k, name, *BufferByName(name));

  // 5. The surface material.
  if (!renderMat) renderMat = std::make_shared<rw::FluidMaterial>();
  // OnDisable empties the material's buffer list, so the new buffers have to be set on a kept
  // material too.
  renderMat->SetBuffer("particles", particlesBuffer);
  renderMat->SetBuffer("principle", principleBuffer);
  renderMat->SetFloat("radius", particleRenderSize / 2);

  // 6. Indirect draw arguments from sub-mesh 0 of each mesh.
  if (!particleMesh) particleMesh = std::make_shared<rw::FluidMesh>(rw::FluidMesh::Quad());
  // A mesh that the owner set before the start is kept; the floor water supplies a cheap dome this
  // way.
  if (!sphereMesh) sphereMesh = std::make_shared<rw::FluidMesh>(rw::FluidMesh::Sphere(8, 12));
  quadInstancedArgsBuffer = rw::ComputeBuffer(backend, 1, 20);
  sphereInstancedArgsBuffer = rw::ComputeBuffer(backend, 1, 20);
  // Must come after the meshes and the argument buffers exist, as it fills the one from the other.
  SendActiveCount();

  // 7. Screen quad and the render list, replayed after the transparent objects.
  screenQuadMesh = std::make_shared<rw::FluidMesh>(rw::FluidMesh::ScreenQuad());
  commandBuffer = std::make_shared<rw::FluidRenderCommands>();
  commandBuffer->Name = "Fluid Render";
  UpdateCommandBuffer();
  // Does nothing while the renderer isn't ready; Update tries again each frame.
  AttachToCamera();

  // 8. Final radius settings; the coefficients above keep the configured radius. At
  // unitScale 1 these are the plain numbers (0.5, 1, 1, 0.25, 0.125).
  radius = 0.5f * unitScale;
  solverShader.SetFloat("radius", 1.0f * unitScale);
  solverShader.SetFloat("radiusSqr", radius * radius * 4);
  particleRenderSize = 0.25f * unitScale;
  renderMat->SetFloat("radius", particleRenderSize / 2);
}

// Two buckets per particle keep collisions low, within the limits numThreads and numHashes,
// rounded up to a power of two. Example: 1500 particles want 3000 and get 4096 if the limits
// allow. The lower limit leaves at least one full thread group to dispatch even for an empty pool.
int Solver::HashCountFor(int particles) {
  const int wanted = std::clamp(2 * std::max(particles, 0), numThreads, numHashes);
  return static_cast<int>(std::bit_ceil(static_cast<unsigned>(wanted)));
}

// A negative activeParticles means that all of them are in play.
int Solver::ActiveCount() const { return activeParticles < 0 ? numParticles : std::min(activeParticles, numParticles); }

// Particles in play are the first ones in the buffer, so lowering the count drops those with the
// highest indices. Before the solver runs only the number is stored, and StartUp sends it.
void Solver::SetActiveParticles(int count) {
  activeParticles = std::clamp(count, 0, numParticles);
  // A ring position beyond the shortened range would point at particles no longer in play.
  if (PourRing_ >= activeParticles) PourRing_ = 0;
  if (IsRunning()) SendActiveCount();
}

void Solver::SendActiveCount() {
  const uint32_t k = static_cast<uint32_t>(ActiveCount());
  solverShader.SetInt("numParticles", static_cast<int>(k));
  solverShader.SetInt("numHash", HashCount());
  // The draws take as many instances as there are particles in play.
  auto args = [k](const rw::FluidMesh& m) {
    // The standard layout of an indexed indirect draw: index count, instance count, first index,
    // base vertex, first instance. Five 4-byte values make up the 20 bytes of the argument
    // buffers.
    return std::vector<uint32_t>{m.IndexCount(), k, m.IndexStart(), m.BaseVertex(), 0u};
  };
  if (quadInstancedArgsBuffer.IsValid() && particleMesh) quadInstancedArgsBuffer.SetData(args(*particleMesh));
  if (sphereInstancedArgsBuffer.IsValid() && sphereMesh) sphereInstancedArgsBuffer.SetData(args(*sphereMesh));
}

void Solver::SendKeepOut() {
  if (!solverShader.IsValid()) return;
  // The w of keepOutMin is the on/off switch for the block, so the corners may hold anything while
  // it is 0.
  solverShader.SetVector("keepOutMin", glm::vec4(keepOutMin, keepOut ? 1.0f : 0.0f));
  solverShader.SetVector("keepOutMax", glm::vec4(keepOutMax, 0.0f));
}

// Places a sheet of m x m particles, first in unused slots and, once all are in play, by moving
// particles already there. Example with 2048 slots, 2040 in play and m = 4: slots 2040 to 2047 and
// 0 to 7 are written, and the next sheet starts at 8.
void Solver::Pour(const glm::vec3& at, const glm::vec3& velocity, int m) {
  if (!IsRunning() || m <= 0) return;
  const int count = std::min(m * m, numParticles);
  const int active = ActiveCount();
  // Taken before the count is raised, so the sheet starts at the first slot that wasn't in play.
  int begin = active;
  if (active < numParticles) {
    // A sheet larger than the room left wraps onto the first particles (the kernel
    // wraps); those are now the newest, so the ring starts after them.
    SetActiveParticles(std::min(numParticles, active + count));
    if (active + count > numParticles) PourRing_ = active + count - numParticles;
  } else {
    begin = PourRing_;
    // Moving on by a whole sheet keeps consecutive pours off each other's particles until the ring
    // comes round.
    PourRing_ = (PourRing_ + count) % numParticles;
  }
  solverShader.SetInt("moveBeginIndex", begin);
  solverShader.SetInt("moveSize", m);
  solverShader.SetVector("movePos", glm::vec4(at, 0));
  solverShader.SetVector("moveVel", glm::vec4(velocity, 0));
  solverShader.Dispatch(Kernel("MoveParticles"), 1);
}

// Asking for more than there is leaves 0, as SetActiveParticles clamps; zero or a negative count
// does nothing.
void Solver::Drain(int count) {
  if (count > 0) SetActiveParticles(ActiveCount() - count);
}

void Solver::UpdateParams() {
  const long frame = rw::Time::FrameCount();
  // StartUp and Update can both come here in one frame. The guard makes a key press and the wave
  // clock count once per frame.
  if (frame != ParamsFrame_) {
    ParamsFrame_ = frame;
    if (rw::KeyBindings::Down("FluidBounds")) boundsState += 1;
    if (boundsState == 1) waveTime += deltaTime;
  }

  // The normals point into the room, so a particle inside has a positive distance to all six
  // walls.
  boxPlanes[0] = GetPlaneEq({0, wallsMin.y, 0}, {0, 1, 0});
  boxPlanes[1] = GetPlaneEq({0, wallsMax.y, 0}, {0, -1, 0});
  boxPlanes[2] = GetPlaneEq({wallsMin.x, 0, 0}, {1, 0, 0});
  boxPlanes[3] = GetPlaneEq({wallsMax.x, 0, 0}, {-1, 0, 0});
  boxPlanes[4] = GetPlaneEq({0, 0, wallsMin.z}, {0, 0, 1});
  boxPlanes[5] = GetPlaneEq({0, 0, wallsMax.z}, {0, 0, -1});
  boxPlanes[6] = glm::vec4(0);

  // With the default walls the moving wall stands at 25 sin^8(0.2 t) - 20.
  wavePlanes = boxPlanes;
  // The eighth power is never negative and stays near 0 for much of the cycle, so the wall rests
  // and then surges. For walls from -3.2 to 3.2 the sweep is 4, which moves it between -3.2 and
  // 0.8.
  const float s = std::sin(0.2f * waveTime);
  const float s2 = s * s, s4 = s2 * s2;
  const float sweep = (wallsMax.x - wallsMin.x) * 0.625f;
  wavePlanes[2] = GetPlaneEq({sweep * s4 * s4 + wallsMin.x, 0, 0}, {1, 0, 0});

  // Only the floor and the ceiling hold here; the four sides are open.
  groundPlanes = Planes{};
  groundPlanes[0] = boxPlanes[0];
  groundPlanes[1] = boxPlanes[1];

  if (!solverShader.IsValid()) return;
  // State 0 picks the still box, 1 the moving wall, anything else the open floor.
  const Planes& selected = boundsState == 0 ? boxPlanes : boundsState == 1 ? wavePlanes : groundPlanes;
  solverShader.SetVectorArray("planes", std::vector<glm::vec4>(selected.begin(), selected.end()));
}

// Only records the steps, nothing is drawn here; DrawSurface hands the list to the surface
// renderer, which also gets the meshes and argument buffers. Each helper appends one command, so
// the order of the calls below is the order of drawing.
void Solver::UpdateCommandBuffer() {
  using K = rw::RenderCommand::Kind;
  using F = rw::RenderTargetFormat;
  auto& c = commandBuffer->Commands;
  // Emptied first, so that calling this again replaces the list rather than doubling it.
  commandBuffer->Clear();
  auto temporary = [&](const char* name, F format, bool point) {
    rw::RenderCommand r;
    r.Type = K::GetTemporary;
    r.Target = name;
    r.Format = format;
    r.PointFilter = point;
    c.push_back(r);
  };
  auto targets = [&](std::vector<std::string> colour, const char* depth) {
    rw::RenderCommand r;
    r.Type = K::SetTargets;
    r.Targets = std::move(colour);
    r.Depth = depth;
    c.push_back(r);
  };
  auto clear = [&](bool colour, bool depth) {
    rw::RenderCommand r;
    r.Type = K::Clear;
    r.ClearColor = colour;
    r.ClearDepth = depth;
    c.push_back(r);
  };
  auto global = [&](const char* name, const char* target) {
    rw::RenderCommand r;
    r.Type = K::SetGlobalTexture;
    r.Name = name;
    r.Target = target;
    c.push_back(r);
  };
  auto drawIndirect = [&](const char* mesh, const char* argsBuffer, int pass) {
    rw::RenderCommand r;
    r.Type = K::DrawIndirect;
    r.Mesh = mesh;
    r.Args = argsBuffer;
    r.Pass = pass;
    c.push_back(r);
  };
  auto drawQuad = [&](int pass) {
    rw::RenderCommand r;
    r.Type = K::DrawScreenQuad;
    r.Pass = pass;
    c.push_back(r);
  };
  temporary("worldPosBuffer1", F::ColorFloat4, true);
  temporary("worldPosBuffer2", F::ColorFloat4, true);  // allocated, not used
  temporary("depthBuffer", F::Depth32, false);
  targets({"worldPosBuffer1"}, "depthBuffer");
  clear(true, true);
  // Pass 0 draws one mesh per particle to lay down the raw depth.
  drawIndirect("sphere", "sphereInstancedArgs", 0);
  // The next pass samples the first depth buffer as a texture, so it needs another one to write
  // to.
  temporary("depth2Buffer", F::Depth32, false);
  targets({"worldPosBuffer1"}, "depth2Buffer");
  clear(true, true);
  global("depthBuffer", "depthBuffer");
  drawQuad(1);
  temporary("normalBuffer", F::ColorHalf4, false);
  temporary("colorBuffer", F::ColorHalf2, false);
  targets({"normalBuffer", "colorBuffer"}, "depth2Buffer");
  // Colour only: the depth left by pass 1 must survive for the particle pass that follows.
  clear(true, false);
  global("worldPosBuffer", "worldPosBuffer1");
  drawIndirect("particle", "quadInstancedArgs", 2);
  global("normalBuffer", "normalBuffer");
  global("colorBuffer", "colorBuffer");
  // The last pass combines the textures set above onto the camera's own target, so both globals
  // must be set by then.
  targets({"camera"}, "camera");
  drawQuad(3);
}

// Push switches this on and releasing the mouse button switches it off, so the effect lasts as
// long as the stroke.
void Solver::ActivateWaterEffects() {
  if (renderMat) renderMat->SetFloat("activeWater", 1);
}

void Solver::ResetWaterEffects() {
  if (renderMat) renderMat->SetFloat("activeWater", 0);
}

void Solver::Update() {
  if (!IsRunning()) return;
  AttachToCamera();  // the renderer may start after the water
  UpdateParams();
  // Pushing comes before hashing, so the moved particles are sorted by their new places in the
  // same frame.
  if (Wiper && rw::Input::GetMouseButton(0)) Push();
  if (rw::Input::GetMouseButtonUp(0)) ResetWaterEffects();
  if (rw::KeyBindings::Down("FluidPause")) paused = !paused;
  if (rw::KeyBindings::Down("FluidStep")) {
    usePositionSmoothing = !usePositionSmoothing;
    rw::Log::Info("usePositionSmoothing: {}", TrueFalse(usePositionSmoothing));
  }
  // Sent every frame, so a colour changed while running takes effect at once.
  renderMat->SetColor("primaryColor", Linear(primaryColor));
  renderMat->SetColor("secondaryColor", Linear(secondaryColor));
  renderMat->SetInt("usePositionSmoothing", usePositionSmoothing ? 1 : 0);

  // With nothing in play there is nothing to hash or move (poured water starts it again).
  if (ActiveCount() > 0) {
    // The key only adds the statistics; hashing and sorting run every frame, also while paused.
    HashAndSort(rw::KeyBindings::Down("FluidSort"));
    if (!paused) Simulate();
  }
  // Set on every running frame, even a paused or empty one, so that time without a step doesn't
  // enter the average.
  lastFrameTimestamp = RealtimeSinceStartup();
}

void Solver::LateUpdate() {
  // The surface passes rebuild world positions from depth with these.
  if (!IsRunning()) return;
  // The same choice of camera as in DrawSurface; the two must agree, or positions rebuilt from
  // depth wouldn't fit the drawn view. With no camera the last matrices stay.
  if (std::optional<CameraMatrixPair> m = CameraMatrices ? CameraMatrices() : MainCameraMatrices()) {
    renderMat->SetMatrix("inverseV", glm::inverse(m->WorldToCamera));
    renderMat->SetMatrix("inverseP", glm::inverse(m->Projection));
  }
}

// Moves a patch of existing particles to the pointer and leaves the count in play as it is.
// Without a hit nothing moves and the effect isn't switched on.
void Solver::Push() {
  std::optional<glm::vec3> hit = PointerRay ? PointerRay() : ToolPointerRay();
  if (!hit) return;
  // The pointer may lie slightly outside the water's bounds; anything further is pulled back to
  // this margin so that particles aren't placed far from the pool.
  const glm::vec3 margin(2 * radius, radius, radius);
  const glm::vec3 p = glm::clamp(*hit, minBounds - margin, maxBounds + margin);
  solverShader.SetInt("moveBeginIndex", moveParticleBeginIndex);
  solverShader.SetInt("moveSize", moveParticles);
  solverShader.SetVector("movePos", glm::vec4(p, 0));
  solverShader.SetVector("moveVel", glm::vec4(0, -30, 0, 0));
  solverShader.Dispatch(Kernel("MoveParticles"), 1);
  // Each push takes the next patch: with moveParticles 6 the start moves on by 36 and wraps at
  // numParticles. A held button so works through the particles instead of dragging the same ones.
  // This position is separate from PourRing_.
  moveParticleBeginIndex = (moveParticleBeginIndex + moveParticles * moveParticles) % numParticles;
  ActivateWaterEffects();
}

// A counting sort on the processor of the graphics card: clear the bucket counters, count the
// particles into them, turn the counts into offsets with the three-part prefix sum, reorder, then
// note each bucket's range. Each kernel uses what the one before it wrote, so the order is fixed.
void Solver::HashAndSort(bool statistics) {
  const int bucketGroups = HashCount() / numThreads;
  solverShader.Dispatch(Kernel("ResetCounter"), bucketGroups);
  solverShader.Dispatch(Kernel("InsertToBucket"), Groups(numThreads));
  // Has to run before the prefix sums, while the counters still hold the number of particles per
  // bucket.
  if (statistics) LogBucketStatistics();
  solverShader.Dispatch(Kernel("PrefixSum1"), bucketGroups);
  solverShader.Dispatch(Kernel("PrefixSum2"), 1);
  solverShader.Dispatch(Kernel("PrefixSum3"), bucketGroups);
  solverShader.Dispatch(Kernel("Sort"), Groups(numThreads));
  solverShader.Dispatch(Kernel("CalcHashRange"), bucketGroups);
  // Needs the finished bucket ranges, so it comes last.
  if (statistics) LogNeighbourStatistics();
}

// Expects the buckets of this frame from HashAndSort. Forces depend on the pressures just
// computed, and Step moves the particles last.
void Solver::Simulate() {
  solverShader.Dispatch(Kernel("CalcPressure"), Groups(128));
  solverShader.Dispatch(Kernel("CalcForces"), Groups(128));
  solverShader.Dispatch(Kernel("CalcPCA"), Groups(numThreads));
  solverShader.Dispatch(Kernel("Step"), Groups(numThreads));
  solverFrame += 1;
  const double now = RealtimeSinceStartup();
  // The first step has no step before it to measure from, so N steps give N - 1 intervals, which
  // is also the divisor below: 399 at step 400.
  if (solverFrame > 1) totalFrameTime += now - lastFrameTimestamp;
  if (solverFrame == 400 || solverFrame == 1200)
    rw::Log::Debug("Avg frame time at #{}: {}ms.", solverFrame, totalFrameTime / (solverFrame - 1) * 1000);
}

// Clears four counters on the card, lets the kernel fill them and reads them back. The callers use
// them as used buckets, fullest bucket, neighbours visited and neighbours accepted. Reading back
// makes the processor wait, so this runs only on the statistics key.
std::array<uint32_t, 4> Solver::RunDebugHash() {
  std::array<uint32_t, 4> counters{0, 0, 0, 0};
  hashDebugBuffer.SetData(counters.data(), sizeof counters);
  solverShader.Dispatch(Kernel("DebugHash"), HashCount() / numThreads);
  hashDebugBuffer.GetData(counters.data(), sizeof counters);
  return counters;
}

void Solver::LogBucketStatistics() {
  const auto c = RunDebugHash();
  const int buckets = HashCount();
  rw::Log::Info("Total buckets: {}, Used buckets: {}, Used rate: {}%", buckets, c[0],
                static_cast<float>(c[0]) / static_cast<float>(buckets) * 100);
  // Example: 2048 particles in 1600 used buckets average 1.28 per bucket. The test for 0 avoids a
  // division by zero.
  rw::Log::Info("Avg hash collision: {}, Max hash collision: {}",
                c[0] == 0 ? 0.0f : static_cast<float>(ActiveCount()) / static_cast<float>(c[0]), c[1]);
}

void Solver::LogNeighbourStatistics() {
  const auto c = RunDebugHash();
  // Never 0 here, as Update hashes only when particles are in play; the divisions below rely on
  // that.
  const float n = static_cast<float>(ActiveCount());
  rw::Log::Info("Total access: {}, Avg access: {}, Avg accept: {}", c[2], static_cast<float>(c[2]) / n,
                static_cast<float>(c[3]) / n);
  rw::Log::Info("Average accept rate: {}%",
                c[2] == 0 ? 0.0f : static_cast<float>(c[3]) / static_cast<float>(c[2]) * 100);
  // Three integers per particle, the cell it lies in; only the particles in play are read.
  std::vector<int32_t> cells(3 * static_cast<size_t>(ActiveCount()));
  hashValueDebugBuffer.GetData(cells.data(), cells.size() * sizeof(int32_t));
  struct CellHash {
    size_t operator()(const std::array<int32_t, 3>& k) const {
      // Cell coordinates can be negative, so they pass through an unsigned type first to keep the
      // multiplication well defined.
      return (static_cast<size_t>(static_cast<uint32_t>(k[0])) * 73856093u) ^
             (static_cast<size_t>(static_cast<uint32_t>(k[1])) * 19349663u) ^
             (static_cast<size_t>(static_cast<uint32_t>(k[2])) * 83492791u);
    }
  };
  std::unordered_set<std::array<int32_t, 3>, CellHash> unique;
  // Counts the distinct cells. Different cells can share a bucket, so this shows how many buckets
  // a collision-free hash would fill.
  for (size_t i = 0; i + 2 < cells.size(); i += 3) unique.insert({cells[i], cells[i + 1], cells[i + 2]});
  rw::Log::Info("Total unique hash keys: {}, Ideal bucket load: {}%", unique.size(),
                static_cast<float>(unique.size()) / static_cast<float>(HashCount()) * 100);
}

void Solver::AttachToCamera() {
  // An id of 0 means not attached, which makes repeated calls harmless. After a failed draw the
  // solver never attaches again.
  if (OverlayId_ != 0 || SurfaceFailed_ || !rw::Renderer::IsReady()) return;
  // The callback holds a handle, so if the solver is gone it finds null and draws nothing.
  rw::Handle<Solver> self(this);
  OverlayId_ = rw::Renderer::AddOverlay(-100, [self](int width, int height, rw::DrawList2D& out) {
    if (Solver* s = self.Get()) s->DrawSurface(width, height, out);
  });
}

void Solver::DetachFromCamera() {
  if (OverlayId_ == 0) return;
  rw::Renderer::RemoveOverlay(OverlayId_);
  OverlayId_ = 0;
}

// Renders the water into a smaller picture and adds that to the overlay list as one quad over the
// whole screen.
void Solver::DrawSurface(int width, int height, rw::DrawList2D& out) {
  if (!IsRunning() || !commandBuffer || width < 2 || height < 2 || ActiveCount() == 0) return;
  std::optional<CameraMatrixPair> m = CameraMatrices ? CameraMatrices() : MainCameraMatrices();
  if (!m) return;
  rw::FluidCamera camera;
  camera.WorldToCamera = m->WorldToCamera;
  camera.Projection = m->Projection;
  // Half the screen in each direction means a quarter of the pixels. This is why sizes under 2 are
  // turned away above.
  camera.Width = width / 2;
  camera.Height = height / 2;
  if (surfaceMaxWidth > 0 && camera.Width > surfaceMaxWidth) {
    // The height is scaled first because it needs the old width. Example: 1280 x 720 halves to 640
    // x 360, and a limit of 480 makes it 480 x 270.
    camera.Height = std::max(1, camera.Height * surfaceMaxWidth / camera.Width);
    camera.Width = surfaceMaxWidth;
  }
  // Fully transparent, so the scene shows wherever there is no water.
  camera.Background = glm::vec4(0);
  // The scene's depth at the picture's size: the rug and the tools cover the water where
  // they stand in front of it.
  if (rw::Renderer::ReadSceneDepth(camera.Width, camera.Height, SceneDepth_)) camera.SceneDepth = &SceneDepth_;
  rw::FluidDrawInput in;
  in.Commands = commandBuffer.get();
  in.Material = renderMat.get();
  in.Sphere = sphereMesh.get();
  in.Particle = particleMesh.get();
  in.SphereArgs = sphereInstancedArgsBuffer;
  in.QuadArgs = quadInstancedArgsBuffer;
  in.Count = ActiveCount();
  if (!Surface_) Surface_ = std::make_shared<rw::FluidSurface>();
  rw::FluidPicture picture;
  if (!Surface_->Draw(in, camera, picture)) {
    SurfaceFailed_ = true;  // said why once; no retry every frame
    DetachFromCamera();
    return;
  }
  // The overlay blends straight alpha.
  for (size_t i = 0; i < picture.Rgba.size() && picture.Premultiplied; i += 4) {
    const int a = picture.Rgba[i + 3];
    for (int k = 0; k < 3 && a > 0; ++k)
      picture.Rgba[i + k] = static_cast<uint8_t>(std::min(255, picture.Rgba[i + k] * 255 / a));
  }
  // The texture is kept from frame to frame and made again only when the picture's size changes.
  if (!SurfacePicture_ || SurfacePicture_->Width() != picture.Width || SurfacePicture_->Height() != picture.Height)
    SurfacePicture_ = std::make_shared<rw::Texture>(picture.Width, picture.Height);
  SurfacePicture_->SetPixels(picture.Rgba.data());
  // The list may already hold other vertices, so the quad's indices count from here.
  const uint32_t first = static_cast<uint32_t>(out.Vertices.size());
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  out.Vertices.push_back({{0, 0}, {0, 0}, 0xFFFFFFFFu});
  out.Vertices.push_back({{w, 0}, {1, 0}, 0xFFFFFFFFu});
  out.Vertices.push_back({{w, h}, {1, 1}, 0xFFFFFFFFu});
  out.Vertices.push_back({{0, h}, {0, 1}, 0xFFFFFFFFu});
  rw::DrawCommand2D c;
  // The command keeps a bare pointer; the member SurfacePicture_ keeps the texture alive after
  // this method returns.
  c.Tex = SurfacePicture_.get();
  c.FirstIndex = static_cast<uint32_t>(out.Indices.size());
  c.IndexCount = 6;
  out.Indices.insert(out.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  out.Commands.push_back(c);
}

void Solver::OnDestroy() { DetachFromCamera(); }

void Solver::OnDisable() {
  // The overlay goes first, so no draw can reach buffers that are about to be released.
  DetachFromCamera();
  // A solver that never got going has nothing to release, and Released_ stays unset, so enabling
  // it won't restart it.
  if (!IsRunning()) return;
  for (rw::ComputeBuffer* b :
       {&hashesBuffer, &globalHashCounterBuffer, &localIndicesBuffer, &inverseIndicesBuffer, &particlesBuffer,
        &sortedBuffer, &forcesBuffer, &groupArrBuffer, &hashDebugBuffer, &hashValueDebugBuffer, &meanBuffer, &covBuffer,
        &principleBuffer, &hashRangeBuffer, &quadInstancedArgsBuffer, &sphereInstancedArgsBuffer})
    b->Release();
  // The material would otherwise hold on to released buffers.
  if (renderMat) renderMat->Buffers.clear();
  // Tells OnEnable to go through StartUp again, which begins with fresh particles.
  Released_ = true;
}
