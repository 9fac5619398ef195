// The surface passes on the compute context (see FluidSurface.h). Render targets are
// made at the picture's size when the list asks for them and kept for the next draw.
// Depth clears go to the far plane (the list's "zero" is the far value of a reversed
// depth range; this context keeps the usual one).

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/fluid/FluidSurface.h"
#include "engine/fluid/gl/GlContext.h"

namespace rw {
namespace {

// Draws the fluid by replaying a command list with four built-in shader passes: spheres, depth
// smoothing, additive splats and a lit composite, then reads the picture back to memory. Draw
// makes the compute context current, sizes the targets, binds the particle data straight from GL
// buffers or from uploaded copies of CPU ones, and walks the list. The list's commands name
// textures; SetGlobalTexture ties a sampler name to one of them, and later draws look it up. Impl
// keeps programs, meshes and targets between draws, so its methods count on Draw's scope being
// open.
const char* Header = R"(#version 430
struct Particle { vec4 pos; vec4 vel; };
layout(std430, binding = 0) readonly buffer particles { Particle particlesData[]; };
layout(std430, binding = 1) readonly buffer principle { float principleData[]; };
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform mat4 inverseV;
uniform mat4 inverseP;
uniform float radius;
uniform float activeWater;
uniform vec4 primaryColor;
uniform vec4 secondaryColor;
uniform int usePositionSmoothing;
uniform vec2 screenSize;
vec3 Centre(int i) {
  if (usePositionSmoothing == 1)
    return vec3(principleData[12 * i + 9], principleData[12 * i + 10], principleData[12 * i + 11]);
  return particlesData[i].pos.xyz;
}
vec3 Axis(int i, int k) {
  return vec3(principleData[12 * i + 3 * k], principleData[12 * i + 3 * k + 1], principleData[12 * i + 3 * k + 2]);
}
)";

// Pass 0: spheres.
const char* SphereVs = R"(
layout(location = 0) in vec3 vertex;
out vec3 world;
void main() {
  // Spheres of twice the splat radius close the gaps between neighbours.
  world = Centre(gl_InstanceID) + vertex * radius * 4.0;
  gl_Position = projMatrix * viewMatrix * vec4(world, 1.0);
}
)";
// Writes 1 into the fourth component to mark the texel as water. Cleared texels hold 0 there,
// which is how the composite pass tells a real position from an empty one.
const char* SphereFs = R"(
in vec3 world;
layout(location = 0) out vec4 worldPos;
void main() { worldPos = vec4(world, 1.0); }
)";

// Screen quad for passes 1 and 3.
const char* QuadVs = R"(
layout(location = 0) in vec3 vertex;
void main() { gl_Position = vec4(vertex.xy, 0.0, 1.0); }
)";

// Pass 1: bilateral smoothing of the sphere depth, positions rebuilt from it.
const char* SmoothFs = R"(
uniform sampler2D depthBuffer;
layout(location = 0) out vec4 worldPos;
float ViewZ(float d) {
  vec4 v = inverseP * vec4(0.0, 0.0, d * 2.0 - 1.0, 1.0);
  return v.z / v.w;
}
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  float d0 = texelFetch(depthBuffer, p, 0).r;
  if (d0 >= 1.0) discard;
  float z0 = ViewZ(d0);
  float sum = 0.0, wsum = 0.0;
  // The filter spans the same part of the picture at any size.
  const int R = int(clamp(screenSize.y / 22.0, 4.0, 12.0));
  float spread = radius * 6.0;
  // Every other texel over the same span: a quarter of the taps, and the depth it
  // smooths varies over several texels anyway.
  for (int y = -R; y <= R; y += 2)
    for (int x = -R; x <= R; x += 2) {
      ivec2 q = clamp(p + ivec2(x, y), ivec2(0), ivec2(screenSize) - 1);
      float d = texelFetch(depthBuffer, q, 0).r;
      if (d >= 1.0) continue;
      float z = ViewZ(d);
      float w = exp(-float(x * x + y * y) / float(R * R / 2)) * exp(-(z - z0) * (z - z0) / (spread * spread));
      sum += z * w;
      wsum += w;
    }
  float z = sum / wsum;
  vec2 ndc = gl_FragCoord.xy / screenSize * 2.0 - 1.0;
  vec4 far = inverseP * vec4(ndc, 1.0, 1.0);
  vec3 ray = far.xyz / far.w;
  vec3 view = ray * (z / ray.z);
  vec4 clip = projMatrix * vec4(view, 1.0);
  gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
  worldPos = inverseV * vec4(view, 1.0);
}
)";

