#pragma once
// A desktop OpenGL 3.3+ core context with no window and no display server: EGL on
// Mesa's surfaceless platform. Drawing goes into the renderer's own framebuffer.
// Internal to the renderer; nothing outside engine/render includes it.

#include <string>

namespace rw::gl {

class HeadlessContext {
 public:
  ~HeadlessContext() { Destroy(); }
  // False when EGL or a core context is unavailable: the reason goes into `why`, or
  // into one log line when `why` is null.
  bool Create(std::string* why = nullptr);
  void Destroy();
  bool IsValid() const { return Context_ != nullptr; }

 private:
  void* Display_ = nullptr;
  void* Context_ = nullptr;
};

}  // namespace rw::gl
