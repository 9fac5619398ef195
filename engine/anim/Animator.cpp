/*
 * Plays clips as the states of a small state machine and writes their tracks to the object and its
 * children. Enter records a new state and marks it pending; its first pose and events usually come
 * from the next Advance, which AnimDriver::Tick calls for each listed, enabled animator before the
 * tweens run. Join puts an animator on that list and the pass drops it once it is disabled or
 * gone. Event callbacks run in the middle of a step and may change the state or destroy the
 * animator.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace rw {
namespace {
// Frame times summed in floats miss a round end by a few millionths.
constexpr float EndSlack = 1e-4f;
// A clip no longer than this takes the one-shot path even when it is set to loop, which also keeps
// a zero length out of fmod.
constexpr float MinLoopLength = 1e-3f;
// A looping clip of 0.01 s stepped by 1 s would wrap about 100 times; after 64 the rest is cut
// short.
constexpr int MaxWrapsPerFrame = 64;
}  // namespace

void detail::AnimDriver::Tick() {
  const Clock& clock = World::Current().GetClock();
  auto list = Animators;  // events may enable or disable animators
  for (auto& h : list) {
    // Resolved when its turn comes, since an earlier animator's event may have destroyed or
    // disabled this one.
    Animator* a = h.Get();
    if (!a || !a->IsActiveAndEnabled()) continue;
    // A standard exception ends this animator's step alone; the others and the tweens still run.
    try {
      a->Advance(a->Unscaled ? clock.UnscaledDeltaTime : clock.DeltaTime, clock.FrameCount);
    } catch (const std::exception& e) {
      Log::Error("animator: {} failed: {}", a->ObjectPtr() ? a->Object().Name() : std::string("?"), e.what());
    }
  }
  // Works on the live list, so animators that joined during the loop stay and get their first step
  // in the next pass.
  std::erase_if(Animators, [](const Handle<Animator>& h) { return !h || !h->IsActiveAndEnabled(); });
  RunTweens(*this);
}

// Copies the setup but not the playback, the set triggers or the OnEvent callbacks, so callbacks
// have to be added to each copy.
Animator::Animator(const Animator& o)
    : Component(o),
      Speed(o.Speed),
      Unscaled(o.Unscaled),
      States_(o.States_),
      Transitions_(o.Transitions_),
      Default_(o.Default_) {}

void Animator::AddState(const std::string& name, AnimationClipPtr clip, float speed, const std::string& next) {
  // Adding a name again replaces that state. The first state added becomes the default until
  // SetDefaultState picks another.
  States_[name] = State{std::move(clip), speed, next};
  if (Default_.empty()) Default_ = name;
}

void Animator::SetDefaultState(const std::string& name) {
  if (!HasState(name)) {
    Log::Error("animator: {} has no state '{}' to make the default", ObjectPtr() ? Object().Name() : "?", name);
    return;
  }
  Default_ = name;
}

void Animator::AddTrigger(const std::string& trigger, const std::string& from, const std::string& to) {
  Transitions_.push_back(Transition{trigger, from, to});
}

void Animator::Play(const std::string& state, float normalizedTime) {
  auto it = States_.find(state);
  if (it == States_.end()) {
    Log::Error("animator: {} has no state '{}'", ObjectPtr() ? Object().Name() : "?", state);
    return;
  }
  float length = it->second.Clip ? it->second.Clip->Length() : 0;
  // 0.25 of a clip 2 s long enters at 0.5 s; a state without a clip enters at 0.
  Enter(state, normalizedTime * length);
}

// A trigger stays set until a transition uses it or ResetTrigger removes it, so it can wait for a
// state that reacts to it.
void Animator::SetTrigger(const std::string& trigger) { Triggers_.insert(trigger); }
void Animator::ResetTrigger(const std::string& trigger) { Triggers_.erase(trigger); }

void Animator::OnEvent(const std::string& name, std::function<void()> call) {
  Callbacks_[name].push_back(std::move(call));
}

float Animator::NormalizedTime() const {
  auto it = States_.find(Current_);
  if (it == States_.end() || !it->second.Clip) return 0;
  float length = it->second.Clip->Length();
  // Time_ keeps growing while a clip loops, so 2.5 means halfway through the third pass. A clip of
  // zero length counts as complete.
  return length > 0 ? Time_ / length : 1.0f;
}

// Entering the current state again restarts it. The frame number is kept so that Advance can tell
// whether the state was entered in the frame it is processing.
void Animator::Enter(const std::string& state, float time) {
  Current_ = state;
  Time_ = std::max(0.0f, time);
  Pass_ = 0;
  Finished_ = false;
  Pending_ = true;
  EnteredFrame_ = World::HasCurrent() ? World::Current().GetClock().FrameCount : 0;
  if (IsActiveAndEnabled()) Join();
}

void Animator::Join() {
  if (Registered_ || !World::HasCurrent()) return;
  Registered_ = true;
  auto& list = detail::Driver().Animators;
  // Disabled and enabled again before the pass dropped it: it is still listed.
  for (auto& h : list)
    if (h.Get() == this) return;
  list.emplace_back(this);
}

void Animator::OnEnable() {
  Registered_ = false;  // the pass drops disabled animators; join it again
  // Enabling starts over from the default state, so the progress made before a disable is lost.
  if (!Default_.empty())
    Enter(Default_, 0);
  else
    Join();
}

void Animator::OnDisable() { Registered_ = false; }

void Animator::Advance(float seconds, long frame) {
  // Triggers first: a transition taken now shows its first pose this frame.
  for (auto& t : Transitions_) {
    if (!Triggers_.count(t.Trigger) || !(t.From.empty() || t.From == Current_)) continue;
    if (!HasState(t.To)) continue;
    // The trigger is used up and the loop ends, so at most one transition is taken per step and
    // other triggers stay set.
    Triggers_.erase(t.Trigger);
    Enter(t.To, 0);
    break;
  }
  auto it = States_.find(Current_);
  if (it == States_.end() || !it->second.Clip) return;
  const AnimationClip& clip = *it->second.Clip;
  const float length = clip.Length();

  if (Pending_) {
    Pending_ = false;
    // The start may lie past the end: 2.5 in a looping clip of length 1 becomes 0.5, while a
    // one-shot is held at its length.
    Pass_ = clip.Loop() && length > MinLoopLength ? std::fmod(Time_, length) : std::min(Time_, length);
    Apply(Pass_);
    // Fires just the events exactly at the start time; the steps that follow exclude their own
    // start, so these do not fire twice.
    FireEvents(Pass_, Pass_, true);
    if (frame == EnteredFrame_) return;  // entered this frame: moves from the next one
  }
  if (Finished_) return;

  const float delta = seconds * Speed * it->second.Speed;
  if (clip.Loop() && length > MinLoopLength) {
    float passFrom = Pass_;
    float passTo = Pass_ + delta;
    Time_ += delta;
    // Events of every pass crossed, wrapping at the end.
    for (int wraps = 0; passTo >= length - EndSlack; ++wraps) {
      if (wraps == MaxWrapsPerFrame) {  // a huge step: skip its events rather than stall the frame
        passTo = std::fmod(passTo, length);
        break;
      }
      // Splits the step at the end of the pass: with length 1, Pass_ 0.9 and delta 0.3 the events
      // in (0.9, 1] fire, then those at 0, then those in (0, 0.2].
      FireEvents(passFrom, length, false);
      // After a change of state the rest of this step would overwrite the new state's Pass_ with a
      // time from the old clip.
      if (!IsAlive() || Current_ != it->first) return;
      passFrom = 0;
      // EndSlack lets a pass wrap slightly before its end, which would make the remainder
      // negative.
      passTo = std::max(0.0f, passTo - length);
      FireEvents(0, 0, true);
      if (!IsAlive() || Current_ != it->first) return;
    }
    Pass_ = passTo;
    Apply(Pass_);
    FireEvents(passFrom, passTo, false);
    return;
  }
  float from = Time_;
  float to = Time_ + delta;
  // Snapping to the exact end lets the last pose and the events at the end take effect despite
  // rounding.
  Time_ = to >= length - EndSlack ? length : to;
  Apply(Time_);
  const std::string state = Current_;
  FireEvents(from, Time_, false);
  if (!IsAlive() || Current_ != state) return;  // an event changed state or destroyed us
  if (Time_ >= length) {
    if (!it->second.Next.empty() && HasState(it->second.Next)) {
      Enter(it->second.Next, 0);
      // The next state's first pose and its events at 0 are handled right here; left pending, they
      // would be handled again in the next step. Time past the old clip's end is not carried over.
      Pending_ = false;
      Apply(0);
      FireEvents(0, 0, true);
    } else {
      // From here Advance still checks triggers but moves nothing until Enter clears the flag.
      Finished_ = true;
    }
  }
}

void Animator::Apply(float time) {
  auto it = States_.find(Current_);
  if (it == States_.end() || !it->second.Clip) return;
  for (const AnimTrack& track : it->second.Clip->Tracks()) {
    SceneObject* target = track.Path.empty() ? ObjectPtr() : Object().FindChild(track.Path);
    if (!target) continue;  // a missing child is the clip's problem, not the frame's
    float v = track.Curve.Evaluate(time);
    Transform& tr = target->GetTransform();
    switch (track.Channel) {
      case AnimChannel::PositionX: tr.LocalPosition.x = v; break;
      case AnimChannel::PositionY: tr.LocalPosition.y = v; break;
      case AnimChannel::PositionZ: tr.LocalPosition.z = v; break;
      case AnimChannel::RotationX:
      case AnimChannel::RotationY:
      case AnimChannel::RotationZ: {
        glm::vec3 e = tr.LocalEulerAngles();
        // Relies on the three rotation channels being consecutive in AnimChannel: RotationZ gives
        // 2. The other two angles are read and written back.
        int axis = static_cast<int>(track.Channel) - static_cast<int>(AnimChannel::RotationX);
        e[axis] = v;
        tr.SetLocalEulerAngles(e);
        break;
      }
      case AnimChannel::ScaleX: tr.LocalScale.x = v; break;
      case AnimChannel::ScaleY: tr.LocalScale.y = v; break;
      case AnimChannel::ScaleZ: tr.LocalScale.z = v; break;
      case AnimChannel::Active: {
        bool on = track.Curve.EvaluateStep(time) > 0.5f;  // switches at keys, never halfway
        if (target->ActiveSelf() != on) target->SetActive(on);
        break;
      }
      case AnimChannel::Property:
        for (auto& c : target->Components())
          if (c->IsAlive())
            if (auto* p = dynamic_cast<AnimatedProperties*>(c.get())) p->SetAnimatedFloat(track.Property, v);
        break;
    }
  }
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
  auto it = States_.find(Current_);
  if (it == States_.end() || !it->second.Clip) return;
  auto clip = it->second.Clip;  // keeps the clip while callbacks run
  for (const AnimEvent& e : clip->Events()) {
    // Leaving out the start makes an event on the border between two steps fire once, in the
    // earlier step.
    bool inRange = includeFrom ? (e.Time >= from && e.Time <= to) : (e.Time > from && e.Time <= to);
    if (!inRange) continue;
    Dispatch(e.Name);
    if (!IsAlive()) return;
  }
}

void Animator::Dispatch(const std::string& name) {
  if (auto it = Callbacks_.find(name); it != Callbacks_.end()) {
    // Copied because a callback may call OnEvent, which could reallocate the vector being walked.
    auto calls = it->second;
    for (auto& c : calls) c();
  }
  if (!IsAlive() || !ObjectPtr()) return;
  // Gathered as handles before any call, because a receiver may change the component list or
  // destroy another receiver.
  std::vector<Handle<Component>> receivers;
  for (auto& c : Object().Components())
    if (c->IsAlive() && dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
  for (auto& h : receivers)
    if (Component* c = h.Get()) dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(name);
}

}  // namespace rw
