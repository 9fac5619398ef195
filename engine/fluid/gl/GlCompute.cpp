// The OpenGL backend: a headless EGL context of its own (surfaceless Mesa platform first,
// then the default display), OpenGL 4.3 core compute shaders, shader storage buffers.
// The context is made current around each call and the caller's EGL context restored,
// so a renderer on the same thread keeps its own.
//
// Detection happens once: libEGL present, a display, a 4.3 core context, and the probe
// that every kernel compiles. Any failure logs one line and the front runs the CPU.

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/fluid/ComputeImpl.h"
#include "engine/fluid/gl/GlContext.h"
#include "engine/fluid/gl/GlKernelSources.h"

namespace rw::detail {
namespace {

// Runs compute kernels as OpenGL programs on one process-wide device, which GlDeviceReady creates
// on first use and DestroyDevice tears down at exit. CreateGlProgram compiles the kernels of a
// program and reads back the names of their uniforms and storage blocks; Dispatch later matches
// those names against the parameters and buffers held in the base class. GL work happens inside a
// GlCurrent scope, which takes the context from the shared Device() record, so the record must
// hold display and context before a scope opens. Buffers and programs may outlive the context,
// which is why their destructors ask GlDeviceAlive first.
struct GlDevice {
  // Set before the attempt and not cleared, so a failed setup is not repeated.
  bool Tried = false;
  // True from a complete setup until DestroyDevice. MakeDevice still sees it false, even while it
  // uses the context.
  bool Ready = false;
  // Stays false if setup fails before the renderer string is read, so it means something only
  // together with Ready.
  bool Software = false;
  EGLDisplay Display = EGL_NO_DISPLAY;
  EGLContext Context = EGL_NO_CONTEXT;
};

// A function-local static is built on first use, so callers running during static initialization
// get a valid record.
GlDevice& Device() {
  static GlDevice d;
  return d;
}

// Returns false so that a setup step can log and leave in one statement.
bool Fail(const char* why) {
  Log::Warning("compute: OpenGL 4.3 compute is not available ({}); the fluid runs on the CPU", why);
  return false;
}

// Fills d step by step: display, desktop GL, config, context, then limits tested with the context
// current. It returns at the first step that cannot be met, and the caller stores the result in
// Ready.
bool MakeDevice(GlDevice& d) {
  // epoxy aborts the process when it cannot load libEGL, so look first.
  void* lib = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!lib) return Fail("no libEGL.so.1");
  dlclose(lib);
  // A display of our own from the device platform: the surfaceless display is one per
  // process, and another user terminating it (the renderer when it stops) would take this
  // context with it. A hardware device first, else the software one.
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_device") &&
      epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_device_enumeration")) {
    // At most 16 devices are looked at; count is the number written here, so the loop below stays
    // inside the array.
    EGLDeviceEXT devices[16];
    EGLint count = 0;
    if (eglQueryDevicesEXT(16, devices, &count) && count > 0) {
      // Device 0 is the fallback when every device reports itself as software.
      EGLDeviceEXT chosen = devices[0];
      for (EGLint i = 0; i < count; ++i) {
        const char* ext = eglQueryDeviceStringEXT(devices[i], EGL_EXTENSIONS);
        // A device without an extension string counts as hardware, as it cannot carry the software
        // mark.
        if (!ext || !std::strstr(ext, "EGL_MESA_device_software")) {
          chosen = devices[i];
          break;
        }
      }
      d.Display = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, chosen, nullptr);
      EGLint major = 0, minor = 0;
      // A device display that does not initialize is dropped again, which lets the surfaceless and
      // default displays below have their turn.
      if (d.Display != EGL_NO_DISPLAY && !eglInitialize(d.Display, &major, &minor)) d.Display = EGL_NO_DISPLAY;
    }
  }
  if (d.Display == EGL_NO_DISPLAY && epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    d.Display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d.Display == EGL_NO_DISPLAY) d.Display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d.Display == EGL_NO_DISPLAY) return Fail("no EGL display");
  EGLint major = 0, minor = 0;
  // A device display has been initialized above already; EGL lets an initialized display be
  // initialized again with no effect beyond returning the version.
  if (!eglInitialize(d.Display, &major, &minor)) {
    d.Display = EGL_NO_DISPLAY;
    return Fail("eglInitialize failed");
  }
  // eglCreateContext makes a context for the currently bound API, so desktop OpenGL has to be
  // bound before the context is created.
  if (!eglBindAPI(EGL_OPENGL_API)) return Fail("EGL has no desktop OpenGL");
  EGLConfig config = EGL_NO_CONFIG_KHR;
  // With this extension a context needs no config and EGL_NO_CONFIG_KHR is passed on; otherwise
  // one that can render desktop GL is looked up.
  if (!epoxy_has_egl_extension(d.Display, "EGL_KHR_no_config_context")) {
    const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(d.Display, want, &config, 1, &found) || found < 1) return Fail("no OpenGL EGL config");
  }
  const EGLint attributes[] = {
      EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  d.Context = eglCreateContext(d.Display, config, EGL_NO_CONTEXT, attributes);
  if (d.Context == EGL_NO_CONTEXT) return Fail("the driver offers no OpenGL 4.3 core context");
  {
    // GlCurrent reads the display and context from Device(), the same record as d, so both must be
    // stored by now. The braces give the caller's context back before the function returns.
    GlCurrent scope;
    if (!scope.Ok()) return Fail("the compute context cannot be made current");
    // epoxy gives the version as ten times the major plus the minor number, so 4.3 is 43 and 4.6
    // is 46.
    if (epoxy_gl_version() < 43) return Fail("the context is older than OpenGL 4.3");
    GLint invocations = 0;
    glGetIntegerv(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS, &invocations);
    // The driver's limit on threads in one group; a kernel with larger groups than the limit would
    // fail to build.
    if (invocations < 1024) return Fail("compute groups of 1024 threads are not supported");
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Software rasterizers are known only by their renderer string. They are accepted as a device
    // and merely flagged, for GlIsSoftware to report.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
      d.Software = d.Software || renderer.find(soft) != std::string::npos;
    Log::Info("compute: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)), renderer);
  }
  return true;
}

// A shader storage buffer whose size is fixed by count and stride. Each method opens its own
// scope, so it can be called whatever context the caller has current.
class GlBuffer final : public ComputeBufferImpl {
 public:
  GlBuffer(int count, int stride) : ComputeBufferImpl(ComputeBackend::Gl, count, stride) {
    GlCurrent scope;
    // Name_ stays 0 if the context cannot be made current, and the buffer then has no storage.
    if (!scope.Ok()) return;
    glGenBuffers(1, &Name_);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, Name_);
    // GL keeps errors until they are read. Older ones are drained here so that the check after
    // glBufferData reports this allocation only.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(Bytes()), nullptr, GL_DYNAMIC_COPY);
    if (glGetError() == GL_OUT_OF_MEMORY) Log::Error("compute: the driver has no memory for a {}-byte buffer", Bytes());
    const GLuint zero = 0;
    // glBufferData with a null pointer leaves the contents undefined; the clear makes a new buffer
    // read as zeros.
    glClearBufferData(GL_SHADER_STORAGE_BUFFER, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, &zero);
  }
  ~GlBuffer() override {
    if (!GlDeviceAlive()) return;  // gone with the context at exit
    GlCurrent scope;
    if (!scope.Ok()) return;
    glDeleteBuffers(1, &Name_);
  }
  // Writes from the start of the buffer and keeps what lies behind `bytes`. GL rejects a range
  // past the end with an error and copies nothing.
  void SetData(const void* data, size_t bytes) override {
    GlCurrent scope;
    if (!scope.Ok()) return;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, Name_);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }
  void GetData(void* out, size_t bytes) const override {
    GlCurrent scope;
    if (!scope.Ok()) return;
    // Shader writes are not ordered with buffer reads by themselves; without the barrier the copy
    // could return data from before a dispatch.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, Name_);
    glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), out);
  }
  GLuint Name() const { return Name_; }

 private:
  GLuint Name_ = 0;
};

