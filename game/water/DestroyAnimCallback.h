#pragma once
// Removes its object when its animation says so: an event named
// "AnimationCallback_Destroy" at the end of the clip (a water tube that has played out).

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

class DestroyAnimCallback : public rw::Component, public rw::AnimationEventReceiver {
  RW_COMPONENT(DestroyAnimCallback)

  void AnimationCallback_Destroy();
  void OnAnimationEvent(const std::string& name) override;
};
