/*
 * Turns a sound number into a clip by taking its name from a list, looking that up in the clip
 * banks and playing the result as a one-shot. Both seams and PlayInterfaceSound end in
 * PlayNumbered, which logs and drops a bad number or a missing clip. InstallInterfaceSounds has to
 * run before the seams lead here.
 */
#include "content/ui/InterfaceSounds.h"

#include "content/audio/ClipBanks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/UiSeams.h"

namespace content {

namespace {
void PlayNumbered(const std::vector<std::string>& names, const char* kind, int n) {
  if (n < 0 || n >= static_cast<int>(names.size())) {
    rw::Log::Warning("audio: there is no {} sound {} (0 to {})", kind, n, names.size() - 1);
    return;
  }
  rw::AudioClipPtr clip = GameClips().Find(names[static_cast<size_t>(n)]);
  if (!clip) {
    rw::Log::Warning("audio: {} sound {} ('{}') is missing from the clip banks", kind, n,
                     names[static_cast<size_t>(n)]);
    return;
  }
  rw::SceneObject* speaker = rw::Find("InterfaceSounds");
  if (!speaker) {
    // Made by the first sound that finds its clip; later calls find it again by this name.
    speaker = rw::CreateObject("InterfaceSounds");
    speaker->AddComponent<rw::AudioSource>();
    rw::DontDestroyOnLoad(speaker);
  }
  if (auto* source = speaker->GetComponent<rw::AudioSource>()) source->PlayOneShot(clip);
}
}  // namespace

void InstallInterfaceSounds() {
  UiSeams::PlayInterfaceSound = [](int n) { PlayInterfaceSound(n); };
  UiSeams::PlayEffectsSound = [](int n) { PlayNumbered(SfxClipNames(), "effects", n); };
}

void PlayInterfaceSound(int n) { PlayNumbered(UiClipNames(), "interface", n); }

}  // namespace content