// One active uniform as the linker reports it. Name is without an array suffix, so it can be
// looked up in the parameter maps; Size is 1 for a plain uniform.
struct GlUniform {
  std::string Name;
  GLint Location;
  GLenum Type;
  GLint Size;
};

// A storage block of the shader and the binding point it was given there. Name must equal the name
// the buffer was set under.
struct GlBlock {
  std::string Name;
  GLuint Binding;
};

struct GlKernel {
  GLuint Program = 0;
  std::vector<GlUniform> Uniforms;
  std::vector<GlBlock> Blocks;
};

// Returns a linked program, or 0 when there is no source or a step fails. The GL objects made on
// the way are deleted on failure, so the caller has nothing to free.
GLuint Compile(const std::string& program, const std::string& kernel) {
  std::string source = GlKernelSource(program, kernel);
  if (source.empty()) return 0;
  GLuint shader = glCreateShader(GL_COMPUTE_SHADER);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("compute: kernel {}.{} did not compile: {}", program, kernel, log);
    glDeleteShader(shader);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, shader);
  glLinkProgram(p);
  // The shader is still attached, so this only marks it; the driver frees it together with the
  // program.
  glDeleteShader(shader);
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("compute: kernel {}.{} did not link: {}", program, kernel, log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Asks the linked program what it uses, so Dispatch sets just those uniforms and needs just those
// buffers. A block the compiler found unused is not listed and need not be bound.
GlKernel Reflect(GLuint program) {
  GlKernel k;
  k.Program = program;
  GLint count = 0;
  glGetProgramInterfaceiv(program, GL_UNIFORM, GL_ACTIVE_RESOURCES, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    glGetProgramResourceName(program, GL_UNIFORM, static_cast<GLuint>(i), sizeof name, nullptr, name);
    const GLenum props[] = {GL_LOCATION, GL_TYPE, GL_ARRAY_SIZE};
    GLint values[3] = {};
    glGetProgramResourceiv(program, GL_UNIFORM, static_cast<GLuint>(i), 3, props, 3, nullptr, values);
    // Uniforms without a location, such as members of a uniform block, cannot be set with
    // glUniform.
    if (values[0] < 0) continue;
    std::string n = name;
    // GL reports an array under its first element: "planes[0]" becomes "planes", the name a
    // parameter would be stored under.
    if (auto at = n.find('['); at != std::string::npos) n.resize(at);
    k.Uniforms.push_back({n, values[0], static_cast<GLenum>(values[1]), values[2]});
  }
  glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), sizeof name, nullptr, name);
    const GLenum prop = GL_BUFFER_BINDING;
    GLint binding = 0;
    glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), 1, &prop, 1, nullptr, &binding);
    k.Blocks.push_back({name, static_cast<GLuint>(binding)});
  }
  return k;
}

