#include "engine/render/VirtualCamera.h"

namespace rw {
namespace {
long NextActivation = 1;
}
void VirtualCamera::OnEnable() { Activation_ = NextActivation++; }
}  // namespace rw