// Pass 2: splats facing the camera, their normal leaning towards the thinnest axis of
// the neighbourhood; thickness and normals add up.
const char* SplatVs = R"(
layout(location = 0) in vec3 vertex;
out vec2 uv;
out vec3 axisNormal;
out float flatness;
out float viewDepth;
void main() {
  int i = gl_InstanceID;
  vec3 centre = (viewMatrix * vec4(Centre(i), 1.0)).xyz;
  viewDepth = centre.z;
  vec3 a0 = Axis(i, 0), a1 = Axis(i, 1), a2 = Axis(i, 2);
  float l0 = length(a0), l1 = length(a1), l2 = length(a2);
  vec3 thin = l0 <= l1 && l0 <= l2 ? a0 : (l1 <= l2 ? a1 : a2);
  float thinLen = min(l0, min(l1, l2));
  float thickLen = max(l0, max(l1, l2));
  // Lit in a frame whose +z points at the camera (the view space's z mirrored), facing it.
  axisNormal = mat3(viewMatrix) * thin;
  axisNormal = normalize(vec3(axisNormal.xy, -axisNormal.z) + vec3(0.0, 0.0, 1e-4));
  if (axisNormal.z < 0.0) axisNormal = -axisNormal;
  flatness = thickLen > 0.0 ? 1.0 - thinLen / thickLen : 0.0;
  uv = vertex.xy * 2.0;
  vec3 view = centre + vec3(vertex.xy * radius * 10.0, 0.0);
  gl_Position = projMatrix * vec4(view, 1.0);
}
)";
// Each splat adds weight w, 1 in its centre and 0 at its rim, so dividing by the summed w is not
// needed once the normal is normalized. At uv (0.6, 0) r2 is 0.36, w is 0.64 and the thickness
// added is 0.04. View z grows away from the camera here: with radius 0.125 and a splat at depth 5,
// a scene surface at 4.2 hides it and one at 4.9 does not, the limit being 4.5.
const char* SplatFs = R"(
in vec2 uv;
in vec3 axisNormal;
in float flatness;
in float viewDepth;
uniform sampler2D sceneDepth;
uniform int hasSceneDepth;
layout(location = 0) out vec4 normalOut;
layout(location = 1) out vec2 colorOut;
void main() {
  float r2 = dot(uv, uv);
  if (r2 > 1.0) discard;
  if (hasSceneDepth == 1) {
    // A splat is flat at its particle's depth: it gives way to scene surfaces clearly
    // nearer than that, not to the floor it lies on.
    float d = texelFetch(sceneDepth, ivec2(gl_FragCoord.xy), 0).r;
    if (d < 1.0) {
      vec4 v = inverseP * vec4(0.0, 0.0, d * 2.0 - 1.0, 1.0);
      if (v.z / v.w < viewDepth - radius * 4.0) discard;
    }
  }
  float w = 1.0 - r2;
  vec3 sphere = normalize(vec3(uv * 0.25, 1.0));  // gently domed: many splats overlap
  vec3 n = normalize(mix(sphere, axisNormal, flatness * 0.7));
  normalOut = vec4(n * w, w);
  // Thickness in particle sizes (0.0625 at the plain draw radius of 0.125), so water of
  // centimetre particles is as opaque as water of half-metre ones.
  colorOut = vec2(w * 0.0625, 0.0);
}
)";

