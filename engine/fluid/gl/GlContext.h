#pragma once
// Private to engine/fluid's GL side: the compute context made current for a scope, and
// the GL names of compute buffers (the surface passes draw straight from them).

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/fluid/ComputeImpl.h"

namespace rw::detail {

// Makes the compute context current for the scope; puts the caller's context back, an
// EGL one or a GLX one (a window on X draws with GLX by default).
class GlCurrent {
 public:
  GlCurrent();
  ~GlCurrent();
  GlCurrent(const GlCurrent&) = delete;
  GlCurrent& operator=(const GlCurrent&) = delete;
  // False when the compute context could not be made current: no GL call may follow,
  // it would change whichever context the caller had.
  bool Ok() const { return !Failed_; }

 private:
  bool Switched_ = false;
  bool Failed_ = false;
  EGLContext PrevContext_ = EGL_NO_CONTEXT;
  EGLDisplay PrevDisplay_ = EGL_NO_DISPLAY;
  EGLSurface PrevDraw_ = EGL_NO_SURFACE, PrevRead_ = EGL_NO_SURFACE;
  EGLenum PrevApi_ = EGL_OPENGL_API;
  void* PrevGlxContext_ = nullptr;
  void* PrevGlxDisplay_ = nullptr;
  unsigned long PrevGlxDraw_ = 0, PrevGlxRead_ = 0;
};

GLuint GlBufferName(const ComputeBufferImpl* b);
// False once the context is gone (after exit began); GL objects then need no freeing.
bool GlDeviceAlive();

}  // namespace rw::detail