// Owns one GL program per kernel. Gl_ must keep the order of KernelsOfProgram, because Dispatch
// uses the kernel number as its index; the constructor also needs a name that function knows.
class GlProgram final : public ComputeProgramImpl {
 public:
  GlProgram(const std::string& name, std::vector<GlKernel> kernels)
      : ComputeProgramImpl(ComputeBackend::Gl, name, *KernelsOfProgram(name)), Gl_(std::move(kernels)) {}
  ~GlProgram() override {
    if (!GlDeviceAlive()) return;
    GlCurrent scope;
    if (!scope.Ok()) return;
    for (auto& k : Gl_) glDeleteProgram(k.Program);
  }

  // Parameters and buffers are read at each dispatch, so a change made between two dispatches
  // reaches the second one.
  void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) override {
    GlCurrent scope;
    if (!scope.Ok()) return;
    const GlKernel& k = Gl_[static_cast<size_t>(kernel)];
    glUseProgram(k.Program);
    for (const GlUniform& u : k.Uniforms) SetUniform(u);
    for (const GlBlock& b : k.Blocks) {
      ComputeBufferImpl* buffer = BufferOf(kernel, b.Name);
      RW_ASSERT(buffer != nullptr, "compute kernel dispatched without one of its buffers; bind it with SetBuffer");
      glBindBufferBase(GL_SHADER_STORAGE_BUFFER, b.Binding, static_cast<GlBuffer*>(buffer)->Name());
    }
    glDispatchCompute(static_cast<GLuint>(groupsX), static_cast<GLuint>(groupsY), static_cast<GLuint>(groupsZ));
    // Lets a following dispatch, and a later SetData or GetData, see what this one wrote. Without
    // it consecutive kernels could read stale buffers.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
  }

  void Finish() override {
    GlCurrent scope;
    if (!scope.Ok()) return;
    glFinish();
  }

 private:
  // Sends a value even for a parameter that was not set: GL programs keep their uniforms, so
  // skipping it would leave the last value in place.
  void SetUniform(const GlUniform& u) {
    if (u.Type == GL_INT || u.Type == GL_UNSIGNED_INT) {
      auto it = Ints.find(u.Name);
      GLint v = it == Ints.end() ? 0 : it->second;
      glUniform1i(u.Location, v);
      return;
    }
    auto it = Floats.find(u.Name);
    int width = u.Type == GL_FLOAT_VEC4 ? 4 : u.Type == GL_FLOAT_VEC3 ? 3 : u.Type == GL_FLOAT_VEC2 ? 2 : 1;
    // Zero-filled to the exact size GL will read. For a vec3 array of two that is 6 floats; a
    // parameter holding 4 fills the first four and the last two stay 0, and surplus values are
    // dropped.
    std::vector<float> v(static_cast<size_t>(width * u.Size), 0.0f);
    if (it != Floats.end()) std::copy_n(it->second.begin(), std::min(v.size(), it->second.size()), v.begin());
    switch (width) {
      case 4: glUniform4fv(u.Location, u.Size, v.data()); break;
      case 3: glUniform3fv(u.Location, u.Size, v.data()); break;
      case 2: glUniform2fv(u.Location, u.Size, v.data()); break;
      default: glUniform1fv(u.Location, u.Size, v.data()); break;
    }
  }

  std::vector<GlKernel> Gl_;
};

}  // namespace

