#include "engine/render/GlHeadless.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace rw::gl {

bool HeadlessContext::Create(std::string* why) {
  auto fail = [why](std::string reason) {
    if (why)
      *why = std::move(reason);
    else
      Log::Error("render: {}", reason);
    return false;
  };
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    return fail("EGL has no surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)");
  // The EXT entry point: the core one aborts inside epoxy before a display exists.
  EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor))
    return fail(fmt::format("cannot initialise the surfaceless EGL display (0x{:x})", eglGetError()));
  if (!eglBindAPI(EGL_OPENGL_API)) {
    eglTerminate(dpy);
    return fail("EGL offers no desktop OpenGL");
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
    const EGLint error = eglGetError();
    eglTerminate(dpy);
    return fail(fmt::format("cannot create an OpenGL 3.3 core context (0x{:x})", error));
  }
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    const EGLint error = eglGetError();
    eglDestroyContext(dpy, ctx);
    eglTerminate(dpy);
    return fail(fmt::format("cannot make the headless context current (0x{:x})", error));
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
