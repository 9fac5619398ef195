#pragma once
// Clips by name. The game builds its banks once at start-up (content/audio) and looks
// clips up by name when it assembles templates; a missing name logs one line and
// answers nullptr, which sources treat as "nothing to play".

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rw {

class ClipBank {
 public:
  // Replaces a clip of the same name.
  void Add(AudioClipPtr clip);
  AudioClipPtr Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Clips_.count(name) > 0; }
  // Clips in the order of `names`; missing ones are nullptr (and logged).
  std::vector<AudioClipPtr> List(const std::vector<std::string>& names) const;
  std::vector<std::string> Names() const;
  size_t Size() const { return Clips_.size(); }

 private:
  std::map<std::string, AudioClipPtr> Clips_;
};

}  // namespace rw
