#pragma once
// Plays keyframed clips on its object and children by named state: Play("Open"),
// triggers that move between states, a state that flows into a next one when its clip
// ends. Enabling the animator restarts its default state (so a rug's animator switched
// on plays its landing); disabling it freezes the pose where it is.
//
// Order: animators advance once per frame after Update and the waiting routines (with
// the tweens, before them), on scaled time unless Unscaled. A state entered during a
// frame shows its first pose in that frame and moves from the next frame on.
// Events of the clip reach OnEvent() callbacks and every AnimationEventReceiver on the
// object. Callbacks given to OnEvent() are not copied with templates (they would point
// at the original); receivers are.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace rw {

class Animator : public Component {
  RW_COMPONENT(Animator)
  Animator() = default;
  Animator(const Animator& o);

  float Speed = 1;
  bool Unscaled = false;

  // The first state added is the default one unless SetDefaultState says otherwise.
  // `next`: the state to go to when this one's clip ends (not for looping clips).
  void AddState(const std::string& name, AnimationClipPtr clip, float speed = 1, const std::string& next = "");
  void SetDefaultState(const std::string& name);
  // SetTrigger(trigger) while in `from` ("" = any state) goes to `to`.
  void AddTrigger(const std::string& trigger, const std::string& from, const std::string& to);

  // Unknown states log one line and change nothing.
  void Play(const std::string& state, float normalizedTime = 0);
  // A trigger stays set until a transition uses it or ResetTrigger clears it.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  void OnEvent(const std::string& name, std::function<void()> call);

  bool HasState(const std::string& name) const { return States_.count(name) > 0; }
  const std::string& CurrentState() const { return Current_; }
  bool IsInState(const std::string& name) const { return Current_ == name; }
  float StateTime() const { return Time_; }
  // Passes through the current clip: 1 at the end of a one-pass clip, 2.5 half into a third loop.
  float NormalizedTime() const;
  // True once a non-looping state reached its end (and has no next state).
  bool IsStateFinished() const { return Finished_; }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the animation pass.
  void Advance(float seconds, long frame);

 private:
  struct State {
    AnimationClipPtr Clip;
    float Speed = 1;
    std::string Next;
  };
  struct Transition {
    std::string Trigger, From, To;
  };
  void Enter(const std::string& state, float time);
  void Join();
  void Apply(float time);
  void FireEvents(float from, float to, bool includeFrom);
  void Dispatch(const std::string& name);

  std::map<std::string, State> States_;
  std::vector<Transition> Transitions_;
  std::set<std::string> Triggers_;
  std::map<std::string, std::vector<std::function<void()>>> Callbacks_;
  std::string Default_;
  std::string Current_;
  float Time_ = 0;  // since the state began
  float Pass_ = 0;  // into the current pass of a looping clip
  long EnteredFrame_ = -1;
  bool Pending_ = false;  // entered, first pose not yet shown
  bool Finished_ = false;
  bool Registered_ = false;
};

}  // namespace rw
