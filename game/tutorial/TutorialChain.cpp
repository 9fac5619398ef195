/*
 * Keeps the stage under a single key and saves after each write; None is stored as a missing key.
 */
#include "game/tutorial/TutorialChain.h"

#include "engine/prefs/PrefStore.h"

namespace TutorialChain {
namespace {
void Write(Stage s) {
  if (s == None)
    rw::Prefs::DeleteKey(Key);
  else
    rw::Prefs::SetInt(Key, s);
  rw::Prefs::Save();
}
}  // namespace

Stage Read() {
  const int32_t v = rw::Prefs::GetInt(Key, None);
  // Any other stored number reads as None.
  return v == Intro || v == City ? static_cast<Stage>(v) : None;
}

void Begin() {
  // A chain already at City is not set back to Intro.
  if (Read() != City) Write(Intro);
}

void IntroRead() { Write(City); }

void Finish() {
  if (Read() != None) Write(None);
}

}  // namespace TutorialChain
