#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/AnimDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldService.h"

namespace rw {
namespace detail {

// Frame times summed in floats miss a round end by a few millionths: within a tenth of a
// millisecond counts as reached.
constexpr float EndSlack = 1e-4f;
constexpr int MaxPassesPerStep = 1000;

struct TweenState {
  TokenRef Owner;
  const Trackable* OwnerPtr = nullptr;
  float Duration = 0;
  float DelayLeft = 0;
  float Elapsed = 0;
  Ease Curve = Ease::OutQuad;
  bool Unscaled = false;
  int Loops = 1;
  LoopMode Mode = LoopMode::Restart;
  int LoopsDone = 0;
  bool Started = false;
  bool Done = false;
  long CreatedFrame = 0;
  std::function<void()> Begin;
  std::function<void(float)> Apply;  // eased progress
  std::function<void()> Completed, Updated;

  bool OwnerAlive() const { return Owner && Owner->Alive; }
  float PassProgress() const { return Duration > 0 ? std::clamp(Elapsed / Duration, 0.0f, 1.0f) : 1.0f; }
  void ApplyAt(float p) {
    bool backwards = Mode == LoopMode::Yoyo && (LoopsDone % 2 == 1);
    if (Apply) Apply(Evaluate(Curve, backwards ? 1 - p : p));
  }
  void Start() {
    if (Started) return;
    Started = true;
    if (Begin) Begin();
  }
  // Jumps to the end of the last pass and completes.
  void Finish(bool fireComplete) {
    if (Done) return;
    Done = true;
    if (!OwnerAlive()) return;
    Start();
    if (Loops > 0) LoopsDone = Loops - 1;
    ApplyAt(1);
    if (Updated) Updated();
    if (fireComplete && Completed) Completed();
  }
  void Step(float dt) {
    if (DelayLeft > 0) {
      DelayLeft -= dt;
      if (DelayLeft > EndSlack) return;
      dt = std::max(0.0f, -DelayLeft);
      DelayLeft = 0;
    }
    Start();
    Elapsed += dt;
    bool wrapped = false;
    for (int passes = 0; Duration > 0 && Elapsed >= Duration - EndSlack && (Loops < 0 || LoopsDone + 1 < Loops);) {
      const float left = std::max(0.0f, Elapsed - Duration);
      ++LoopsDone;
      if (left == Elapsed || ++passes == MaxPassesPerStep) {
        // A huge step (or one pass too short to change it in float): where in a pass it
        // ends is all that is left to know, and counting the passes could stall the frame.
        Elapsed = std::fmod(left, Duration);
        wrapped = true;
        break;
      }
      Elapsed = left;
    }
    if (Duration <= 0 || (Elapsed >= Duration - EndSlack && !(wrapped && Loops < 0))) {
      Finish(true);
      return;
    }
    ApplyAt(PassProgress());
    if (Updated) Updated();
  }
};

}  // namespace detail

namespace {
using detail::TweenState;

}  // namespace

void detail::RunTweens(detail::AnimDriver& driver) {
  auto& active = driver.Tweens;
  const Clock& clock = World::Current().GetClock();
  // Tweens made by callbacks during this pass wait for the next frame (their CreatedFrame).
  for (size_t i = 0; i < active.size(); ++i) {
    // Callbacks may add tweens and move the pointers; the states themselves stay put and
    // none is erased before the pass ends.
    TweenState* t = active[i].get();
    if (t->Done) continue;
    if (!t->OwnerAlive()) {
      t->Done = true;
      continue;
    }
    if (t->CreatedFrame == clock.FrameCount) continue;
    try {
      t->Step(t->Unscaled ? clock.UnscaledDeltaTime : clock.DeltaTime);
    } catch (const std::exception& e) {
      Log::Error("tweens: a tween callback failed: {}", e.what());
      t->Done = true;
    }
  }
  std::erase_if(active, [](const std::shared_ptr<TweenState>& t) { return t->Done; });
}

namespace {
std::vector<std::shared_ptr<TweenState>>& ActiveTweens() { return detail::Driver().Tweens; }

Tween Launch(const Trackable& owner, float duration, std::function<void()> begin, std::function<void(float)> apply) {
  auto s = std::make_shared<TweenState>();
  s->Owner = owner.Token();
  s->OwnerPtr = &owner;
  s->Duration = std::max(0.0f, duration);
  s->CreatedFrame = World::Current().GetClock().FrameCount;
  s->Begin = std::move(begin);
  s->Apply = std::move(apply);
  ActiveTweens().push_back(s);
  return Tween(s);
}

template <typename T>
Tween Between(const Trackable& owner, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  auto from = std::make_shared<T>();
  return Launch(
      owner, duration, [get, from] { *from = get(); }, [set, from, to](float e) { set(*from + (to - *from) * e); });
}
}  // namespace

// ---- handle --------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  if (auto s = S_.lock()) s->Curve = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (auto s = S_.lock())
    if (!s->Started) s->DelayLeft = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto s = S_.lock()) s->Unscaled = unscaled;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopMode mode) {
  if (auto s = S_.lock()) {
    s->Loops = loops == 0 ? 1 : loops;
    s->Mode = mode;
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> call) {
  if (auto s = S_.lock()) s->Completed = std::move(call);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> call) {
  if (auto s = S_.lock()) s->Updated = std::move(call);
  return *this;
}
void Tween::Kill(bool complete) {
  auto s = S_.lock();
  if (!s || s->Done) return;
  if (complete)
    s->Finish(true);
  else
    s->Done = true;
}
bool Tween::IsActive() const {
  auto s = S_.lock();
  return s && !s->Done && s->OwnerAlive();
}
float Tween::Progress() const {
  auto s = S_.lock();
  if (!s) return 1;
  return s->Done ? 1.0f : s->PassProgress();
}

// ---- factories -----------------------------------------------------------------

namespace Tweens {

Tween Move(Transform& t, const glm::vec3& to, float duration) {
  Transform* tr = &t;
  return Between<glm::vec3>(
      t.Object(), [tr] { return tr->Position(); }, [tr](glm::vec3 v) { tr->SetPosition(v); }, to, duration);
}
Tween MoveLocal(Transform& t, const glm::vec3& to, float duration) {
  Transform* tr = &t;
  return Between<glm::vec3>(
      t.Object(), [tr] { return tr->LocalPosition; }, [tr](glm::vec3 v) { tr->LocalPosition = v; }, to, duration);
}
Tween Scale(Transform& t, const glm::vec3& to, float duration) {
  Transform* tr = &t;
  return Between<glm::vec3>(
      t.Object(), [tr] { return tr->LocalScale; }, [tr](glm::vec3 v) { tr->LocalScale = v; }, to, duration);
}
Tween Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }
Tween Rotate(Transform& t, const glm::quat& to, float duration) {
  Transform* tr = &t;
  auto from = std::make_shared<glm::quat>();
  return Launch(
      t.Object(), duration, [tr, from] { *from = tr->LocalRotation; },
      [tr, from, to](float e) { tr->LocalRotation = glm::slerp(*from, to, e); });
}
Tween RotateEuler(Transform& t, const glm::vec3& localDegrees, float duration) {
  return Rotate(t, glm::quat(glm::radians(localDegrees)), duration);
}
Tween Float(const Trackable& owner, std::function<float()> get, std::function<void(float)> set, float to,
            float duration) {
  return Between<float>(owner, std::move(get), std::move(set), to, duration);
}
Tween Vec2(const Trackable& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
           const glm::vec2& to, float duration) {
  return Between<glm::vec2>(owner, std::move(get), std::move(set), to, duration);
}
Tween Vec3(const Trackable& owner, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
           const glm::vec3& to, float duration) {
  return Between<glm::vec3>(owner, std::move(get), std::move(set), to, duration);
}
Tween Color(const Trackable& owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
            const glm::vec4& to, float duration) {
  return Between<glm::vec4>(owner, std::move(get), std::move(set), to, duration);
}
Tween Value(const Trackable& owner, float from, float to, float duration, std::function<void(float)> apply) {
  return Launch(owner, duration, {}, [apply, from, to](float e) { apply(from + (to - from) * e); });
}
Tween Wait(const Trackable& owner, float seconds, std::function<void()> call) {
  return Tween(Launch(owner, seconds, {}, {})).SetEase(Ease::Linear).OnComplete(std::move(call));
}

int Kill(const Trackable& owner, bool complete) {
  int n = 0;
  auto list = ActiveTweens();  // completion callbacks may start tweens
  for (auto& t : list) {
    if (t->Done || t->OwnerPtr != &owner) continue;
    Tween(t).Kill(complete);
    ++n;
  }
  return n;
}

int ActiveCount() {
  int n = 0;
  for (auto& t : ActiveTweens()) n += (!t->Done && t->OwnerAlive()) ? 1 : 0;
  return n;
}

}  // namespace Tweens
}  // namespace rw
