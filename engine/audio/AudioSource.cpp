/*
 * Runs each source as a state machine in frame time and mirrors it onto device voices. Play(),
 * PlayOneShot() and UnPause() ask the backend for a voice and register the source with the clock
 * of the current World. The clock calls Advance(), which moves the positions, ends what has run
 * out and passes gain and pitch on. Voice ids count only together with Generation_, the server
 * they came from. A voice of 0 does not change the states: the source runs on unheard.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Log.h"
#include "engine/core/WorldService.h"

namespace rw {
namespace {

// Advances every sounding source of a World at the start of its frames.
struct AudioClock {
  std::vector<Handle<AudioSource>> Sources;
  void Tick() {
    float dt = World::Current().GetClock().UnscaledDeltaTime;
    std::vector<Handle<AudioSource>> current;
    // Leaves Sources empty during the loop, so a Register() called meanwhile appends to a list
    // nobody is iterating.
    current.swap(Sources);
    std::vector<Handle<AudioSource>> keep;
    for (auto& h : current)
      if (AudioSource* s = h.Get())
        if (s->Advance(dt)) keep.push_back(h);
    // Sources that started sounding while others advanced registered themselves anew.
    keep.insert(keep.end(), Sources.begin(), Sources.end());
    Sources.swap(keep);
    // Runs after the sources have advanced, so clips they just released can be freed in the same
    // frame. Get() alone would create a server.
    if (AudioServer::IsRunning()) AudioServer::Get().Backend().Pump();
  }
};

AudioClock& SoundClock() { return WorldService<AudioClock>(World::Current(), World::Phase::FrameStart); }

}  // namespace

// Voices, position, one-shots and the registered flag keep their defaults; a shared voice id would
// let one source stop the sound of the other.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      Clip(o.Clip),
      Volume(o.Volume),
      Pitch(o.Pitch),
      Loop(o.Loop),
      Mute(o.Mute),
      PlayOnAwake(o.PlayOnAwake) {}  // a copy starts silent

AudioSource::~AudioSource() { StopVoices(); }

// Only Volume is clamped, not the product: Volume 0.5 with scale 3 gives 1.5.
float AudioSource::Gain(float scale) const { return Mute ? 0.0f : std::clamp(Volume, 0.0f, 1.0f) * scale; }
// Drops the sign and caps the speed: -1.5 plays forward at 1.5, and 9 becomes 4.
float AudioSource::SafePitch() const { return std::min(std::fabs(Pitch), 4.0f); }

// Another server may hand out the same numbers again, so an old id could name a stranger's voice
// there.
bool AudioSource::VoiceValid() const {
  return AudioServer::IsRunning() && AudioServer::Get().Generation() == Generation_;
}

// The flag keeps a source in the clock once; a second entry would advance it twice per frame.
// Stop() leaves the flag set, so a Play() right after it adds no duplicate.
void AudioSource::Register() {
  if (Registered_ || !World::HasCurrent()) return;
  // Stays in the clock while it sounds; Advance() drops the flag once silent.
  Registered_ = true;
  SoundClock().Sources.emplace_back(this);
}

// Forgets the ids even when the device is gone, but leaves Playing_ and Position_ to Stop().
void AudioSource::StopVoices() {
  if (VoiceValid()) {
    auto& backend = AudioServer::Get().Backend();
    if (Voice_) backend.Stop(Voice_);
    for (auto& s : Shots_)
      if (s.Voice) backend.Stop(s.Voice);
  }
  Voice_ = 0;
  Shots_.clear();
}

bool AudioSource::CanSound(const char* what) const {
  // A source without an object has no active state to check and may sound.
  if (!ObjectPtr() || IsActiveAndEnabled()) return true;
  Log::Warning("audio: {} on the inactive {} is not heard", what, Object().Name());
  return false;
}

void AudioSource::Play() {
  if (!CanSound("Play")) return;
  if (!Clip) {
    Log::Warning("audio: {} has no clip to play", ObjectPtr() ? Object().Name() : std::string("a source"));
    return;
  }
  // Has to come before Generation_ is renewed below, or an id from an old device would pass as
  // valid. One-shots are left playing.
  if (VoiceValid() && Voice_) AudioServer::Get().Backend().Stop(Voice_);
  Voice_ = 0;
  Playing_ = true;
  Paused_ = false;
  Position_ = 0;
  PlayingClip_ = Clip;
  auto& server = AudioServer::Get();
  Generation_ = server.Generation();
  Voice_ = server.Backend().Start(Clip, VoiceParams{Gain(1), SafePitch(), Loop, 0});
  Register();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!CanSound("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("audio: PlayOneShot without a clip on {}", ObjectPtr() ? Object().Name() : std::string("a source"));
    return;
  }
  auto& server = AudioServer::Get();
  if (server.Generation() != Generation_) {
    // A new device took over: the old voices are gone with it.
    Voice_ = 0;
    for (auto& s : Shots_) s.Voice = 0;
    Generation_ = server.Generation();
  }
  // A negative scale counts as 0. The shot keeps its own clip pointer, so the clip lives until the
  // shot ends.
  Shot shot{clip, std::max(0.0f, volumeScale), 0, 0};
  shot.Voice = server.Backend().Start(clip, VoiceParams{Gain(shot.Scale), SafePitch(), false, 0});
  Shots_.push_back(std::move(shot));
  Register();
}

void AudioSource::Stop() {
  StopVoices();
  Playing_ = false;
  Paused_ = false;
  Position_ = 0;
  PlayingClip_.reset();
}

// The device voice is given up, not paused; only Position_ remembers the place. One-shots play on.
void AudioSource::Pause() {
  if (!Playing_ || Paused_) return;
  Paused_ = true;
  if (VoiceValid() && Voice_) AudioServer::Get().Backend().Stop(Voice_);
  Voice_ = 0;
}

void AudioSource::UnPause() {
  if (!Playing_ || !Paused_ || !PlayingClip_) return;
  Paused_ = false;
  auto& server = AudioServer::Get();
  Generation_ = server.Generation();
  // A new voice starts where the old one stopped: paused at 0.3 s, it resumes with an offset of
  // 0.3 s.
  Voice_ = server.Backend().Start(PlayingClip_, VoiceParams{Gain(1), SafePitch(), Loop, Position_});
  Register();
}

bool AudioSource::IsPlaying() const { return (Playing_ && !Paused_) || !Shots_.empty(); }

void AudioSource::OnEnable() {
  if (PlayOnAwake && Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Moves the clip and the one-shots by one frame. With no valid device the positions still advance
// and only the backend calls are skipped.
bool AudioSource::Advance(float seconds) {
  const bool valid = VoiceValid();
  AudioBackend* backend = valid ? &AudioServer::Get().Backend() : nullptr;
  if (!valid) {
    Voice_ = 0;
    for (auto& s : Shots_) s.Voice = 0;
  }
  // A frame of 0.02 s at pitch 2 moves 0.04 s through the clip.
  const float step = seconds * SafePitch();
  // Playing_ stays true during a pause, so a swap ends a paused sound too.
  if (Playing_ && Clip != PlayingClip_) {
    // The clip was swapped under a playing source: the old sound ends.
    if (backend && Voice_) backend->Stop(Voice_);
    Voice_ = 0;
    Playing_ = false;
    PlayingClip_.reset();
  }
  if (Playing_ && !Paused_) {
    const float length = PlayingClip_->Length();
    Position_ += step;
    // Within half a sample counts as the end, so float sums of frame times land exactly.
    const float end = length - 0.5f / static_cast<float>(PlayingClip_->SampleRate());
    if (Position_ >= end) {
      // The length check keeps fmod from dividing by 0; an empty looping clip ends instead.
      if (Loop && length > 0) {
        // Keeps the overshoot: position 1.2 in a clip of 0.5 s becomes 0.2. The device loops by
        // itself, so its voice is not restarted.
        Position_ = std::fmod(Position_, length);
      } else {
        if (backend && Voice_) backend->Stop(Voice_);
        Voice_ = 0;
        Playing_ = false;
        Position_ = 0;
        PlayingClip_.reset();
      }
    }
    if (Playing_ && backend && Voice_) backend->Update(Voice_, VoiceParams{Gain(1), SafePitch(), Loop, 0});
  }
  for (auto& s : Shots_) {
    s.Position += step;
    if (s.Position >= s.Clip->Length() - 0.5f / static_cast<float>(s.Clip->SampleRate())) {
      if (backend && s.Voice) backend->Stop(s.Voice);
      s.Voice = 0;
      // An empty clip marks the shot as finished; it is erased after the loop, not during it.
      s.Clip.reset();
    } else if (backend && s.Voice) {
      backend->Update(s.Voice, VoiceParams{Gain(s.Scale), SafePitch(), false, 0});
    }
  }
  std::erase_if(Shots_, [](const Shot& s) { return !s.Clip; });
  // A paused source still has Playing_ set and so stays in the clock.
  Registered_ = Playing_ || !Shots_.empty();
  return Registered_;
}

}  // namespace rw