// Pass 3: lit composite.
const char* CompositeFs = R"(
uniform sampler2D normalBuffer;
uniform sampler2D colorBuffer;
uniform sampler2D worldPosBuffer;
layout(location = 0) out vec4 colour;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  float thickness = texelFetch(colorBuffer, p, 0).r;
  vec4 nw = texelFetch(normalBuffer, p, 0);
  // A defined edge: the splats' soft falloff would otherwise leave a haze around the water.
  float cover = smoothstep(0.07, 0.18, thickness);
  if (cover <= 0.002 || nw.w <= 1e-4) discard;
  vec3 n = normalize(nw.xyz);
  // Surface normal from the smoothed positions where they are continuous.
  vec4 wp = texelFetch(worldPosBuffer, p, 0);
  if (wp.w > 0.5) {
    vec3 dx = texelFetch(worldPosBuffer, p + ivec2(1, 0), 0).xyz - wp.xyz;
    vec3 dy = texelFetch(worldPosBuffer, p + ivec2(0, 1), 0).xyz - wp.xyz;
    if (texelFetch(worldPosBuffer, p + ivec2(1, 0), 0).w > 0.5 && texelFetch(worldPosBuffer, p + ivec2(0, 1), 0).w > 0.5 &&
        length(dx) < radius * 4.0 && length(dy) < radius * 4.0) {
      vec3 s = mat3(viewMatrix) * cross(dx, dy);
      s = normalize(vec3(s.xy, -s.z));
      if (s.z < 0.0) s = -s;
      n = normalize(mix(n, s, 0.2));
    }
    // Small ripples, a few particle sizes across, break the highlights into glints.
    vec2 q = wp.xz / (radius * 9.0);
    vec3 ripple = vec3(sin(q.x * 1.7 + q.y * 0.6) + 0.5 * sin(q.y * 3.1 - q.x * 1.3), 0.0,
                       cos(q.y * 1.9 - q.x * 0.8) + 0.5 * cos(q.x * 2.7 + q.y * 1.1));
    vec3 r = mat3(viewMatrix) * ripple;
    n = normalize(n + 0.09 * vec3(r.xy, -r.z));
  }
  vec3 v = vec3(0.0, 0.0, 1.0);
  vec3 l = normalize(vec3(-0.4, 0.8, 0.45));
  vec3 h = normalize(l + v);
  // A window high to one side mirrored in the water: the ripples catch it in glints, the
  // flat water only as a faint gloss.
  vec3 back = normalize(vec3(0.35, 0.93, 0.1));
  vec3 hb = normalize(back + v);
  float diffuse = 0.35 + 0.65 * max(dot(n, l), 0.0);
  float specular = pow(max(dot(n, h), 0.0), 80.0) * (1.0 + activeWater);
  float glint = pow(max(dot(n, hb), 0.0), 300.0) * 0.8;
  float sheen = pow(max(dot(n, hb), 0.0), 12.0) * 0.12;
  float fresnel = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
  float depthMix = clamp(thickness * 1.5, 0.0, 1.0);
  vec3 body = mix(primaryColor.rgb, secondaryColor.rgb, depthMix) * diffuse;
  vec3 sky = vec3(0.78, 0.86, 0.95);
  // The thin border catches the light (a meniscus).
  float rim = cover * (1.0 - smoothstep(0.18, 0.32, thickness));
  vec3 rgb = mix(body, sky, clamp(fresnel * 0.4 + sheen + rim * 0.5, 0.0, 1.0)) + vec3(specular + glint);
  rgb += activeWater * 0.15 * vec3(0.8, 0.95, 1.0) * fresnel;
  float alpha = mix(primaryColor.a, secondaryColor.a, depthMix) * cover * (1.0 - exp(-thickness * 8.0) * 0.5);
  alpha = clamp(alpha + (fresnel * 0.3 + sheen + rim * 0.2) * cover + specular + glint, 0.0, 1.0);
  colour = vec4(pow(rgb, vec3(1.0 / 2.2)), alpha);
}
)";

