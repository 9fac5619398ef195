/*
 * Destroys its own object on one particular animation event and ignores events of other names.
 */
#include "game/water/DestroyAnimCallback.h"

#include "engine/core/World.h"

void DestroyAnimCallback::AnimationCallback_Destroy() { rw::Destroy(&Object()); }

void DestroyAnimCallback::OnAnimationEvent(const std::string& name) {
  if (name == "AnimationCallback_Destroy") AnimationCallback_Destroy();
}