namespace {
// GLX entry points, looked up only in a libGL the process has already loaded: when none
// is loaded no GLX context can be current, and nothing is pulled in for headless runs.
struct GlxCalls {
  void* (*GetCurrentContext)() = nullptr;
  void* (*GetCurrentDisplay)() = nullptr;
  unsigned long (*GetCurrentDrawable)() = nullptr;
  unsigned long (*GetCurrentReadDrawable)() = nullptr;
  int (*MakeContextCurrent)(void*, unsigned long, unsigned long, void*) = nullptr;
  // The calls are of use only as a set, since saving a context is pointless without the means to
  // restore it.
  bool Complete() const {
    return GetCurrentContext && GetCurrentDisplay && GetCurrentDrawable && GetCurrentReadDrawable && MakeContextCurrent;
  }
};

// Returns null until the full set is found. An incomplete set is looked up again on the next call,
// so a GL library loaded later is still noticed.
const GlxCalls* Glx() {
  static GlxCalls calls;
  static bool looked = false;
  if (!looked || !calls.Complete()) {
    looked = true;
    for (const char* name : {"libGLX.so.0", "libGL.so.1"}) {
      // RTLD_NOLOAD gives a handle only for a library already in the process. It still adds a
      // reference, hence the dlclose below.
      void* lib = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
      if (!lib) continue;
      calls.GetCurrentContext = reinterpret_cast<void* (*)()>(dlsym(lib, "glXGetCurrentContext"));
      calls.GetCurrentDisplay = reinterpret_cast<void* (*)()>(dlsym(lib, "glXGetCurrentDisplay"));
      calls.GetCurrentDrawable = reinterpret_cast<unsigned long (*)()>(dlsym(lib, "glXGetCurrentDrawable"));
      calls.GetCurrentReadDrawable = reinterpret_cast<unsigned long (*)()>(dlsym(lib, "glXGetCurrentReadDrawable"));
      calls.MakeContextCurrent =
          reinterpret_cast<int (*)(void*, unsigned long, unsigned long, void*)>(dlsym(lib, "glXMakeContextCurrent"));
      dlclose(lib);  // still loaded by whoever loaded it first
      if (calls.Complete()) break;
    }
  }
  return calls.Complete() ? &calls : nullptr;
}
}  // namespace

// Saves whatever is current, releases a GLX context if there is one, then switches. Callers must
// test Ok() before the first GL call.
GlCurrent::GlCurrent() {
  GlDevice& d = Device();
  PrevContext_ = eglGetCurrentContext();
  // A nested scope changes nothing and leaves Switched_ false, so its destructor does nothing and
  // the outermost scope does the restoring.
  if (PrevContext_ == d.Context) return;
  if (PrevContext_ == EGL_NO_CONTEXT) {
    if (const GlxCalls* glx = Glx()) {
      PrevGlxContext_ = glx->GetCurrentContext();
      if (PrevGlxContext_) {
        PrevGlxDisplay_ = glx->GetCurrentDisplay();
        PrevGlxDraw_ = glx->GetCurrentDrawable();
        PrevGlxRead_ = glx->GetCurrentReadDrawable();
      }
    }
  }
  PrevDisplay_ = eglGetCurrentDisplay();
  PrevDraw_ = eglGetCurrentSurface(EGL_DRAW);
  PrevRead_ = eglGetCurrentSurface(EGL_READ);
  PrevApi_ = eglQueryAPI();
  // One thread holds one current context across both window systems: while the window's
  // GLX context is current, eglMakeCurrent refuses (EGL_BAD_ACCESS) and every call below
  // would land in the window's context, drawing the water's passes over the frame.
  if (PrevGlxContext_) Glx()->MakeContextCurrent(PrevGlxDisplay_, 0, 0, nullptr);
  eglBindAPI(EGL_OPENGL_API);
  // Set before the attempt, because a GLX context may have been released already and must come
  // back even if eglMakeCurrent fails.
  Switched_ = true;
  if (eglMakeCurrent(d.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, d.Context) == EGL_TRUE) return;
  Failed_ = true;
  // Logged once per process, as a failing context would otherwise add a line for every buffer and
  // dispatch.
  static bool said = false;
  if (!said) {
    said = true;
    Log::Error("compute: the compute context could not be made current (EGL error {:#x}); GL work skipped",
               eglGetError());
  }
}

