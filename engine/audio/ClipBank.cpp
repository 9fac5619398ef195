/*
 * Keeps shared clips in a map keyed by their own names; List() resolves through Find(), so both
 * treat a missing name alike.
 */
#include "engine/audio/ClipBank.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace rw {

void ClipBank::Add(AudioClipPtr clip) {
  RW_ASSERT(clip, "ClipBank::Add needs a clip; build it before adding");
  // std::move only casts here; the pointer is emptied by the assignment, after Name() was read.
  Clips_[clip->Name()] = std::move(clip);
}

AudioClipPtr ClipBank::Find(const std::string& name) const {
  auto it = Clips_.find(name);
  if (it == Clips_.end()) {
    Log::Error("audio: no clip named '{}'", name);
    return nullptr;
  }
  return it->second;
}

std::vector<AudioClipPtr> ClipBank::List(const std::vector<std::string>& names) const {
  std::vector<AudioClipPtr> out;
  out.reserve(names.size());
  for (auto& n : names) out.push_back(Find(n));
  return out;
}

// Sorted by name, as std::map iterates.
std::vector<std::string> ClipBank::Names() const {
  std::vector<std::string> out;
  for (auto& [n, c] : Clips_) out.push_back(n);
  return out;
}

}  // namespace rw
