#pragma once
// The moment a tool has done its part: when the per-tool bar reaches `Mark`, a chime on the
// effects channel, a sparkle over the rug, and the bar turns the palette's "good" colour
// (green, or the colour-blind-safe one). Once per tool and mark in a session: taking the
// same tool again fills the bar again and turns it green again, without a second chime.

#include <set>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace rw {
class ParticleSystem;
}

class CompletionMoment : public rw::Component {
  RW_COMPONENT(CompletionMoment)

  float Mark = 0.8f;
  // The effects channel's clip number of the chime.
  int Chime = 0;
  // Played at the rug's centre; optional.
  rw::Handle<rw::ParticleSystem> Sparkle;

  int Celebrations() const { return static_cast<int>(Celebrated_.size()); }
  bool BarIsGood() const { return Good_; }

  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override;

 private:
  void PaintBar(bool good);
  std::set<int> Celebrated_;  // ToolIDs
  bool Good_ = false;
};
