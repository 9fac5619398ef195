#pragma once
// Keyframed animation of a small hierarchy: tracks move the local position, rotation
// (Euler degrees) and scale of the animated object or a child found by path, switch
// children on and off, or drive named float properties of components that accept them
// (AnimatedProperties below). Events fire named calls at given times.
//
//   auto land = std::make_shared<rw::AnimationClip>("Land", 1.8f);
//   land->Track("", rw::AnimChannel::PositionY, {{0, 3}, {1.2f, 0, rw::Ease::OutBounce}});
//   land->FloatTrack("", "BendAngle", {{0, 540}, {1.8f, 0}});
//   land->Event(1.8f, "Landed");
//
// Clips are immutable once built and shared between copies of a template.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace rw {

enum class AnimChannel {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,  // local Euler degrees
  ScaleX,
  ScaleY,
  ScaleZ,
  Active,    // > 0.5 shows the object, otherwise hides it
  Property,  // a named float, through AnimatedProperties
};

struct AnimTrack {
  std::string Path;  // "" for the animated object, else a child path ("Lid/Handle")
  AnimChannel Channel = AnimChannel::PositionX;
  std::string Property;
  AnimationCurve Curve;
};

struct AnimEvent {
  float Time = 0;
  std::string Name;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float length = 0, bool loop = false);

  AnimationClip& Track(const std::string& path, AnimChannel channel, AnimationCurve curve);
  AnimationClip& FloatTrack(const std::string& path, const std::string& property, AnimationCurve curve);
  // Three tracks at once from vector keys: position, Euler rotation or scale.
  AnimationClip& PositionTrack(const std::string& path, const std::vector<std::pair<float, float>>& xKeys,
                               const std::vector<std::pair<float, float>>& yKeys,
                               const std::vector<std::pair<float, float>>& zKeys);
  AnimationClip& Event(float time, std::string name);

  const std::string& Name() const { return Name_; }
  // The given length, or the last key when none was given.
  float Length() const;
  bool Loop() const { return Loop_; }
  const std::vector<AnimTrack>& Tracks() const { return Tracks_; }
  const std::vector<AnimEvent>& Events() const { return Events_; }

 private:
  std::string Name_;
  float Length_;
  bool Loop_;
  std::vector<AnimTrack> Tracks_;
  std::vector<AnimEvent> Events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// Components that let clips drive their floats (a bend angle, a fill amount) inherit this.
class AnimatedProperties {
 public:
  virtual ~AnimatedProperties() = default;
  // True when the property exists and took the value.
  virtual bool SetAnimatedFloat(const std::string& property, float value) = 0;
};

// Components that want the clip events of the animator on their object inherit this.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace rw