// Undoes the switch along the path it was made. When the thread had no context before, the compute
// context stays current, and the next scope on that thread returns early.
GlCurrent::~GlCurrent() {
  if (!Switched_) return;
  if (PrevContext_ != EGL_NO_CONTEXT) {
    eglBindAPI(PrevApi_);
    eglMakeCurrent(PrevDisplay_, PrevDraw_, PrevRead_, PrevContext_);
  } else if (PrevGlxContext_) {
    // The EGL context has to be let go first, since the thread can hold only one of the two kinds.
    eglMakeCurrent(Device().Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    Glx()->MakeContextCurrent(PrevGlxDisplay_, PrevGlxDraw_, PrevGlxRead_, PrevGlxContext_);
  }
}

// The backend check is what permits the downcast to GlBuffer.
GLuint GlBufferName(const ComputeBufferImpl* b) {
  RW_ASSERT(b && b->Backend == ComputeBackend::Gl, "GlBufferName needs a live GL compute buffer");
  return static_cast<const GlBuffer*>(b)->Name();
}

namespace {
// At exit the context goes first, so the driver frees what it holds for it; whatever
// GL object outlives it is freed with it and its destructor does nothing.
void DestroyDevice() {
  GlDevice& d = Device();
  if (!d.Ready) return;
  // Cleared first, so that GlDeviceAlive already answers false to objects destroyed after this
  // point.
  d.Ready = false;
  // EGL puts off destroying a context while it is current, so it is released beforehand.
  if (eglGetCurrentContext() == d.Context) eglMakeCurrent(d.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(d.Display, d.Context);
  eglTerminate(d.Display);
  d.Context = EGL_NO_CONTEXT;
}
}  // namespace

// Only reads the flag, unlike GlDeviceReady, so a destructor cannot set off the creation of a
// device.
bool GlDeviceAlive() { return Device().Ready; }

bool GlDeviceReady() {
  GlDevice& d = Device();
  if (!d.Tried) {
    d.Tried = true;
    d.Ready = MakeDevice(d);
    // Registered only for a complete device.
    if (d.Ready) std::atexit(DestroyDevice);
  }
  return d.Ready;
}

// GlDeviceReady has to come first, as it runs the setup that fills in Software.
bool GlIsSoftware() { return GlDeviceReady() && Device().Software; }

std::unique_ptr<ComputeBufferImpl> CreateGlBuffer(int count, int stride) {
  RW_ASSERT(GlDeviceReady(), "CreateGlBuffer without a GL device; resolve the backend first");
  return std::make_unique<GlBuffer>(count, stride);
}

// All or nothing: one kernel that fails deletes those built before it and returns null. A null
// result also stands for no device or an unknown program name.
std::shared_ptr<ComputeProgramImpl> CreateGlProgram(const std::string& name) {
  if (!GlDeviceReady()) return nullptr;
  const std::vector<std::string>* names = KernelsOfProgram(name);
  if (!names) return nullptr;
  GlCurrent scope;
  if (!scope.Ok()) return nullptr;
  std::vector<GlKernel> kernels;
  for (const std::string& kernel : *names) {
    GLuint p = Compile(name, kernel);
    if (!p) {
      for (auto& k : kernels) glDeleteProgram(k.Program);
      return nullptr;
    }
    kernels.push_back(Reflect(p));
  }
  return std::make_shared<GlProgram>(name, std::move(kernels));
}

}  // namespace rw::detail
