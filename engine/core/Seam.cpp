#include "engine/core/Seam.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace rw {
namespace {
int SceneNumber = 0;

// Made on first use: seams are globals of other files, made before main in any order.
std::vector<SeamBase*>& Everything() {
  static std::vector<SeamBase*> all;
  return all;
}
}  // namespace

namespace SeamNotes {
void NewScene() { ++SceneNumber; }
int Scene() { return SceneNumber; }
void Skipped(const char* subsystem, const char* name) {
  Log::Info("{}: {} skipped (not in this build yet)", subsystem, name);
}
}  // namespace SeamNotes

SeamBase::SeamBase(const char* subsystem, const char* name) : Subsystem_(subsystem), Name_(name) {
  Everything().push_back(this);
}

SeamBase::~SeamBase() { std::erase(Everything(), this); }

const std::vector<SeamBase*>& SeamBase::All() { return Everything(); }

void SeamBase::ClearAll(std::string_view subsystem) {
  for (SeamBase* s : Everything())
    if (subsystem == s->Subsystem_) s->Clear();
}

void SeamBase::Note() const {
  if (NotedIn_ == SceneNumber) return;
  NotedIn_ = SceneNumber;
  SeamNotes::Skipped(Subsystem_, Name_);
}
}  // namespace rw
