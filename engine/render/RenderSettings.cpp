/*
 * Holds one process-wide settings object, which Reset returns to its defaults.
 */
#include "engine/render/RenderSettings.h"

namespace rw {
namespace {
RenderSettings Settings;
}
RenderSettings& RenderSettings::Current() { return Settings; }
void RenderSettings::Reset() { Settings = RenderSettings{}; }
}  // namespace rw