// Returns a linked program, or 0 after logging what failed. Init treats a 0 in any pass as failure
// of the whole.
GLuint Build(const char* vs, const char* fs) {
  auto stage = [](GLenum type, const char* body) -> GLuint {
    // The shared header goes first because #version must precede the rest of a shader. It also
    // gives both stages the same uniforms and buffer bindings.
    std::string text = std::string(Header) + body;
    const char* src = text.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      Log::Error("fluid surface: a shader did not compile: {}", log);
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked by this and go away with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("fluid surface: a pass did not link: {}", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// GL copy of a mesh. Count is the number of indices, used both for drawing and to notice that the
// source mesh has changed.
struct GlMesh {
  GLuint Vao = 0, Vbo = 0, Ibo = 0;
  GLsizei Count = 0;
};

}  // namespace

// The GL objects that live from one draw to the next. Apart from the destructor, which opens its
// own scope, the methods expect the compute context to be current.
struct FluidSurface::Impl {
  // True once Init has built all four passes; until then the destructor deletes nothing.
  bool Ready = false;
  // Indexed by the pass number in the draw commands, so the order in Init is part of the contract
  // with the list.
  GLuint Passes[4] = {0, 0, 0, 0};
  // Keyed by address: a mesh must stay where it is to be found again. One edited in place is
  // uploaded anew only when its number of indices changes.
  std::map<const FluidMesh*, GlMesh> Meshes;
  struct Target {
    GLuint Texture = 0;
    RenderTargetFormat Format;
  };
  // The list's textures by name, all Width by Height. Resize empties the map, and the GetTemporary
  // commands of the list fill it again.
  std::map<std::string, Target> Targets;
  // A single framebuffer serves all passes with its attachments swapped. The camera pair is kept
  // outside Targets and reached through the reserved name "camera".
  GLuint Fbo = 0, CameraColor = 0, CameraDepth = 0;
  GLuint Copies[4] = {0, 0, 0, 0};  // particles, principle, sphere args, quad args when on the CPU
  GLuint SceneDepth = 0;            // the scene's depth, R32F at the picture's size
  int Width = 0, Height = 0;

  // GlDeviceAlive is asked before a scope opens, since after the exit handler there is no context
  // to make current and the objects are gone with it. GL ignores the name 0 in delete calls.
  ~Impl() {
    if (!Ready || !detail::GlDeviceAlive()) return;
    detail::GlCurrent scope;
    if (!scope.Ok()) return;
    for (GLuint p : Passes) glDeleteProgram(p);
    for (auto& [m, g] : Meshes) {
      glDeleteVertexArrays(1, &g.Vao);
      glDeleteBuffers(1, &g.Vbo);
      glDeleteBuffers(1, &g.Ibo);
    }
    for (auto& [n, t] : Targets) glDeleteTextures(1, &t.Texture);
    glDeleteTextures(1, &CameraColor);
    glDeleteTextures(1, &SceneDepth);
    glDeleteRenderbuffers(1, &CameraDepth);
    glDeleteFramebuffers(1, &Fbo);
    glDeleteBuffers(4, Copies);
  }

  bool Init() {
    // Pass 0 stores world positions and leaves the nearest sphere surface in the depth target,
    // which pass 1 smooths.
    Passes[0] = Build(SphereVs, SphereFs);
    // The smoothing radius follows the picture height: at 720 rows 720 / 22 is about 32 and is
    // clamped to 12, giving 13 by 13 taps in steps of two; at 132 rows it is 6, giving 7 by 7.
    // Texels at the far plane are discarded and keep their cleared value.
    Passes[1] = Build(QuadVs, SmoothFs);
    // Pass 2 writes two targets, weighted normals to the first and thickness to the second, so the
    // list must name them in that order.
    Passes[2] = Build(SplatVs, SplatFs);
    // The composite drops thickness up to 0.07. One splat adds at most 0.0625, so a lone particle
    // leaves no mark and at least two must overlap. The normal from smoothed positions is used
    // only where both neighbours are water and closer than four radii, which keeps it from
    // spanning gaps between separate surfaces.
    Passes[3] = Build(QuadVs, CompositeFs);
    glGenFramebuffers(1, &Fbo);
    glGenBuffers(4, Copies);
    return Passes[0] && Passes[1] && Passes[2] && Passes[3];
  }

  // Uploads a mesh on first use and returns the cached copy afterwards. The reference stays valid
  // while other meshes are added, because map nodes do not move.
  const GlMesh& MeshOf(const FluidMesh& m) {
    auto it = Meshes.find(&m);
    if (it != Meshes.end() && it->second.Count == static_cast<GLsizei>(m.Indices.size())) return it->second;
    GlMesh g;
    glGenVertexArrays(1, &g.Vao);
    glBindVertexArray(g.Vao);
    glGenBuffers(1, &g.Vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Vertices.size() * sizeof(glm::vec3)), m.Vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Tightly packed vec3 positions at location 0, the one vertex input the shaders declare.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glGenBuffers(1, &g.Ibo);
    // The index buffer binding belongs to the vertex array, so it must be made while g.Vao is
    // bound; drawing then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.Indices.size() * sizeof(uint32_t)),
                 m.Indices.data(), GL_STATIC_DRAW);
    g.Count = static_cast<GLsizei>(m.Indices.size());
    // Unbound so that a later index buffer binding cannot alter this mesh.
    glBindVertexArray(0);
    return Meshes[&m] = g;
  }

  // An unknown name gives 0, which as an attachment leaves the slot empty and as a sampler binds
  // no texture.
  GLuint TextureOf(const std::string& name) {
    auto it = Targets.find(name);
    return it == Targets.end() ? 0 : it->second.Texture;
  }

  // Makes the texture once per name and size. A later request for the same name keeps the existing
  // texture even if it asks for another format or filter.
  void Temporary(const std::string& name, RenderTargetFormat format, bool point) {
    auto it = Targets.find(name);
    if (it != Targets.end()) return;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Whatever is not one of the three colour formats becomes a 32-bit float depth texture.
    GLenum internal = format == RenderTargetFormat::ColorFloat4  ? GL_RGBA32F
                      : format == RenderTargetFormat::ColorHalf4 ? GL_RGBA16F
                      : format == RenderTargetFormat::ColorHalf2 ? GL_RG16F
                                                                 : GL_DEPTH_COMPONENT32F;
    glTexStorage2D(GL_TEXTURE_2D, 1, internal, Width, Height);
    // Depth is not interpolated, since a blend of near and far values matches no surface. The
    // shaders above read with texelFetch, which ignores filter and wrap modes.
    GLint filter = point || format == RenderTargetFormat::Depth32 ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Targets[name] = {t, format};
  }

  // glTexStorage2D storage cannot change size, so a new picture size means new textures. Width and
  // Height start at 0, which makes the first draw with a real size create them.
  void Resize(int w, int h) {
    if (w == Width && h == Height) return;
    for (auto& [n, t] : Targets) glDeleteTextures(1, &t.Texture);
    // The names just deleted must leave the map as well, or Temporary would find them and hand out
    // dead textures.
    Targets.clear();
    glDeleteTextures(1, &CameraColor);
    glDeleteTextures(1, &SceneDepth);
    glDeleteRenderbuffers(1, &CameraDepth);
    Width = w;
    Height = h;
    glGenTextures(1, &CameraColor);
    glBindTexture(GL_TEXTURE_2D, CameraColor);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
    glGenTextures(1, &SceneDepth);
    glBindTexture(GL_TEXTURE_2D, SceneDepth);
    // A colour format, not a depth one: the values arrive as plain floats and are only read by the
    // splat shader.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R32F, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &CameraDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, CameraDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  }

  // The GL name of a compute buffer, copying CPU ones into `copy`.
  GLuint BufferFor(const ComputeBuffer& b, GLuint copy) {
    // A GL buffer is drawn from directly, with no copy through memory.
    if (b.Backend() == ComputeBackend::Gl) return detail::GlBufferName(b.Impl());
    std::vector<uint8_t> bytes(static_cast<size_t>(b.Count()) * static_cast<size_t>(b.Stride()));
    b.GetData(bytes.data(), bytes.size());
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, copy);
    // Allocates the storage anew at each draw, so the copy follows a buffer whose size has
    // changed.
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STREAM_DRAW);
    return copy;
  }
};

