#include "engine/ads/AdService.h"

namespace rw::ads {
namespace {
AdProvider* Current = nullptr;
std::optional<Platform> Pretended;
}  // namespace

AdProvider* Provider() { return Current; }
void SetProvider(AdProvider* provider) { Current = provider; }

// A desktop build runs where the developers' editors ran: ads pick their units as there.
Platform RunningPlatform() {
  if (Pretended) return *Pretended;
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(__APPLE__)
  return Platform::OSXEditor;
#elif defined(_WIN32)
  return Platform::WindowsEditor;
#elif defined(__linux__)
  return Platform::LinuxEditor;
#else
  return Platform::Other;
#endif
}
void SetRunningPlatform(std::optional<Platform> pretend) { Pretended = pretend; }

}  // namespace rw::ads
