/*
 * Numbers each new context one above the last, so numbers aren't reused.
 */
#include "engine/render/GpuEpoch.h"

namespace rw::gl {
namespace {
int Current = 0;
int Last = 0;
}  // namespace
int Epoch() { return Current; }
void BeginEpoch() { Current = ++Last; }
void EndEpoch() { Current = 0; }
}  // namespace rw::gl