// Does no GL work; the GL objects come with the first Draw, so a surface can be made without a
// context.
FluidSurface::FluidSurface() : Impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
FluidSurface::~FluidSurface() = default;

// Returns true only when `out` holds a finished picture; on false `out` has not been touched. The
// caller's context is current again after either result, as the scope below covers every later
// return.
bool FluidSurface::Draw(const FluidDrawInput& in, const FluidCamera& camera, FluidPicture& out) {
  if (!Compute::GlAvailable()) {
    Log::Warning("fluid surface: no OpenGL 4.3 context; the water is not drawn");
    return false;
  }
  const FluidMaterial* mat = in.Material;
  // The HasBuffer tests stand before the lookup of "particles", so a missing buffer ends in the
  // warning and not in a failed lookup.
  if (!in.Commands || !mat || !in.Sphere || !in.Particle || in.Count <= 0 || !mat->HasBuffer("particles") ||
      !mat->HasBuffer("principle") || !mat->Buffers.at("particles").IsValid() || !in.SphereArgs.IsValid() ||
      !in.QuadArgs.IsValid()) {
    Log::Warning("fluid surface: the solver has not handed over its buffers; nothing drawn");
    return false;
  }
  detail::GlCurrent scope;
  if (!scope.Ok()) return false;
  Impl& s = *Impl_;
  // The programs are built on the first draw that gets this far and then kept.
  if (!s.Ready) {
    if (!s.Init()) return false;
    s.Ready = true;
  }
  s.Resize(camera.Width, camera.Height);
  // Scene depth counts only if it has exactly one value per pixel. Any other size is treated as no
  // scene depth, and the splats are then not hidden by the scene.
  const bool sceneDepth =
      camera.SceneDepth && camera.SceneDepth->size() == static_cast<size_t>(camera.Width) * camera.Height;
  if (sceneDepth) {
    glBindTexture(GL_TEXTURE_2D, s.SceneDepth);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The first row of the input becomes texel row 0, which gl_FragCoord places at the bottom of
    // the picture, so rows are taken bottom first.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s.Width, s.Height, GL_RED, GL_FLOAT, camera.SceneDepth->data());
  }

  const GLuint particles = s.BufferFor(mat->Buffers.at("particles"), s.Copies[0]);
  const GLuint principle = s.BufferFor(mat->Buffers.at("principle"), s.Copies[1]);
  auto argsBuffer = [&](const ComputeBuffer& b, GLuint copy) {
    GLuint name = s.BufferFor(b, copy);
    return name;
  };
  const GLuint sphereArgs = argsBuffer(in.SphereArgs, s.Copies[2]);
  const GLuint quadArgs = argsBuffer(in.QuadArgs, s.Copies[3]);
  // Binding points 0 and 1 are fixed in the shader header. They are context state and are set at
  // each draw, as compute dispatches bind their own buffers to such points.
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, particles);
  glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 1, principle);
  // Kernels may just have written these buffers. The storage bit makes that visible to the vertex
  // shaders, the command bit to the fetch of the indirect arguments.
  glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_COMMAND_BARRIER_BIT);

  // The camera's own picture: the background the water is drawn over.
  glBindFramebuffer(GL_FRAMEBUFFER, s.Fbo);
  // Set once for the whole list, since the camera picture and the temporaries share this size.
  glViewport(0, 0, s.Width, s.Height);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.CameraColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.CameraDepth);
  // Limits the following colour clear to the camera picture.
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glClearColor(camera.Background.r, camera.Background.g, camera.Background.b, camera.Background.a);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::map<std::string, std::string> globals;  // sampler name -> target
  // Computed once here, because the uniforms lambda runs again for each draw command.
  const glm::mat4 inverseV = glm::inverse(camera.WorldToCamera), inverseP = glm::inverse(camera.Projection);
  // Makes p current and sends the full set of values to it. A pass that does not use a name gets
  // location -1, which glUniform calls ignore, so one list serves all four programs.
  auto uniforms = [&](GLuint p) {
    glUseProgram(p);
    auto loc = [&](const char* n) { return glGetUniformLocation(p, n); };
    glUniformMatrix4fv(loc("viewMatrix"), 1, GL_FALSE, glm::value_ptr(camera.WorldToCamera));
    glUniformMatrix4fv(loc("projMatrix"), 1, GL_FALSE, glm::value_ptr(camera.Projection));
    glUniformMatrix4fv(loc("inverseV"), 1, GL_FALSE, glm::value_ptr(inverseV));
    glUniformMatrix4fv(loc("inverseP"), 1, GL_FALSE, glm::value_ptr(inverseP));
    glUniform1f(loc("radius"), mat->GetFloat("radius"));
    glUniform1f(loc("activeWater"), mat->GetFloat("activeWater"));
    glUniform4fv(loc("primaryColor"), 1, glm::value_ptr(mat->GetColor("primaryColor")));
    glUniform4fv(loc("secondaryColor"), 1, glm::value_ptr(mat->GetColor("secondaryColor")));
    glUniform1i(loc("usePositionSmoothing"), mat->GetInt("usePositionSmoothing"));
    glUniform2f(loc("screenSize"), static_cast<float>(s.Width), static_cast<float>(s.Height));
    // Texture units are handed out in order, and only to samplers the program has. With all three
    // composite inputs set, the sorted map gives colorBuffer unit 0, normalBuffer 1 and
    // worldPosBuffer 2; in the splat pass sceneDepth takes unit 0.
    int unit = 0;
    if (GLint l = loc("sceneDepth"); l >= 0) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      glBindTexture(GL_TEXTURE_2D, s.SceneDepth);
      glUniform1i(l, unit++);
    }
    glUniform1i(loc("hasSceneDepth"), sceneDepth ? 1 : 0);
    for (const auto& [sampler, target] : globals) {
      GLint l = loc(sampler.c_str());
      // Globals stay set for the rest of the list, so many passes meet samplers that are not
      // theirs.
      if (l < 0) continue;
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
      glBindTexture(GL_TEXTURE_2D, s.TextureOf(target));
      glUniform1i(l, unit++);
    }
  };
  // Starts from a fixed baseline each time, so no pass depends on what the one before it left
  // behind.
  auto state = [&](int pass) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    if (pass == 0 || pass == 1) {
      // The smoothing pass writes gl_FragDepth, and GL stores depth only while the depth test is
      // on. Its target must be cleared to 1.0 first, or GL_LESS would reject the new values.
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
    } else if (pass == 2) {
      glEnable(GL_BLEND);
      // Plain addition gives the same sum in any drawing order, so splats need no sorting. Depth
      // writes are off, leaving the attached depth as it was.
      glBlendFunc(GL_ONE, GL_ONE);
      glDepthMask(GL_FALSE);
    } else if (camera.Background.a > 0.0f) {
      // With a background alpha of 0.5 and water of alpha 0.4, the stored alpha is 0.4 + 0.5 * (1
      // - 0.4) = 0.7.
      glEnable(GL_BLEND);
      // Colour blended by alpha, alpha accumulated: over a transparent camera picture
      // the result is premultiplied and its alpha is the water's cover.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      // Over nothing the composite is the only layer: straight colour and alpha, which
      // keep their precision where the water is nearly clear (8-bit premultiplied
      // colour divided back by a small alpha speckles).
      glDepthMask(GL_FALSE);
    }
  };

  using K = RenderCommand::Kind;
  // Commands act strictly in list order: a temporary has to be requested before it is a target,
  // targets set before a clear or draw, and a global texture named before the pass that samples
  // it.
  for (const RenderCommand& c : in.Commands->Commands) {
    switch (c.Type) {
      case K::GetTemporary: s.Temporary(c.Target, c.Format, c.PointFilter); break;
      case K::SetTargets: {
        glBindFramebuffer(GL_FRAMEBUFFER, s.Fbo);
        std::vector<GLenum> draw;
        // The framebuffer is shared, so attachments of an earlier command are removed first.
        // Otherwise the second target of the splat pass would still hang on a later pass with one
        // target.
        for (size_t i = 0; i < 4; ++i)
          glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), GL_TEXTURE_2D, 0, 0);
        // "camera" has its special meaning only as the sole target; it brings the camera's own
        // depth buffer with it.
        if (c.Targets.size() == 1 && c.Targets[0] == "camera") {
          glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.CameraColor, 0);
          glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
          glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.CameraDepth);
          draw.push_back(GL_COLOR_ATTACHMENT0);
        } else {
          for (size_t i = 0; i < c.Targets.size(); ++i) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), GL_TEXTURE_2D,
                                   s.TextureOf(c.Targets[i]), 0);
            // Position i in the list becomes draw buffer i, which receives the shader output at
            // location i.
            draw.push_back(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
          }
          glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
          glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.TextureOf(c.Depth), 0);
        }
        glDrawBuffers(static_cast<GLsizei>(draw.size()), draw.data());
        // Reached for instance when a listed target was not requested before, so no texture is
        // attached. The draw ends here, and the scope still restores the caller's context.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
          Log::Error("fluid surface: render targets of the list are incomplete; nothing drawn");
          glBindFramebuffer(GL_FRAMEBUFFER, 0);
          return false;
        }
        break;
      }
      case K::Clear:
        // glClear obeys the depth mask, and the splat and composite passes leave it off; without
        // this line a depth clear after them would do nothing.
        glDepthMask(GL_TRUE);
        // Zero in every channel means no thickness, no summed weight and no valid position, which
        // the composite shader relies on.
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear((c.ClearColor ? GL_COLOR_BUFFER_BIT : 0u) | (c.ClearDepth ? GL_DEPTH_BUFFER_BIT : 0u));
        break;
      case K::SetGlobalTexture: globals[c.Name] = c.Target; break;
      case K::DrawIndirect: {
        // Any mesh name other than "sphere" draws the particle quad with the quad arguments.
        const bool sphere = c.Mesh == "sphere";
        const GlMesh& m = s.MeshOf(sphere ? *in.Sphere : *in.Particle);
        state(c.Pass);
        uniforms(s.Passes[std::clamp(c.Pass, 0, 3)]);
        glBindVertexArray(m.Vao);
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, sphere ? sphereArgs : quadArgs);
        // The null pointer is offset 0 in the bound argument buffer. Index and instance counts
        // come from there, so they must fit the mesh bound above; the instance number selects the
        // particle in the vertex shader.
        glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr);
        break;
      }
      case K::DrawScreenQuad: {
        // Static because MeshOf finds meshes by address: a local quad could sit at a new address
        // each time and be uploaded again and again.
        static const FluidMesh quad = FluidMesh::ScreenQuad();
        const GlMesh& m = s.MeshOf(quad);
        state(c.Pass);
        uniforms(s.Passes[std::clamp(c.Pass, 0, 3)]);
        glBindVertexArray(m.Vao);
        glDrawElements(GL_TRIANGLES, m.Count, GL_UNSIGNED_INT, nullptr);
        break;
      }
    }
  }
  glBindVertexArray(0);

  out.Width = s.Width;
  out.Height = s.Height;
  // Tests the same condition as the composite's blending, so the flag tells the reader which of
  // the two alpha forms the pixels have.
  out.Premultiplied = camera.Background.a > 0.0f;
  out.Rgba.assign(static_cast<size_t>(s.Width) * s.Height * 4, 0);
  std::vector<uint8_t> rows(out.Rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.Fbo);
  // The list may have ended on other targets, so the camera picture is attached again before
  // reading.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.CameraColor, 0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, s.Width, s.Height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = static_cast<size_t>(s.Width) * 4;
  // GL returns the bottom row first and the picture is stored top row first. With a height of 3,
  // output row 0 takes read row 2, row 1 takes 1 and row 2 takes 0.
  for (int y = 0; y < s.Height; ++y)
    std::copy_n(rows.data() + stride * static_cast<size_t>(s.Height - 1 - y), stride,
                out.Rgba.data() + stride * static_cast<size_t>(y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace rw
