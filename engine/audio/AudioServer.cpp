/*
 * Owns the one server of the process and swaps it whole when the device changes. Start() picks a
 * backend and hands it to StartWith(), which replaces the instance; the other calls pass through
 * to that backend. Each server takes a new generation number, by which sources notice that their
 * voices belong to an earlier one.
 */
#include "engine/audio/AudioServer.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"

namespace rw {
namespace {
// Starts at 1, so a source that has not played yet, with generation 0, does not match the first
// server.
unsigned NextGeneration = 1;
std::unique_ptr<AudioServer>& Instance() {
  static std::unique_ptr<AudioServer> server;
  return server;
}
}  // namespace

AudioServer::AudioServer(std::unique_ptr<AudioBackend> backend)
    : Backend_(std::move(backend)), Generation_(NextGeneration++) {}
// Defined here because the header only forward-declares AudioBackend, and deleting it needs the
// full type.
AudioServer::~AudioServer() = default;

AudioServer& AudioServer::Get() {
  // This also revives a server after Shutdown(); callers that must not create one ask IsRunning()
  // first.
  if (!Instance()) Instance() = std::make_unique<AudioServer>(MakeNullAudioBackend());
  return *Instance();
}

void AudioServer::Start(AudioDevice device) {
  std::unique_ptr<AudioBackend> backend;
  std::string whyNot;
  if (device == AudioDevice::Auto) backend = MakeOpenALAudioBackend(whyNot);
  if (!backend) {
    if (device == AudioDevice::Auto) Log::Warning("audio: no output device opened ({}); running silent", whyNot);
    backend = MakeNullAudioBackend();
  } else {
    Log::Info("audio: playing through {}", backend->Name());
  }
  StartWith(std::move(backend));
}

void AudioServer::StartWith(std::unique_ptr<AudioBackend> backend) {
  Instance().reset();
  Instance() = std::make_unique<AudioServer>(std::move(backend));
}

void AudioServer::Shutdown() { Instance().reset(); }
bool AudioServer::IsRunning() { return static_cast<bool>(Instance()); }

const char* AudioServer::BackendName() const { return Backend_->Name(); }
bool AudioServer::IsSilent() const { return Backend_->IsSilent(); }
int AudioServer::ActiveVoices() const { return Backend_->ActiveVoices(); }

void AudioServer::SetMasterVolume(float volume) {
  MasterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  Backend_->SetMasterGain(MasterVolume_);
}

}  // namespace rw
