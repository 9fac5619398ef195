#pragma once
// A sound emitter on a scene object: a clip with volume, pitch, loop and mute, played,
// stopped, and asked whether it still plays. Not placed in space: every sound is heard
// at its volume wherever the object is (the game's sounds are interface and tool sounds).
//
// Timing. A source keeps its own play position and advances it at the start of every
// frame by the frame's unscaled time times the pitch, so a clip of 0.5 s started in a
// frame is "playing" in every hook of the next 0.5 s of frames and not after, on a sound
// card and on the silent device alike. Sounds run on unscaled time, as players expect:
// a paused game (time scale 0) still plays its music and its button clicks.
//
// One-shots (PlayOneShot) play over the current sound without touching it; IsPlaying()
// is true while the clip or any one-shot plays, Stop() ends both. Deactivating the
// object or disabling the source stops it; PlayOnAwake plays the clip when enabled.
// Playing an inactive source logs one warning and plays nothing, as on the platform.
// Changing Clip while it plays stops the old clip (set the clip, then Play()).
// Field changes (Volume, Pitch, Loop, Mute) reach the device by the next frame.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace rw {

class AudioSource : public Component {
  RW_COMPONENT(AudioSource)
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  AudioClipPtr Clip;
  float Volume = 1;  // 0..1
  float Pitch = 1;   // playback speed; 2 plays a clip in half its length
  bool Loop = false;
  bool Mute = false;  // silent, but time goes on: a muted loop keeps "playing"
  bool PlayOnAwake = false;

  void Play();
  // Plays `clip` once over whatever plays, at Volume times volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const { return Paused_; }
  // Seconds into the current clip (0 when stopped).
  float PlaybackTime() const { return Playing_ ? Position_ : 0.0f; }
  int OneShotCount() const { return static_cast<int>(Shots_.size()); }

  void OnEnable() override;
  void OnDisable() override;

  // Called by the frame clock: advances by `seconds` of unscaled time; false once silent.
  bool Advance(float seconds);

 private:
  struct Shot {
    AudioClipPtr Clip;
    float Scale = 1;
    float Position = 0;
    unsigned Voice = 0;
  };
  bool CanSound(const char* what) const;
  float Gain(float scale) const;
  float SafePitch() const;
  void Register();
  bool VoiceValid() const;
  void StopVoices();

  bool Playing_ = false;
  bool Paused_ = false;
  float Position_ = 0;
  AudioClipPtr PlayingClip_;
  unsigned Voice_ = 0;
  unsigned Generation_ = 0;
  std::vector<Shot> Shots_;
  bool Registered_ = false;
};

}  // namespace rw
