#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/World.h"

namespace rw {
namespace {
long NextActivation = 1;
// Every view between its OnEnable and its OnDisable (or its end, when a World is torn down
// without hooks). A handful per scene.
std::vector<VirtualCamera*>& Listed() {
  static std::vector<VirtualCamera*> views;
  return views;
}
void Unlist(VirtualCamera* v) {
  auto& views = Listed();
  views.erase(std::remove(views.begin(), views.end(), v), views.end());
}
}  // namespace

VirtualCamera::~VirtualCamera() { Unlist(this); }

void VirtualCamera::OnEnable() {
  Activation_ = NextActivation++;
  World_ = &World::Current();
  auto& views = Listed();
  if (std::find(views.begin(), views.end(), this) == views.end()) views.push_back(this);
}

void VirtualCamera::OnDisable() { Unlist(this); }

std::vector<VirtualCamera*> VirtualCamera::EnabledViews() {
  std::vector<VirtualCamera*> out;
  const World* current = World::HasCurrent() ? &World::Current() : nullptr;
  // A destroyed view keeps its place until its OnDisable at the end of the frame, but is
  // gone for everyone from the moment it is destroyed.
  for (VirtualCamera* v : Listed())
    if (v->World_ == current && v->IsActiveAndEnabled()) out.push_back(v);
  return out;
}

}  // namespace rw
