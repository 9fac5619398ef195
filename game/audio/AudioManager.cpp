/*
 * Plays numbered clips on three audio sources and keeps their volumes and mutes in step with the
 * stored settings. Start loads the stored values into the sources; the setters change a source and
 * its stored keys together. The play methods take their clip through ClipAt, which turns a bad
 * number into a warning and a null result. A missing source is tolerated throughout: nothing
 * plays, but settings are still stored.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/player/SaveKeys.h"

namespace Keys = SaveKeys;

namespace {
// A slider gives 0..1; a damaged store may give anything.
float Level(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// Returns a pointer into the caller's list, so it holds only until that list changes; the play
// methods use it at once. Null means the number is out of range or the entry has no clip, and the
// warning has already been logged.
const rw::AudioClipPtr* ClipAt(const std::vector<rw::AudioClipPtr>& list, int n, const char* channel) {
  if (n < 0 || n >= static_cast<int>(list.size())) {
    rw::Log::Warning("audio: there is no {} clip {} (the list holds {})", channel, n, list.size());
    return nullptr;
  }
  const rw::AudioClipPtr& clip = list[static_cast<size_t>(n)];
  if (!clip) {
    rw::Log::Warning("audio: {} clip {} is empty in the set-up", channel, n);
    return nullptr;
  }
  return &clip;
}

// A channel without a source reads as full volume and not muted, so the getters below need no
// check of their own.
float VolumeOf(const rw::Handle<rw::AudioSource>& s) { return s ? s->Volume : 1.0f; }
bool MuteOf(const rw::Handle<rw::AudioSource>& s) { return s && s->Mute; }
}  // namespace

void AudioManager::Awake() { rw::KeepFirstInstance(instance, this, true); }

void AudioManager::Start() {
  // Only the kept instance applies the stored settings.
  if (instance.Get() == this) LoadSounds();
}

void AudioManager::RemapReferences(const rw::CloneMap& map) {
  map.Remap(BGAudioSource);
  map.Remap(UIAudioSource);
  map.Remap(SFXAudioSource);
}

void AudioManager::PlayBGMusic(int n) {
  const rw::AudioClipPtr* clip = ClipAt(BGMusic, n, "music");
  // Checked before Stop, so a wrong number leaves the current music playing.
  if (!clip || !BGAudioSource) return;
  BGAudioSource->Stop();
  BGAudioSource->Clip = *clip;
  BGAudioSource->Play();
}

void AudioManager::StopBGMusic() {
  if (BGAudioSource) BGAudioSource->Stop();
}

void AudioManager::PlayUISound(int n) {
  const rw::AudioClipPtr* clip = ClipAt(UISounds, n, "interface");
  if (!clip || !UIAudioSource) return;
  // One-shot playback lets interface sounds overlap, unlike the music channel, which replaces its
  // clip.
  UIAudioSource->PlayOneShot(*clip);
  // Reached only when a clip and a source exist. The mute flag is not consulted, so listeners also
  // hear of sounds on a muted channel.
  if (SoundPlayed) SoundPlayed(false, n);
}

void AudioManager::PlaySFXSound(int n) {
  const rw::AudioClipPtr* clip = ClipAt(SFXSounds, n, "effect");
  if (!clip || !SFXAudioSource) return;
  SFXAudioSource->PlayOneShot(*clip);
  if (SoundPlayed) SoundPlayed(true, n);
}

void AudioManager::LoadSounds() {
  if (BGAudioSource) {
    // The key names do not follow the channel names: background music reads SoundsVolume and the
    // interface reads MusicVolume. Changing a key here means changing it in the matching setter
    // too.
    BGAudioSource->Volume = Level(Keys::SoundsVolume.Read());
    // Only a stored 1 mutes; any other value leaves the channel audible.
    BGAudioSource->Mute = Keys::BGAudioSourceMute.Read() == 1;
  }
  if (UIAudioSource) {
    UIAudioSource->Volume = Level(Keys::MusicVolume.Read());
    UIAudioSource->Mute = Keys::UIAudioSourceMute.Read() == 1;
  }
  if (SFXAudioSource) {
    SFXAudioSource->Volume = Level(Keys::ToolsVolume.Read());
    SFXAudioSource->Mute = Keys::SFXAudioSourceMute.Read() == 1;
  }
}

// Each setter also writes the key the start-up load reads for its channel, so a volume
// set on either settings panel is the one heard after a restart.
void AudioManager::SetBGVol(float value) {
  // Limited before use, so the source and the store get the same value: 1.4 becomes 1 in both.
  value = Level(value);
  if (BGAudioSource) BGAudioSource->Volume = value;
  Keys::SoundsVolume.Write(value);
}

void AudioManager::SetUIVol(float value) {
  value = Level(value);
  if (UIAudioSource) UIAudioSource->Volume = value;
  // Two keys are written, but LoadSounds reads back only MusicVolume.
  Keys::UIAudioSourceVolume.Write(value);
  Keys::MusicVolume.Write(value);
}

void AudioManager::SetSFXVol(float value) {
  value = Level(value);
  if (SFXAudioSource) SFXAudioSource->Volume = value;
  // As with the interface channel, the second key, ToolsVolume, is the one LoadSounds reads.
  Keys::SFXAudioSourceVolume.Write(value);
  Keys::ToolsVolume.Write(value);
}

void AudioManager::SetBGMute(bool chk) {
  if (BGAudioSource) BGAudioSource->Mute = chk;
  Keys::BGAudioSourceMute.Write(chk ? 1 : 0);
}

void AudioManager::SetUIMute(bool chk) {
  if (UIAudioSource) UIAudioSource->Mute = chk;
  Keys::UIAudioSourceMute.Write(chk ? 1 : 0);
}

void AudioManager::SetSFXMute(bool chk) {
  if (SFXAudioSource) SFXAudioSource->Mute = chk;
  Keys::SFXAudioSourceMute.Write(chk ? 1 : 0);
}

float AudioManager::BGVolume() const { return VolumeOf(BGAudioSource); }
float AudioManager::UIVolume() const { return VolumeOf(UIAudioSource); }
float AudioManager::SFXVolume() const { return VolumeOf(SFXAudioSource); }
bool AudioManager::BGMuted() const { return MuteOf(BGAudioSource); }
bool AudioManager::UIMuted() const { return MuteOf(UIAudioSource); }
bool AudioManager::SFXMuted() const { return MuteOf(SFXAudioSource); }
