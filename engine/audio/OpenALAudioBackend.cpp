/*
 * Maps voice numbers onto a pool of OpenAL sources, and clips onto cached buffers. Both open
 * functions store the device and then run CreateContext(), which fills the pool. Start() takes a
 * slot, gets the buffer for the clip and issues a new number; Update() and Stop() look the slot up
 * by that number and do nothing when it is gone. AL works on whichever context is current, so
 * these calls go through Use() first. Pump() deletes buffers whose clip has expired.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace rw {
namespace {
// Upper limit on voices at once; the pool is smaller when the device grants fewer sources.
constexpr int PoolSize = 48;
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
}  // namespace

std::unique_ptr<AudioBackend> MakeOpenALAudioBackend(std::string& whyNot) {
  return OpenALAudioBackend::OpenDefault(whyNot);
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenDefault(std::string& whyNot) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    whyNot =
        fmt::format("OpenAL opened no default device, ALC error 0x{:x}", static_cast<unsigned>(alcGetError(nullptr)));
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<OpenALAudioBackend> b(new OpenALAudioBackend());
  // Stored before CreateContext(), so that on failure the destructor finds the device and closes
  // it.
  b->Device_ = device;
  if (!b->CreateContext(device, nullptr, whyNot)) return nullptr;
  return b;
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::Warning("audio: OpenAL has no loopback device");
    return nullptr;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    Log::Warning("audio: OpenAL loopback device did not open");
    return nullptr;
  }
  std::unique_ptr<OpenALAudioBackend> b(new OpenALAudioBackend());
  b->Device_ = device;
  b->Loopback_ = true;
  // Pairs of key and value, ended by 0. Stereo float is the layout Render() sizes its buffer for.
  const ALCint attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  std::string whyNot;
  if (!b->CreateContext(device, attributes, whyNot)) {
    Log::Warning("audio: loopback: {}", whyNot);
    return nullptr;
  }
  return b;
}

bool OpenALAudioBackend::CreateContext(void* device, const int* attributes, std::string& whyNot) {
  ALCcontext* ctx = alcCreateContext(Dev(device), attributes);
  if (!ctx) {
    whyNot = fmt::format("OpenAL made no context, ALC error 0x{:x}", static_cast<unsigned>(alcGetError(Dev(device))));
    return false;  // the destructor closes the device
  }
  Context_ = ctx;
  alcMakeContextCurrent(ctx);
  // Clears any earlier error, which the first check in the loop would otherwise take for its own.
  alGetError();
  Slots_.resize(PoolSize);
  for (auto& s : Slots_) {
    alGenSources(1, &s.Source);
    if (alGetError() != AL_NO_ERROR) {
      // A source that could not be made is marked 0 and removed after the loop, so later code sees
      // only usable slots.
      s.Source = 0;
      continue;
    }
    // Interface and tool sounds are not placed in space: listener-relative at the origin.
    alSourcei(s.Source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s.Source, AL_POSITION, 0, 0, 0);
  }
  std::erase_if(Slots_, [](const Slot& s) { return s.Source == 0; });
  return true;
}

// The order matters: sources let go of their buffers before these are deleted, the context is
// released before it is destroyed, and the device closes last. It also copes with a half-built
// object whose context was not made.
OpenALAudioBackend::~OpenALAudioBackend() {
  if (Context_) {
    alcMakeContextCurrent(static_cast<ALCcontext*>(Context_));
    for (auto& s : Slots_) {
      alSourceStop(s.Source);
      alSourcei(s.Source, AL_BUFFER, 0);
      alDeleteSources(1, &s.Source);
    }
    for (auto& [serial, b] : Buffers_) alDeleteBuffers(1, &b.Id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(Context_));
  }
  if (Device_) alcCloseDevice(Dev(Device_));
}

void OpenALAudioBackend::Use() const {
  // Another device may have been opened or closed since (tests swap devices): AL calls go
  // to the current context, so make sure it is ours.
  auto* ctx = static_cast<ALCcontext*>(Context_);
  if (ctx && alcGetCurrentContext() != ctx) alcMakeContextCurrent(ctx);
}

// Uploads a clip once and finds it by serial afterwards, so two clips with the same name do not
// mix. Returns 0 when the upload fails; nothing is cached then, and the next Start() tries again.
unsigned OpenALAudioBackend::BufferFor(const AudioClipPtr& clip) {
  auto it = Buffers_.find(clip->Serial());
  if (it != Buffers_.end()) return it->second.Id;
  std::vector<int16_t> pcm(clip->SampleCount());
  const auto& src = clip->Samples();
  // Clamping comes first because a sample beyond 1 would not fit 16 bits: 1.2 becomes 32767, and
  // 0.5 becomes 16384.
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(src[i], -1.0f, 1.0f) * 32767.0f));
  ALuint id = 0;
  // An error left by an earlier call would make this upload look failed.
  alGetError();
  alGenBuffers(1, &id);
  alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->SampleRate());
  if (ALenum err = alGetError(); err != AL_NO_ERROR) {
    Log::Error("audio: could not upload clip '{}' ({})", clip->Name(), alGetString(err));
    if (id) alDeleteBuffers(1, &id);
    return 0;
  }
  // The buffer entry holds the clip weakly, so the cache does not keep it alive and Pump() can see
  // when it is gone.
  Buffers_[clip->Serial()] = Buffer{id, clip};
  return id;
}

OpenALAudioBackend::Slot* OpenALAudioBackend::Find(VoiceId voice) {
  // Free slots carry 0, so looking for 0 would return one of them.
  if (voice == 0) return nullptr;
  for (auto& s : Slots_)
    if (s.Voice == voice) return &s;
  return nullptr;
}

// Sets what may change while a voice plays. StartOffset is not applied here, so an Update() with
// offset 0 does not rewind the sound.
void OpenALAudioBackend::Apply(Slot& slot, const VoiceParams& p) {
  alSourcef(slot.Source, AL_GAIN, std::max(0.0f, p.Gain));
  // A pitch of 0 becomes 0.01.
  alSourcef(slot.Source, AL_PITCH, std::clamp(p.Pitch, 0.01f, 4.0f));
  alSourcei(slot.Source, AL_LOOPING, p.Loop ? AL_TRUE : AL_FALSE);
}

VoiceId OpenALAudioBackend::Start(const AudioClipPtr& clip, const VoiceParams& params) {
  // An empty clip gets no voice, and the source just runs through its end unheard.
  if (!clip || clip->SampleCount() == 0) return 0;
  Use();
  Slot* slot = nullptr;
  for (auto& s : Slots_) {
    // A slot with a number may still be reused once its sound has run out, even if nobody called
    // Stop(). The old number is then overwritten, so a late Stop() with it cannot hit the new
    // sound.
    if (s.Voice != 0) {
      ALint state = 0;
      alGetSourcei(s.Source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING || state == AL_PAUSED) continue;
    }
    slot = &s;
    break;
  }
  if (!slot) {
    // Logged once per backend, since a full pool could otherwise repeat it for every dropped
    // sound.
    if (!WarnedFull_) Log::Warning("audio: all {} OpenAL voices busy; a sound was dropped", Slots_.size());
    WarnedFull_ = true;
    return 0;
  }
  // Fetched before the slot is touched, so a failed upload leaves the slot as it was.
  unsigned buffer = BufferFor(clip);
  if (!buffer) return 0;
  // OpenAL refuses to change the buffer of a playing or paused source.
  alSourceStop(slot->Source);
  alSourcei(slot->Source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(*slot, params);
  // An offset at or past the end is ignored and the clip starts from its beginning.
  if (params.StartOffset > 0 && params.StartOffset < clip->Length())
    alSourcef(slot->Source, AL_SEC_OFFSET, params.StartOffset);
  alSourcePlay(slot->Source);
  slot->Voice = NextVoice_++;
  // Skips 0 when the counter wraps, because 0 means no voice.
  if (NextVoice_ == 0) NextVoice_ = 1;
  slot->ClipSerial = clip->Serial();
  return slot->Voice;
}

void OpenALAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
  Use();
  if (Slot* s = Find(voice)) Apply(*s, params);
}

void OpenALAudioBackend::Stop(VoiceId voice) {
  Use();
  if (Slot* s = Find(voice)) {
    alSourceStop(s->Source);
    // Detaches the buffer, which OpenAL would not delete while a source still holds it.
    alSourcei(s->Source, AL_BUFFER, 0);
    s->Voice = 0;
    s->ClipSerial = 0;
  }
}

void OpenALAudioBackend::SetMasterGain(float gain) {
  Use();
  alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenALAudioBackend::Pump() {
  Use();
  // Buffers may only be deleted once no source holds them.
  for (auto it = Buffers_.begin(); it != Buffers_.end();) {
    if (!it->second.Clip.expired()) {
      ++it;
      continue;
    }
    // A voice that ran out by itself keeps its serial and its buffer until the slot is reused or
    // stopped, so finished slots are released here too.
    for (auto& s : Slots_)
      if (s.ClipSerial == it->first) Stop(s.Voice);
    alDeleteBuffers(1, &it->second.Id);
    // erase() returns the next entry, which is why the loop header does not advance.
    it = Buffers_.erase(it);
  }
}

// Asks the device, because a slot whose sound has ended keeps its number; only sources that are
// playing count.
int OpenALAudioBackend::ActiveVoices() const {
  Use();
  int n = 0;
  for (auto& s : Slots_) {
    if (s.Voice == 0) continue;
    ALint state = 0;
    alGetSourcei(s.Source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) ++n;
  }
  return n;
}

bool OpenALAudioBackend::Render(std::vector<float>& stereoOut, int frames) {
  if (!Loopback_ || frames <= 0) return false;
  Use();
  // Two floats per frame: 512 frames need 1024 values.
  stereoOut.assign(static_cast<size_t>(frames) * 2, 0.0f);
  alcRenderSamplesSOFT(Dev(Device_), stereoOut.data(), frames);
  return true;
}

}  // namespace rw
