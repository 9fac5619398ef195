#pragma once
// Private to engine/anim: the per-World pass that advances animators and then tweens,
// once per frame after Update and the waiting routines, before LateUpdate.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

namespace rw {

class Animator;

namespace detail {

struct TweenState;

struct AnimDriver {
  std::vector<Handle<Animator>> Animators;
  std::vector<std::shared_ptr<TweenState>> Tweens;
  void Tick();  // Animator.cpp: animators, then RunTweens()
};

void RunTweens(AnimDriver& driver);  // Tween.cpp

inline AnimDriver& Driver() { return WorldService<AnimDriver>(World::Current(), World::Phase::AfterUpdate); }

}  // namespace detail
}  // namespace rw
