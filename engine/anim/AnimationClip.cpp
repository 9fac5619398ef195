/*
 * Collects a clip's tracks and events through calls that return the clip itself, so they can be
 * chained. Tracks keep the order in which they were added, events are kept sorted by time, and
 * Length falls back on both when the constructor got no positive length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace rw {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : Name_(std::move(name)), Length_(length), Loop_(loop) {}

AnimationClip& AnimationClip::Track(const std::string& path, AnimChannel channel, AnimationCurve curve) {
  Tracks_.push_back(AnimTrack{path, channel, {}, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::FloatTrack(const std::string& path, const std::string& property, AnimationCurve curve) {
  Tracks_.push_back(AnimTrack{path, AnimChannel::Property, property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::PositionTrack(const std::string& path, const std::vector<std::pair<float, float>>& x,
                                            const std::vector<std::pair<float, float>>& y,
                                            const std::vector<std::pair<float, float>>& z) {
  const AnimChannel channels[] = {AnimChannel::PositionX, AnimChannel::PositionY, AnimChannel::PositionZ};
  const std::vector<std::pair<float, float>>* keys[] = {&x, &y, &z};
  for (int i = 0; i < 3; ++i) {
    // An axis without keys gets no track and is left alone by the clip; an empty curve would drive
    // it to 0.
    if (keys[i]->empty()) continue;
    AnimationCurve c;
    for (auto& [t, v] : *keys[i]) c.AddKey(t, v);
    Track(path, channels[i], std::move(c));
  }
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string name) {
  Events_.push_back(AnimEvent{time, std::move(name)});
  // Stable, so events at the same time stay in the order they were added.
  std::stable_sort(Events_.begin(), Events_.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.Time < b.Time; });
  return *this;
}

float AnimationClip::Length() const {
  if (Length_ > 0) return Length_;
  // A last key at 1.2 and an event at 1.8 give 1.8; a clip with neither has length 0.
  float end = 0;
  for (auto& t : Tracks_) end = std::max(end, t.Curve.EndTime());
  for (auto& e : Events_) end = std::max(end, e.Time);
  return end;
}

}  // namespace rw
