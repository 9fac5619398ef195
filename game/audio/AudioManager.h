#pragma once
// The game's three sound channels: background music, interface sounds and effects, each
// one audio source on the one AudioManager object that lives for the whole run. Clips are
// played by their number in the channel's list (the lists are scene set-up: music 0 the
// shop, 1 the city, 2 the end of a session; interface 0 back, 3 the exit panel, 6 open or
// confirm, 7 refusal, 8 select, 9 the assistant's hint; effect 9 a purchase or reward).
//
// Stored volumes: the start-up load gives the background channel "SoundsVolume", the
// interface channel "MusicVolume" and the effects channel "ToolsVolume" (default 1); the
// three mute flags are read back too, so a muted channel stays muted after a restart.
// A number outside a list, or a list entry without a clip, logs one warning and plays
// nothing. Needs the audio service; plays nothing but logs nothing on the silent device.

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class AudioSource;
}

class AudioManager : public rw::Component {
  RW_COMPONENT(AudioManager)

  inline static rw::Handle<AudioManager> instance;

  rw::Handle<rw::AudioSource> BGAudioSource;
  rw::Handle<rw::AudioSource> UIAudioSource;
  rw::Handle<rw::AudioSource> SFXAudioSource;
  std::vector<rw::AudioClipPtr> BGMusic;
  std::vector<rw::AudioClipPtr> UISounds;
  std::vector<rw::AudioClipPtr> SFXSounds;

  // Told of every interface and effect sound that is played (the subtitles listen here).
  inline static std::function<void(bool effect, int n)> SoundPlayed;

  void Awake() override;
  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void PlayBGMusic(int n);
  void PlayUISound(int n);
  void PlaySFXSound(int n);
  void StopBGMusic();
  void LoadSounds();

  void SetBGVol(float value);
  void SetUIVol(float value);
  void SetSFXVol(float value);
  void SetBGMute(bool chk);
  void SetUIMute(bool chk);
  void SetSFXMute(bool chk);

  // The channel volumes and mutes as they are now (the settings panels show these).
  float BGVolume() const;
  float UIVolume() const;
  float SFXVolume() const;
  bool BGMuted() const;
  bool UIMuted() const;
  bool SFXMuted() const;
};
