#pragma once
// Tweens: a value moves from where it is to a target over a duration along an easing
// curve. Positions, scales, rotations, colours (glm::vec4) and plain floats, with delays,
// loops, completion callbacks, and scaled or unscaled time.
//
//   rw::Tweens::Move(coin->GetTransform(), target, 0.3f).SetEase(rw::Ease::OutQuint)
//       .OnComplete([this] { ++Arrived; });
//
// Order: tweens advance once per frame after Update and the waiting routines, before
// LateUpdate, so LateUpdate sees this frame's values. A tween made during a frame starts
// moving in the next one; its start value is taken when it starts (after its delay).
// Every tween has an owner (the moved object, or the component given): when the owner is
// destroyed the tween ends silently, without its completion callback.
// A Tween is a weak handle: it tests false once the tween has finished or was killed.
// The default ease is OutQuad, as designers expect of a tween library.

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/anim/Easing.h"
#include "engine/core/Handle.h"

namespace rw {

class Transform;
namespace detail {
struct TweenState;
}

enum class LoopMode { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenState> s) : S_(std::move(s)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Runs on unscaled time: keeps moving while the game is paused (menus over time scale 0).
  Tween& SetUnscaled(bool unscaled = true);
  // Plays `loops` times (-1: forever). Yoyo plays every second pass backwards.
  Tween& SetLoops(int loops, LoopMode mode = LoopMode::Restart);
  Tween& OnComplete(std::function<void()> call);
  Tween& OnUpdate(std::function<void()> call);

  // Ends the tween where it is; with complete = true it jumps to the end and completes.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Progress through the current pass, 0..1, before easing.
  float Progress() const;

 private:
  std::weak_ptr<detail::TweenState> S_;
};

namespace Tweens {
// Transform tweens; the transform's object owns them.
Tween Move(Transform& t, const glm::vec3& to, float duration);       // world position
Tween MoveLocal(Transform& t, const glm::vec3& to, float duration);  // local position
Tween Scale(Transform& t, const glm::vec3& to, float duration);      // local scale
Tween Scale(Transform& t, float to, float duration);
Tween Rotate(Transform& t, const glm::quat& to, float duration);  // local rotation
Tween RotateEuler(Transform& t, const glm::vec3& localDegrees, float duration);

// Any value reached through a getter and a setter, owned by `owner` (an object or a
// component). The getter runs once, when the tween starts.
Tween Float(const Trackable& owner, std::function<float()> get, std::function<void(float)> set, float to,
            float duration);
Tween Vec2(const Trackable& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
           const glm::vec2& to, float duration);
Tween Vec3(const Trackable& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
           const glm::vec3& to, float duration);
Tween Color(const Trackable& owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
            const glm::vec4& to, float duration);
// From a fixed start to a fixed end, handing each value to `apply`.
Tween Value(const Trackable& owner, float from, float to, float duration, std::function<void(float)> apply);
// Calls `call` after `seconds`; a tween with nothing to move.
Tween Wait(const Trackable& owner, float seconds, std::function<void()> call);

// Kills every tween of `owner` (an object also owns its transform tweens); returns how many.
int Kill(const Trackable& owner, bool complete = false);
int ActiveCount();
}  // namespace Tweens

}  // namespace rw
