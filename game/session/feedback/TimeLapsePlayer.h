#pragma once
// Plays the session's time-lapse (TimeLapse) on the image of its object as a loop of
// LoopSeconds, on unscaled time (the end panel may stop the clock), and saves it as a
// replay when asked; `Status` says where it went.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Text;
}

class TimeLapsePlayer : public rw::Component {
  RW_COMPONENT(TimeLapsePlayer)

  rw::Handle<rw::Text> Status;
  // Where the last save went ("" before one, or when it failed).
  std::string Saved;

  void Update() override;
  void OnEnable() override { Time_ = 0; }
  // Into the data folder's replays/, named after the time of day.
  void SaveReplay();
  void RemapReferences(const rw::CloneMap& map) override;

 private:
  float Time_ = 0;
};
