/*
 * Draws the current world through OpenGL into an off-screen frame, or runs a null backend that
 * draws nothing but still answers hit queries. The start functions set up a context and its GL
 * objects, then Hook registers DrawFrame for the world's Draw phase. A frame goes through shadow
 * map, opaque meshes, transparent meshes, billboards and overlays, and is then copied to the
 * window if there is one. With drawing on read, DrawFrame only keeps the billboards, and
 * DrawPutOffFrame does the work once a reader asks. The functions share one State, so GL work must
 * stay on the thread that holds the context.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <bit>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/debug/ScreenLocator.h"
#include "engine/render/Billboards.h"
#include "engine/render/Camera.h"
#include "engine/render/GlHeadless.h"
#include "engine/render/GpuEpoch.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"

namespace rw {
namespace {

// The shadow map follows the picture's size: a map of about one and a half texels per
// pixel of the larger side keeps edges as sharp as the screen can show them, up to 2048 at
// 1280x720 and above. Small pictures (thumbnails, headless test runs) no longer pay for a
// map they cannot resolve.
constexpr int MaxShadowSize = 2048;
constexpr int MinShadowSize = 512;
// Rounds one and a half times the larger side up to a power of two, then clamps it. 640x360 gives
// 960, so 1024; 100x100 gives 150, then 256, so 512; 1920x1080 gives 2880, then 4096, so 2048.
// Both limits are powers of two, so the result is one too, and DrawScene's choice of the gathered
// program relies on that.
int ShadowSizeFor(int w, int h) {
  const int wanted = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(w, h) * 3 / 2)));
  return std::clamp(wanted, MinShadowSize, MaxShadowSize);
}

// An off-screen frame buffer with colour and depth-stencil storage. There is no destructor: the
// owner must call Destroy while the context is still current.
struct Target {
  GLuint Fbo = 0, Color = 0, Depth = 0;
  int W = 0, H = 0;
  void Destroy() {
    if (Fbo) glDeleteFramebuffers(1, &Fbo);
    if (Color) glDeleteRenderbuffers(1, &Color);
    if (Depth) glDeleteRenderbuffers(1, &Depth);
    Fbo = Color = Depth = 0;
    W = H = 0;
  }
  int FailedW = 0, FailedH = 0;  // a size the driver refused, not tried again every frame
  // Makes the target exist at this size, and rebuilds it only when the size changes. The early
  // return binds nothing, so callers bind Fbo themselves. Only the latest refused size is
  // remembered, and another size is tried as usual.
  bool Ensure(int w, int h) {
    if (Fbo && w == W && h == H) return true;
    if (w == FailedW && h == FailedH) return false;
    Destroy();
    glGenFramebuffers(1, &Fbo);
    glGenRenderbuffers(1, &Color);
    glGenRenderbuffers(1, &Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, Depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("render: the {}x{} frame buffer is incomplete", w, h);
      Destroy();
      FailedW = w;
      FailedH = h;
      return false;
    }
    W = w;
    H = h;
    return true;
  }
};

// One mesh to draw in the current pass. R is borrowed from the world, and Model is taken once so
// that the shadow and colour passes use the same transform.
struct Item {
  MeshRenderer* R;
  glm::mat4 Model;
  float Distance;
};

// Everything the renderer keeps between calls. GL names are 0 while they do not exist. Ready is
// true only with the gl backend, while Backend also tells a running null backend from none at all.
struct State {
  bool Ready = false;  // the gl backend is up
  RenderBackend Backend = RenderBackend::None;
  gl::HeadlessContext Headless;
  // True when Headless was created here, so Stop must destroy it. A window's context belongs to
  // the caller and is left alone.
  bool OwnContext = false;
  SDL_Window* Window = nullptr;
  World* HookedWorld = nullptr;
  int HookId = 0;
  int Locator = 0;
  int FixedW = 0, FixedH = 0;  // headless test size; 0 follows Screen
  Target Frame;
  GLuint DepthCopyFbo = 0, DepthCopy = 0;  // the scene's depth at an overlay's asking
  int DepthCopyW = 0, DepthCopyH = 0;
  // True only while overlay callbacks run, which is when ReadSceneDepth may be called.
  bool InOverlays = false;
  GLuint ShadowFbo = 0, ShadowTex = 0;
  int ShadowSize = 0;
  GLuint InstanceVbo = 0;
  GLuint QuadVao = 0, QuadVbo = 0, BillboardInstVbo = 0;
  GLuint OverlayVao = 0, OverlayVbo = 0, OverlayEbo = 0;
  gl::Program Scene, Shadow, Billboard, Overlay;
  gl::Program SceneGathered;  // built where GLSL 4.00 is at hand; else Scene serves
  bool HasGathered = false;
  RenderStats Stats;
  std::map<int, std::pair<int, Renderer::OverlayFn>> Overlays;  // id -> (order, fn)
  int NextOverlay = 1;
  DrawList2D List;
  std::vector<glm::mat4> Instances;
  // Draw-on-read: the frame whose drawing was put off until something reads it, and the
  // billboards submitted for it.
  bool DrawOnRead = false;
  bool FramePutOff = false;
  std::vector<rw::Billboard> PutOffBillboards;
};

State& S() {
  // Built on the first call, so other code can use the renderer during start-up whatever the order
  // of static initialisation.
  static State s;
  return s;
}

// Declared early because the debug section set up in Hook calls it.
void DrawPutOffFrame();

// Creates the programs, buffers and shadow map in the current context. Ready is set last, so a
// failed build leaves the renderer not ready. FreeGl is the counterpart and must release whatever
// is added here.
bool InitGl() {
  State& s = S();
  gl::BeginEpoch();
  if (!s.Scene.Build("scene", gl::SceneVertex, gl::SceneFragment.c_str()) ||
      !s.Shadow.Build("shadow", gl::ShadowVertex, gl::ShadowFragment) ||
      !s.Billboard.Build("billboard", gl::BillboardVertex, gl::BillboardFragment) ||
      !s.Overlay.Build("overlay", gl::OverlayVertex, gl::OverlayFragment)) {
    gl::EndEpoch();
    return false;
  }
  // A context without gathers (or a driver that refuses the program) draws soft shadows
  // with the plain taps; the picture is the same.
  s.HasGathered =
      epoxy_gl_version() >= 40 && s.SceneGathered.Build("scene", gl::SceneVertex, gl::SceneFragmentGathered.c_str());
  glGenBuffers(1, &s.InstanceVbo);

  glGenTextures(1, &s.ShadowTex);
  glBindTexture(GL_TEXTURE_2D, s.ShadowTex);
  s.ShadowSize = MaxShadowSize;
  // Starts at the largest size. DrawScene gives the texture new storage once a shadow pass needs
  // another size.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s.ShadowSize, s.ShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns the result of testing a reference depth against the
  // stored one, not the depth itself. LEQUAL passes where the reference is no farther from the
  // light than the nearest caster.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &s.ShadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.ShadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.ShadowTex, 0);
  // The shadow buffer has no colour attachment, so colour drawing and reading are turned off for
  // it.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);

  // Two triangles covering -1 to 1, six corners in all, matching the vertex count in the billboard
  // draw.
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &s.QuadVao);
  glGenBuffers(1, &s.QuadVbo);
  glGenBuffers(1, &s.BillboardInstVbo);
  glBindVertexArray(s.QuadVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.QuadVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, s.BillboardInstVbo);
  glEnableVertexAttribArray(1);
  // Attribute 1 takes four floats from Position on, and attribute 2 four from Color on, so the
  // layout of Billboard must match. The divisor of 1 moves both on once per billboard, while the
  // corner in attribute 0 moves on per vertex.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                        reinterpret_cast<void*>(offsetof(Billboard, Position)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                        reinterpret_cast<void*>(offsetof(Billboard, Color)));
  glVertexAttribDivisor(2, 1);

  glGenVertexArrays(1, &s.OverlayVao);
  glGenBuffers(1, &s.OverlayVbo);
  glGenBuffers(1, &s.OverlayEbo);
  glBindVertexArray(s.OverlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.OverlayVbo);
  // The element buffer binding is stored in the vertex array, so this has to come while OverlayVao
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.OverlayEbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, Uv)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: a channel of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, Color)));
  glBindVertexArray(0);
  s.Ready = true;
  return true;
}

// Needs the context still current, so Stop calls it before destroying the headless one. GL ignores
// the name 0 in deletes, so objects that were never made, such as the depth copy, need no test.
// Names are zeroed so that a later start begins afresh.
void FreeGl() {
  State& s = S();
  s.Frame.Destroy();
  glDeleteFramebuffers(1, &s.DepthCopyFbo);
  glDeleteRenderbuffers(1, &s.DepthCopy);
  s.DepthCopyFbo = s.DepthCopy = 0;
  s.DepthCopyW = s.DepthCopyH = 0;
  s.Scene.Destroy();
  s.SceneGathered.Destroy();
  s.HasGathered = false;
  s.Shadow.Destroy();
  s.Billboard.Destroy();
  s.Overlay.Destroy();
  GLuint bufs[] = {s.InstanceVbo, s.QuadVbo, s.BillboardInstVbo, s.OverlayVbo, s.OverlayEbo};
  glDeleteBuffers(5, bufs);
  GLuint vaos[] = {s.QuadVao, s.OverlayVao};
  glDeleteVertexArrays(2, vaos);
  glDeleteFramebuffers(1, &s.ShadowFbo);
  glDeleteTextures(1, &s.ShadowTex);
  s.InstanceVbo = s.QuadVbo = s.BillboardInstVbo = s.OverlayVbo = s.OverlayEbo = 0;
  s.QuadVao = s.OverlayVao = s.ShadowFbo = s.ShadowTex = 0;
  gl::EndEpoch();
  s.Ready = false;
}

// Where a scene object's meshes (its own and its children's) cover the screen, for the
// script driver's `click` and `scrub` on things in the world (a rug, a house).
std::optional<ScreenRect> LocateMeshes(SceneObject& o) {
  // Projects the eight corners of each enabled mesh's bounds and returns the rectangle around
  // them, clipped to the screen. The result is empty without a main camera or when nothing lands
  // on the screen.
  if (!o.ActiveInHierarchy()) return std::nullopt;
  Camera* cam = Camera::Main();
  auto renderers = o.GetComponentsInChildren<MeshRenderer>();
  if (!cam || renderers.empty()) return std::nullopt;
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // Starts inside out, so the first projected corner sets both ends. If no corner is in front of
  // the camera it stays inside out, and the size test below rejects it.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (MeshRenderer* r : renderers) {
    if (!r->Enabled() || !r->SharedMesh) continue;
    glm::mat4 m = r->GetTransform().WorldMatrix();
    glm::vec3 a = r->SharedMesh->BoundsMin(), b = r->SharedMesh->BoundsMax();
    for (int c = 0; c < 8; ++c) {
      // The three bits of c pick the low or high end of each axis: c = 5 gives b.x, a.y, b.z.
      glm::vec3 p(c & 1 ? b.x : a.x, c & 2 ? b.y : a.y, c & 4 ? b.z : a.z);
      glm::vec3 sp = cam->WorldToScreenPoint(glm::vec3(m * glm::vec4(p, 1)));
      if (sp.z <= 0) continue;  // behind the camera
      lo = glm::min(lo, glm::vec2(sp));
      hi = glm::max(hi, glm::vec2(sp));
    }
  }
  // Clips to the screen: a box from x = -50 to 200 becomes 0 to 200, so 200 wide. One wholly off
  // screen ends with hi at or below lo.
  lo = glm::max(lo, glm::vec2(0));
  hi = glm::min(hi, glm::vec2(w, h));
  if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
  return ScreenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Joins the renderer to the world and the debug tools, for both backends; Stop undoes each
// registration. The null backend needs the Draw hook as well, because DrawFrame is what empties
// the submitted billboards each frame.
void Hook(World& world, RenderBackend backend) {
  State& s = S();
  s.Backend = backend;
  s.Locator = ScreenLocator::Add(LocateMeshes);
  s.HookedWorld = &world;
  s.HookId = world.AddPhaseHook(World::Phase::Draw, [] { Renderer::DrawFrame(); });
  if (backend == RenderBackend::Gl)
    FrameCapture::SetWriter([](const std::string& path) { return Renderer::WritePng(path); });
  // What a script can check: that frames are drawn, and where the main camera is.
  DebugDump::AddSection("render", [] {
    DrawPutOffFrame();  // the counts are those of the last frame, drawn
    nlohmann::json j = {{"ready", Renderer::IsReady()},
                        {"backend", S().Backend == RenderBackend::Gl ? "gl" : "null"},
                        {"drawCalls", S().Stats.DrawCalls},
                        {"overlayDrawCalls", S().Stats.OverlayDrawCalls}};
    if (World::HasCurrent())
      if (Camera* c = Camera::Main()) {
        glm::vec3 p = c->GetTransform().Position();
        j["camera"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}, {"fov", c->FieldOfView}};
      }
    return std::optional<nlohmann::json>(j);
  });
}

// Points instance attributes 4..7 of the bound vertex array at the instance buffer.
void BindInstances(const glm::mat4* models, size_t count) {
  // A vertex attribute holds at most four floats, so a matrix takes four slots, one per column, at
  // byte offsets 0, 16, 32 and 48. The divisor of 1 gives each instance its own matrix. The caller
  // must have the mesh's vertex array bound, since these pointers are recorded in it.
  State& s = S();
  glBindBuffer(GL_ARRAY_BUFFER, s.InstanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(glm::mat4)), models, GL_STREAM_DRAW);
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(static_cast<GLuint>(4 + i));
    glVertexAttribPointer(static_cast<GLuint>(4 + i), 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(sizeof(glm::vec4) * static_cast<size_t>(i)));
    glVertexAttribDivisor(static_cast<GLuint>(4 + i), 1);
  }
}

// Draws one mesh at count transforms in a single call, with the program and uniforms already set.
// Bind comes first because BindInstances and the index offset of null both work on the vertex
// array and buffers then bound. A mesh that fails to bind or has no indices is skipped and not
// counted.
void DrawBatch(Mesh& mesh, const glm::mat4* models, size_t count) {
  State& s = S();
  if (!mesh.Bind() || mesh.Indices.empty()) return;
  BindInstances(models, count);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.Indices.size()), GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  s.Stats.DrawCalls++;
  // Counts what is drawn, not what is stored: a 12-triangle mesh with 50 instances adds 600
  // triangles, 50 instances and one draw call.
  s.Stats.Triangles += mesh.TriangleCount() * static_cast<int>(count);
  s.Stats.Instances += static_cast<int>(count);
}

// Sets the per-material uniforms. The program p must already be in use, since glUniform writes to
// the current one.
void SetMaterial(gl::Program& p, const Material& m) {
  glUniform4fv(p.Uniform("uColor"), 1, glm::value_ptr(m.Color));
  glUniform1i(p.Uniform("uLit"), m.Lit ? 1 : 0);
  glUniform1f(p.Uniform("uEmission"), m.Emission);
  glUniform1i(p.Uniform("uFog"), m.ReceiveFog && RenderSettings::Current().Fog ? 1 : 0);
  glUniform2fv(p.Uniform("uTexScale"), 1, glm::value_ptr(m.TextureScale));
  glUniform2fv(p.Uniform("uTexOffset"), 1, glm::value_ptr(m.TextureOffset));
  // DrawScene leaves unit 1 active for the shadow map, so unit 0 is chosen before binding.
  // Otherwise the material's texture would take the shadow map's place.
  glActiveTexture(GL_TEXTURE0);
  unsigned tex = m.MainTexture ? m.MainTexture->Bind() : 0;
  glUniform1i(p.Uniform("uHasTex"), tex ? 1 : 0);
}

// The scene through `cam` into the bound framebuffer of w x h.
void DrawScene(World& world, Camera* cam, int w, int h, const std::vector<Billboard>& bb) {
  // Clears and draws the scene without overlays. The caller binds the frame buffer, which must
  // also be s.Frame, because the shadow pass binds that one again when it ends. Without a camera
  // the picture is just the sky colour.
  State& s = S();
  glm::vec4 clear = cam ? cam->BackgroundColor : glm::vec4(RenderSettings::Current().AmbientSky, 1);
  glViewport(0, 0, w, h);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!cam) return;

  glm::mat4 viewProj = cam->ViewProjection(w, h);
  glm::vec3 camPos = cam->GetTransform().Position();
  std::vector<Item> opaque, transparent;
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!r->Enabled() || !r->SharedMesh || !Layers::Contains(cam->CullingMask, r->Object().Layer())) continue;
    if (!r->SharedMaterial) r->SharedMaterial = Material::MakeLit(glm::vec4(1, 0, 1, 1), "missing");
    glm::mat4 model = r->GetTransform().WorldMatrix();
    // Measured to the object's origin, not to its nearest point; the transparent sort uses this
    // value.
    float d = glm::distance(glm::vec3(model[3]), camPos);
    (r->SharedMaterial->Transparent ? transparent : opaque).push_back({r, model, d});
  }

  // Key light and its shadow map.
  const RenderSettings& rs = RenderSettings::Current();
  Light* light = nullptr;
  // The first enabled light found is the key light, and others have no effect. With none, the
  // direction points straight down and the colour is black, leaving ambient light and emission.
  for (Light* l : world.FindObjectsOfType<Light>())
    if (l->Enabled()) {
      light = l;
      break;
    }
  glm::vec3 lightDir = light ? glm::normalize(light->GetTransform().Forward()) : glm::vec3(0, -1, 0);
  glm::mat4 lightViewProj(1);
  bool shadows = light && light->Shadows != LightShadows::None;
  // New storage goes into the same texture, so ShadowFbo stays attached to it. The size is
  // compared only when shadows are drawn, so a scene without them never reallocates the map.
  if (shadows && ShadowSizeFor(w, h) != s.ShadowSize) {
    s.ShadowSize = ShadowSizeFor(w, h);
    glBindTexture(GL_TEXTURE_2D, s.ShadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s.ShadowSize, s.ShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
  }
  const int shadowSize = s.ShadowSize;
  // The step between filter taps as a fraction of the map's width: one texel until the light's
  // softness widens it below.
  float shadowTap = 1.0f / shadowSize;
  if (shadows) {
    // Fit the light's box around what casts shadows, no larger than ShadowDistance.
    glm::vec3 lo(1e30f), hi(-1e30f);
    // Only opaque objects are measured and drawn into the map, so transparent ones cast no shadow.
    for (auto& it : opaque) {
      if (!it.R->CastShadows) continue;
      glm::vec3 a = it.R->SharedMesh->BoundsMin(), b = it.R->SharedMesh->BoundsMax();
      for (int c = 0; c < 8; ++c) {
        glm::vec3 p(c & 1 ? b.x : a.x, c & 2 ? b.y : a.y, c & 4 ? b.z : a.z);
        glm::vec3 wp = glm::vec3(it.Model * glm::vec4(p, 1));
        lo = glm::min(lo, wp);
        hi = glm::max(hi, wp);
      }
    }
    // The box used when nothing casts or the casters spread too far: a ball of ShadowDistance
    // around a point that far ahead of the camera.
    glm::vec3 centre = camPos + cam->GetTransform().Forward() * light->ShadowDistance;
    float radius = light->ShadowDistance;
    // True only if at least one caster widened the inside-out box. The ball around it has half its
    // diagonal plus a margin of 0.5: casters filling 6 x 2 x 3 have a diagonal of 7, so the radius
    // is 4. A smaller ball spends more texels on each unit of the world, so the smaller of the two
    // is used.
    if (lo.x <= hi.x) {
      glm::vec3 c = (lo + hi) * 0.5f;
      float r = glm::length(hi - lo) * 0.5f + 0.5f;
      if (r < radius) {
        centre = c;
        radius = r;
      }
    }
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses
    // Z instead of Y.
    glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stands two radii back and the depth range is four radii, which puts the centre
    // halfway. With radius 4 the eye is 8 away and depth runs from 0 to 16.
    glm::mat4 lv = glm::lookAtLH(centre - lightDir * radius * 2.0f, centre, up);
    glm::mat4 lp = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
    lightViewProj = lp * lv;
    // Spread the 4x4 filter taps over the soft edge's width, but never under a texel.
    shadowTap = std::max(light->ShadowSoftness / (2 * radius) / 4.0f, 1.0f / shadowSize);

    glBindFramebuffer(GL_FRAMEBUFFER, s.ShadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Set outright, because the overlays of the previous frame leave depth testing off and
    // blending on.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    s.Shadow.Use();
    glUniformMatrix4fv(s.Shadow.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // Grouped by mesh alone: the shadow program gets no material, so objects with different
    // materials can share one draw.
    std::map<Mesh*, std::vector<glm::mat4>> casters;
    for (auto& it : opaque)
      if (it.R->CastShadows) casters[it.R->SharedMesh.get()].push_back(it.Model);
    for (auto& [mesh, models] : casters) DrawBatch(*mesh, models.data(), models.size());
    glBindFramebuffer(GL_FRAMEBUFFER, S().Frame.Fbo);
    glViewport(0, 0, w, h);
  }

  const bool soft = shadows && light->Shadows == LightShadows::Soft;
  // The gathered program serves only taps exactly one texel apart. The exact comparison holds
  // because the map size is a power of two, so 1/size and its product with size have no rounding.
  // With radius 4 and a 2048 map, softness 0.01 gives 0.0003, which is raised to one texel and
  // qualifies; softness 0.08 gives 0.0025, about five texels, and uses the plain program.
  const bool gathered = soft && rs.ShadowGathers && s.HasGathered && shadowTap * shadowSize == 1.0f;
  gl::Program& p = gathered ? s.SceneGathered : s.Scene;
  p.Use();
  // Uniform values belong to a program, so the whole set is sent again to whichever of the two was
  // chosen.
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glUniform3fv(p.Uniform("uLightDir"), 1, glm::value_ptr(lightDir));
  glm::vec3 lightColor = light ? light->Color * light->Intensity : glm::vec3(0);
  glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(p.Uniform("uSky"), 1, glm::value_ptr(rs.AmbientSky));
  glUniform3fv(p.Uniform("uGround"), 1, glm::value_ptr(rs.AmbientGround));
  glUniform1f(p.Uniform("uAmbient"), rs.AmbientIntensity);
  glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(rs.FogColor));
  glUniform1f(p.Uniform("uFogStart"), rs.FogStart);
  glUniform1f(p.Uniform("uFogEnd"), rs.FogEnd);
  glUniform3fv(p.Uniform("uCamPos"), 1, glm::value_ptr(camPos));
  glUniform1i(p.Uniform("uSoft"), light && light->Shadows == LightShadows::Soft ? 1 : 0);
  glUniform1f(p.Uniform("uShadowStrength"), light ? light->ShadowStrength : 0.0f);
  glUniform1f(p.Uniform("uShadowBias"), light ? light->ShadowBias : 0.0f);
  glUniform1f(p.Uniform("uTexel"), shadowTap);
  glUniform1i(p.Uniform("uTex"), 0);
  glUniform1i(p.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, s.ShadowTex);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Opaque: one instanced draw per mesh and material.
  std::map<std::pair<Mesh*, Material*>, std::vector<Item*>> groups;
  // The key is the material's address, not its values, so an object that called OwnMaterial gets a
  // draw of its own. The stored Item pointers stay valid because opaque no longer grows.
  for (auto& it : opaque) groups[{it.R->SharedMesh.get(), it.R->SharedMaterial.get()}].push_back(&it);
  for (auto& [key, items] : groups) {
    SetMaterial(p, *key.second);
    bool receive = items.front()->R->ReceiveShadows;
    glUniform1i(p.Uniform("uShadows"), shadows && receive ? 1 : 0);
    // The vector lives in State so that its memory is reused between groups and frames.
    s.Instances.clear();
    for (Item* it : items) s.Instances.push_back(it->Model);
    DrawBatch(*key.first, s.Instances.data(), s.Instances.size());
  }
  // Transparent: far to near, blended, without writing depth.
  std::sort(transparent.begin(), transparent.end(),
            [](const Item& a, const Item& b) { return a.Distance > b.Distance; });
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the frame's coverage stays right: 0.5 drawn over 1 gives 0.5
  // + 1 * 0.5 = 1. With the colour factors it would drop to 0.75, and RenderToTexture returns this
  // alpha.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // One draw each, since grouping by mesh would break the far-to-near order.
  for (auto& it : transparent) {
    SetMaterial(p, *it.R->SharedMaterial);
    glUniform1i(p.Uniform("uShadows"), shadows && it.R->ReceiveShadows ? 1 : 0);
    DrawBatch(*it.R->SharedMesh, &it.Model, 1);
  }
  // Billboards last in the scene.
  if (!bb.empty()) {
    // Still blended and without depth writes, so billboards hide behind opaque meshes but not
    // behind each other. They are drawn in the order submitted. The camera's right and up axes are
    // passed so that the quads can face it.
    s.Billboard.Use();
    glUniformMatrix4fv(s.Billboard.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glm::vec3 right = cam->GetTransform().Right(), up = cam->GetTransform().Up();
    glUniform3fv(s.Billboard.Uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(s.Billboard.Uniform("uUp"), 1, glm::value_ptr(up));
    glBindVertexArray(s.QuadVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.BillboardInstVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bb.size() * sizeof(Billboard)), bb.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(bb.size()));
    s.Stats.DrawCalls++;
  }
  // glClear obeys the depth mask, so leaving it off would keep the next frame or shadow pass from
  // clearing depth.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Runs the overlay callbacks in order and draws the list each one fills, in pixels of a w x h
// screen.
void DrawOverlays(int w, int h) {
  State& s = S();
  if (s.Overlays.empty()) return;
  std::vector<std::pair<int, Renderer::OverlayFn*>> order;
  // The map yields ids in ascending order and the sort is stable, so equal orders run first added
  // first: ids 1, 2, 3 with orders 10, 0, 10 run as 2, 1, 3. The pointers lead into the map, so a
  // callback must not remove overlays.
  for (auto& [id, e] : s.Overlays) order.push_back({e.first, &e.second});
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  s.Overlay.Use();
  glUniform2f(s.Overlay.Uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
  glUniform1i(s.Overlay.Uniform("uTex"), 0);
  for (auto& [ord, fn] : order) {
    // One list serves the callbacks in turn, so a callback must not keep references into it.
    s.List.Clear();
    (*fn)(w, h, s.List);
    if (s.List.Commands.empty()) continue;
    glBindVertexArray(s.OverlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.OverlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.List.Vertices.size() * sizeof(Vertex2D)),
                 s.List.Vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.OverlayEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.List.Indices.size() * sizeof(uint32_t)),
                 s.List.Indices.data(), GL_STREAM_DRAW);
    for (auto& c : s.List.Commands) {
      if (!c.IndexCount) continue;
      glActiveTexture(GL_TEXTURE0);
      unsigned tex = c.Tex ? c.Tex->Bind() : 0;
      glBindVertexArray(s.OverlayVao);
      glUniform1i(s.Overlay.Uniform("uHasTex"), tex ? 1 : 0);
      if (c.Clip.Enabled) {
        glEnable(GL_SCISSOR_TEST);
        // Clip counts Y from the top and glScissor from the bottom: on a 720-high screen, Y = 100
        // and H = 50 give 570. GL rejects negative sizes, so they become 0, which draws nothing.
        glScissor(c.Clip.X, h - (c.Clip.Y + c.Clip.H), std::max(c.Clip.W, 0), std::max(c.Clip.H, 0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      // The last argument is an offset in bytes: FirstIndex 6 means 24.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.IndexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(c.FirstIndex) * sizeof(uint32_t)));
      s.Stats.DrawCalls++;
      s.Stats.OverlayDrawCalls++;
    }
  }
  // The scissor also limits clears and blits, so a clip left on would cut the copy to the window
  // and the next frame's clear.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace

// Returns the pixel packed as 0xRRGGBB, so (255, 128, 0) gives 0xFF8000. Outside the picture it
// returns 0, the same as black.
uint32_t FrameImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
  const uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

namespace {
// The gl backend on the window's context, or on a headless one when there is no window.
// False with the reason in `why` when no context opens.
bool StartGl(void* window, std::string& why) {
  // On failure it undoes what it had set, so that Start can go on to the null backend or a later
  // call can try again.
  State& s = S();
  if (!window) {
    if (!s.Headless.Create(&why)) return false;
    s.OwnContext = true;
  } else {
    s.Window = static_cast<SDL_Window*>(window);
    if (!SDL_GL_GetCurrentContext()) {
      why = "the window has no OpenGL context";
      s.Window = nullptr;
      return false;
    }
    Log::Info("render: window {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  }
  if (!InitGl()) {
    if (s.OwnContext) s.Headless.Destroy();
    s.OwnContext = false;
    s.Window = nullptr;
    why = "the context cannot build the renderer's shaders";
    return false;
  }
  return true;
}
}  // namespace

RenderBackend Renderer::Start(World& world, void* window, RenderRequest request) {
  State& s = S();
  // A running backend is kept and returned as it is, even if another kind is requested. StartNull
  // and StartHeadless stop it first instead.
  if (s.Backend != RenderBackend::None) return s.Backend;
  if (request != RenderRequest::Null) {
    std::string why;
    if (StartGl(window, why)) {
      Hook(world, RenderBackend::Gl);
      return RenderBackend::Gl;
    }
    // An explicit request for gl gets no substitute: nothing is hooked, and Backend stays None.
    if (request == RenderRequest::Gl) {
      Log::Error("render: {}", why);
      return RenderBackend::None;
    }
    Log::Warning("render: {}, so the null renderer runs: nothing is drawn, clicks still aim", why);
  }
  Hook(world, RenderBackend::Null);
  return RenderBackend::Null;
}

void Renderer::StartNull(World& world) {
  if (S().Backend != RenderBackend::None) Stop();
  Hook(world, RenderBackend::Null);
}

bool Renderer::StartHeadless(World& world, int width, int height) {
  State& s = S();
  if (s.Backend != RenderBackend::None) Stop();
  if (!s.Headless.Create()) return false;
  s.OwnContext = true;
  if (!InitGl()) {
    s.Headless.Destroy();
    s.OwnContext = false;
    return false;
  }
  // Set after the GL set-up succeeds. These override Screen for frame size only; a width or height
  // of 0 follows Screen for that side.
  s.FixedW = width;
  s.FixedH = height;
  Hook(world, RenderBackend::Gl);
  return true;
}

// Undoes Hook and the start functions, and does nothing if no backend runs. Overlays are not
// removed, so they draw again after a restart and their ids stay valid.
void Renderer::Stop() {
  State& s = S();
  if (s.Backend == RenderBackend::None) return;
  // The hooked world may be gone by now, so its address is only compared, and it is used only if
  // it is still the current world.
  if (s.HookedWorld && World::HasCurrent() && &World::Current() == s.HookedWorld)
    s.HookedWorld->RemovePhaseHook(s.HookId);
  s.HookedWorld = nullptr;
  FrameCapture::SetWriter({});
  DebugDump::RemoveSection("render");
  ScreenLocator::Remove(s.Locator);
  if (s.Ready) FreeGl();
  s.Backend = RenderBackend::None;
  if (s.OwnContext) s.Headless.Destroy();
  s.OwnContext = false;
  s.Window = nullptr;
  s.FixedW = s.FixedH = 0;
  // A frame that was put off and not yet read is dropped without being drawn.
  s.DrawOnRead = s.FramePutOff = false;
  s.PutOffBillboards.clear();
  Billboards::Clear();
}

bool Renderer::IsReady() { return S().Ready; }
RenderBackend Renderer::Backend() { return S().Backend; }
// Blocks until GL has completed the commands issued so far. It does not draw a frame that was put
// off.
void Renderer::Finish() {
  if (S().Ready) glFinish();
}
const RenderStats& Renderer::Stats() { return S().Stats; }

namespace {
// Draws the current world's frame into the frame target (and the window), with these
// billboards.
void DrawNow(const std::vector<Billboard>& billboards) {
  State& s = S();
  s.Stats = {};
  int w = s.FixedW ? s.FixedW : Screen::Width();
  int h = s.FixedH ? s.FixedH : Screen::Height();
  // A size below 1 or a refused target skips the frame, leaving the counts at zero.
  if (w < 1 || h < 1 || !s.Frame.Ensure(w, h)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, s.Frame.Fbo);
  DrawScene(World::Current(), Camera::Main(), w, h, billboards);
  // The depth buffer still holds the scene here: overlays run with the depth test off, which also
  // stops depth writes.
  s.InOverlays = true;
  DrawOverlays(w, h);
  s.InOverlays = false;
  if (s.Window) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(s.Window, &dw, &dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.Frame.Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Scales when the window's drawable differs from the frame, for example 1280x720 onto a
    // 2560x1440 high-density display. Equal sizes are copied pixel for pixel. The buffers are not
    // swapped here.
    glBlitFramebuffer(0, 0, w, h, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, dw == w && dh == h ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, s.Frame.Fbo);
  }
}

// A reader wants the last frame: draw it now if its drawing was put off. Nothing has
// moved since that frame's Draw phase (readers run between frames or at a frame's end),
// so the picture is the one an eager draw would have made.
void DrawPutOffFrame() {
  State& s = S();
  if (!s.FramePutOff || !s.Ready || !World::HasCurrent()) return;
  // Cleared before drawing, so an overlay that calls ReadFrame during DrawNow does not start the
  // same frame again.
  s.FramePutOff = false;
  DrawNow(s.PutOffBillboards);
  s.PutOffBillboards.clear();
}
}  // namespace

void Renderer::SetDrawPolicy(DrawPolicy policy) {
  State& s = S();
  s.DrawOnRead = policy == DrawPolicy::OnRead;
  // Going back to drawing every frame first draws the one still waiting.
  if (!s.DrawOnRead) DrawPutOffFrame();
}

DrawPolicy Renderer::GetDrawPolicy() { return S().DrawOnRead ? DrawPolicy::OnRead : DrawPolicy::EveryFrame; }

void Renderer::DrawFrame() {
  State& s = S();
  // Reset here too, because a frame that is put off or skipped does not reach DrawNow at this
  // point.
  s.Stats = {};
  if (!s.Ready) {
    Billboards::Clear();  // submitted for this frame only, drawn or not
    return;
  }
  if (!World::HasCurrent()) return;
  // A window shows every frame; off screen a frame is only drawn when read.
  if (s.DrawOnRead && !s.Window) {
    // Kept before Clear empties the pending list below. Each new frame replaces the one waiting,
    // so of ten unread frames only the tenth can be drawn.
    s.PutOffBillboards = Billboards::Pending();
    s.FramePutOff = true;
  } else {
    s.FramePutOff = false;
    DrawNow(Billboards::Pending());
  }
  Billboards::Clear();
}

// Fills out with one depth per pixel, 0 near to 1 far, as stored and not as a distance. Rows run
// from the bottom up, unlike those of ReadFrame. It works only inside an overlay callback;
// otherwise it returns false and leaves out untouched.
bool Renderer::ReadSceneDepth(int width, int height, std::vector<float>& out) {
  State& s = S();
  if (!s.Ready || !s.InOverlays || !s.Frame.Fbo || width < 1 || height < 1) return false;
  // The copy is kept between calls and its storage remade only for a new size, so asking for one
  // size each frame allocates once.
  if (!s.DepthCopyFbo || s.DepthCopyW != width || s.DepthCopyH != height) {
    if (!s.DepthCopyFbo) glGenFramebuffers(1, &s.DepthCopyFbo);
    if (s.DepthCopy) glDeleteRenderbuffers(1, &s.DepthCopy);
    glGenRenderbuffers(1, &s.DepthCopy);
    glBindRenderbuffer(GL_RENDERBUFFER, s.DepthCopy);
    // The frame's own format: a depth blit needs both ends alike.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, s.DepthCopyFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.DepthCopy);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    s.DepthCopyW = width;
    s.DepthCopyH = height;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.Frame.Fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.DepthCopyFbo);
  // GL allows only NEAREST for depth. A 1280x720 frame read at 320x180 thus takes one stored depth
  // from each 4x4 block, without averaging.
  glBlitFramebuffer(0, 0, s.Frame.W, s.Frame.H, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.DepthCopyFbo);
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, out.data());
  // The remaining overlays draw into whatever is bound, so the frame has to be bound again.
  glBindFramebuffer(GL_FRAMEBUFFER, s.Frame.Fbo);
  return true;
}

// Returns the last drawn frame with its top row first, drawing it now if it was put off. With no
// frame to read the image has Width 0, which the callers below test for.
FrameImage Renderer::ReadFrame() {
  State& s = S();
  FrameImage img;
  DrawPutOffFrame();
  if (!s.Ready || !s.Frame.Fbo) return img;
  img.Width = s.Frame.W;
  img.Height = s.Frame.H;
  std::vector<uint8_t> raw(static_cast<size_t>(img.Width) * img.Height * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.Frame.Fbo);
  // Rows of three-byte pixels need not end on a multiple of 4. At width 5 a row is 15 bytes, and
  // GL's default alignment would step 16 and run past the end of raw.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.Width, img.Height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  img.Rgb.resize(raw.size());
  size_t row = static_cast<size_t>(img.Width) * 3;
  for (int y = 0; y < img.Height; ++y)  // GL's row 0 is the bottom
    std::copy_n(&raw[static_cast<size_t>(img.Height - 1 - y) * row], row, &img.Rgb[static_cast<size_t>(y) * row]);
  return img;
}

TexturePtr Renderer::CaptureFrameToTexture() {
  FrameImage img = ReadFrame();
  if (img.Width == 0) return nullptr;
  return std::make_shared<Texture>(img.Width, img.Height, Texture::Format::RGB8, img.Rgb.data());
}

bool Renderer::WritePng(const FrameImage& image, const std::string& path) {
  if (image.Width == 0) return false;
  // The last argument is the row length in bytes; rows are packed without padding. stb returns 0
  // when it cannot write.
  if (!stbi_write_png(path.c_str(), image.Width, image.Height, 3, image.Rgb.data(), image.Width * 3)) {
    Log::Error("render: cannot write the picture {}", path);
    return false;
  }
  return true;
}

bool Renderer::WritePng(const std::string& path) {
  if (!IsReady()) return false;
  return WritePng(ReadFrame(), path);
}

int Renderer::AddOverlay(int order, OverlayFn fn) {
  State& s = S();
  // Ids count up and are not reused, so removing an id twice cannot hit a newer overlay.
  int id = s.NextOverlay++;
  s.Overlays[id] = {order, std::move(fn)};
  return id;
}

void Renderer::RemoveOverlay(int id) { S().Overlays.erase(id); }

// Draws the world through the given camera at once, whatever the draw policy, with the pending
// billboards but no overlays. Returns null if nothing can be drawn.
TexturePtr Renderer::RenderToTexture(Camera& camera, int width, int height) {
  State& s = S();
  // The null backend hands back a texture of the right size that nothing was drawn into, so
  // callers still get an object.
  if (s.Backend == RenderBackend::Null && width > 0 && height > 0) return std::make_shared<Texture>(width, height);
  if (!s.Ready || !World::HasCurrent()) return nullptr;
  Target t;
  if (!t.Ensure(width, height)) return nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, t.Fbo);
  // The shadow pass binds the main frame buffer back; draw through a swapped target.
  std::swap(s.Frame, t);
  DrawScene(World::Current(), &camera, width, height, Billboards::Pending());
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads from the temporary target, which is bound both before DrawScene and after its shadow
  // pass.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // Swapped back before Destroy, so that the temporary target is deleted and the main frame keeps
  // its picture.
  std::swap(s.Frame, t);
  t.Destroy();
  glBindFramebuffer(GL_FRAMEBUFFER, s.Frame.Fbo);
  std::vector<uint8_t> flipped(raw.size());
  size_t row = static_cast<size_t>(width) * 4;
  // GL's first row is the bottom one, so rows are copied in reverse: at height 4, row 0 comes from
  // row 3.
  for (int y = 0; y < height; ++y)
    std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
  return std::make_shared<Texture>(width, height, Texture::Format::RGBA8, flipped.data());
}

}  // namespace rw
