#include "engine/render/GlHeadless.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace rw::gl {

bool HeadlessContext::Create() {
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    Log::Error("render: EGL has no surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)");
    return false;
  }
  // The EXT entry point: the core one aborts inside epoxy before a display exists.
  EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
    Log::Error("render: cannot initialise the surfaceless EGL display (0x{:x})", eglGetError());
    return false;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    Log::Error("render: EGL offers no desktop OpenGL");
    eglTerminate(dpy);
    return false;
  }
  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count == 0) config = EGL_NO_CONFIG_KHR;
  const EGLint ctxAttribs[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    Log::Error("render: cannot create an OpenGL 3.3 core context (0x{:x})", eglGetError());
    eglTerminate(dpy);
    return false;
  }
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    Log::Error("render: cannot make the headless context current (0x{:x})", eglGetError());
    eglDestroyContext(dpy, ctx);
    eglTerminate(dpy);
    return false;
  }
  Display_ = dpy;
  Context_ = ctx;
  Log::Info("render: headless {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void HeadlessContext::Destroy() {
  if (!Context_) return;
  eglMakeCurrent(Display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(Display_, Context_);
  // The display stays initialised until the process ends: terminating it unloads Mesa's
  // driver, whose few start-up allocations then show as leaks nobody can place, and the
  // next context (tests make many) reuses it anyway.
  Context_ = nullptr;
  Display_ = nullptr;
}

}  // namespace rw::gl
