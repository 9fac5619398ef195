/*
 * Turns GLSL source into linked GL programs and holds the sources for the scene, shadow, billboard
 * and interface passes. Build compiles both stages and links them; after that Use selects the
 * program and Uniform looks up locations, remembered per program until Destroy. The scene's
 * fragment source is joined from shared pieces, so its two builds differ only in the GLSL version
 * and the end of the shadow function. All the GL calls here need a current context.
 */
#include "engine/render/Shaders.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace rw::gl {
namespace {
// Returns 0 on failure, which GL does not use for a real shader, so the caller can test the result
// directly. The failed shader is deleted here, after its log has been read.
unsigned Compile(const char* name, GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("render: shader {} does not compile: {}", name, log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

// Both stages are compiled before either result is tested, so one run logs the errors of both.
// After a failed link Id_ is 0, which makes a later Destroy skip the GL call.
bool Program::Build(const char* name, const char* vertex, const char* fragment) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return false;
  Id_ = glCreateProgram();
  glAttachShader(Id_, vs);
  glAttachShader(Id_, fs);
  glLinkProgram(Id_);
  // GL only marks an attached shader for deletion, so the linked program keeps working and the
  // shaders go when it does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(Id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(Id_, sizeof log, nullptr, log);
    Log::Error("render: program {} does not link: {}", name, log);
    glDeleteProgram(Id_);
    Id_ = 0;
    return false;
  }
  return true;
}

// The locations belong to the deleted program and have to go with it: a rebuilt one may place the
// same names elsewhere. A second call does nothing.
void Program::Destroy() {
  if (Id_) glDeleteProgram(Id_);
  Id_ = 0;
  Uniforms_.clear();
}

void Program::Use() const { glUseProgram(Id_); }

// Asks GL once per name. A name the program lacks, or that the compiler dropped as unused, gives
// -1, which is remembered too; glUniform calls ignore -1, so callers need not check.
int Program::Uniform(const char* name) {
  auto it = Uniforms_.find(name);
  if (it != Uniforms_.end()) return it->second;
  int loc = glGetUniformLocation(Id_, name);
  Uniforms_[name] = loc;
  return loc;
}

// iModel is a per-instance mat4 and takes attribute locations 4 to 7, one per column. Normals use
// the inverse transpose so that they stay perpendicular to the surface under uneven scaling; the
// fragment stage normalizes them again.
const char* const SceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
  vec4 w = iModel * vec4(aPosition, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(transpose(inverse(iModel))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vLight = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// The scene program in two builds that differ only in how a soft shadow is filtered.
namespace {
// Has no #version line, because that must come first and each build puts its own in front.
const char* const SceneDecls = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec2 uTexScale;
uniform vec2 uTexOffset;
uniform int uLit;
uniform float uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uAmbient;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform int uSoft;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uTexel;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCamPos;
out vec4 oColor;

)";

// Leaves the function open: each build appends the soft filter, which relies on p and z and must
// end with a return and the closing brace. Points outside the shadow map count as lit. The bias
// grows as the surface turns from the light, from 1 times uShadowBias when facing it to 4 times
// when edge-on. uLightDir points the way the light travels, hence the minus signs.
const char* const ShadowHead = R"(float Shadow(vec3 n) {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, -uLightDir), 0.0);
  float z = p.z - uShadowBias * (1.0 + 3.0 * slope);
  if (uSoft == 0) return texture(uShadowMap, vec3(p.xy, z));
)";

// Shadow strength fades the key light only: at 0.6 a fully shadowed point keeps 0.4 of it, and
// ambient is untouched. Ambient runs from uGround for a normal pointing down to uSky for one
// pointing up. Fog also covers unlit surfaces; with start 10 and end 50, a point 30 away is half
// fog. The 0.001 floor avoids dividing by zero when start and end meet.
const char* const SceneMain = R"(void main() {
  vec4 base = uColor * vColor;
  if (uHasTex != 0) base *= texture(uTex, vUv * uTexScale + uTexOffset);
  vec3 col = base.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float sh = uShadows != 0 ? mix(1.0, Shadow(n), uShadowStrength) : 1.0;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5) * uAmbient;
    col = base.rgb * (ambient + uLightColor * ndl * sh);
    col = mix(col, base.rgb, uEmission);
  }
  if (uFog != 0) {
    float f = clamp((distance(vWorld, uCamPos) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    col = mix(col, uFogColor, f);
  }
  oColor = vec4(col, base.a);
}
)";
}  // namespace

// The taps sit at -1.5, -0.5, 0.5 and 1.5 times uTexel on each axis, centred on the point, so
// uTexel sets how wide the soft edge is.
const std::string SceneFragment = std::string("#version 330 core\n") + SceneDecls + ShadowHead +
                                  R"(  // 4x4 taps of the filtered comparison: a soft edge about four texels wide.
  float s = 0.0;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      s += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 1.5) * uTexel, z));
  return s / 16.0;
}

)" + SceneMain;

// The same 4x4 filtered taps when they sit exactly one texel apart (the soft edge is no
// wider than the map can show, as in small pictures): together they read a 5x5 block of
// texels, each tap weighting its 2x2 by the same bilinear fraction, so nine gathers of
// 2x2 comparisons with those weights give the same sum for 36 reads instead of 64. The
// software rasterizer spends most of a frame on these reads.
const std::string SceneFragmentGathered =
    std::string("#version 400 core\n") + SceneDecls + ShadowHead + R"(  vec2 size = vec2(textureSize(uShadowMap, 0));
  vec2 a = p.xy * size - 2.0;
  vec2 b = floor(a);
  vec2 f = a - b;
  // For the gathers m = 0, 1, 2 along an axis: the weights of their first and second texel.
  vec3 lo = vec3(1.0 - f.x, 1.0, f.x), loY = vec3(1.0 - f.y, 1.0, f.y);
  const vec3 hi = vec3(1.0, 1.0, 0.0);
  float s = 0.0;
  for (int m = 0; m < 3; ++m)
    for (int k = 0; k < 3; ++k) {
      // A gather's order (column, row): (first, second), (second, second), (second, first), (first, first).
      vec4 g = textureGather(uShadowMap, (b + vec2(2 * m, 2 * k) + 1.0) / size, z);
      s += dot(g, vec4(lo[m] * hi[k], hi[m] * hi[k], hi[m] * loY[k], lo[m] * loY[k]));
    }
  return s / 16.0;
}

)" + SceneMain;

// Attributes 0 and 4 match the scene program's, so the same vertex layout can feed both passes.
const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Empty on purpose: the pass needs only depth, which GL writes without any fragment output.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// Builds the quad in world space along uRight and uUp, so it faces whichever camera those axes
// come from. With corners at -1 and 1, the 0.5 makes iPosSize.w the full side length.
const char* const BillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w * 0.5;
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Cuts a round spot from the square: full alpha up to 0.55 of the radius, half at 0.775, none from
// 1.0 on, so the quad's corners vanish.
const char* const BillboardFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
  float a = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
  oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Maps pixels with y down from the top left to clip space with y up: on a 1280x720 screen (0, 0)
// becomes (-1, 1) and (1280, 720) becomes (1, -1).
const char* const OverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Without a texture the vertex colour is drawn as it is; with one, it tints the sample.
const char* const OverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uHasTex;
out vec4 oColor;
void main() {
  vec4 c = vColor;
  if (uHasTex != 0) c *= texture(uTex, vUv);
  oColor = c;
}
)";

}  // namespace rw::gl
