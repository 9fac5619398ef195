#pragma once
// The audio service: one output device per process, OpenAL Soft behind it, or a silent
// device when no sound card opens (CI machines, headless runs). Game code plays sounds
// through AudioSource components; it talks to the server only for the master volume and
// to ask which device runs.
//
// Start(Auto) tries the default device and falls back to the silent one with one log
// line. Start(Silent) never touches a device (headless runs: no driver noise on stderr).
// Get() starts the silent device when nothing was started, so tests need no set-up.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace rw {

class AudioBackend;

enum class AudioDevice { Auto, Silent };

class AudioServer {
 public:
  static AudioServer& Get();
  static void Start(AudioDevice device);
  // Takes over a backend made elsewhere (tests use an OpenAL loopback device).
  static void StartWith(std::unique_ptr<AudioBackend> backend);
  static void Shutdown();
  static bool IsRunning();

  const char* BackendName() const;
  bool IsSilent() const;
  void SetMasterVolume(float volume);
  float MasterVolume() const { return MasterVolume_; }
  int ActiveVoices() const;
  // Changes whenever another device takes over, so voices of the old one are forgotten.
  unsigned Generation() const { return Generation_; }

  AudioBackend& Backend() { return *Backend_; }

  explicit AudioServer(std::unique_ptr<AudioBackend> backend);
  ~AudioServer();
  AudioServer(const AudioServer&) = delete;
  AudioServer& operator=(const AudioServer&) = delete;

 private:
  std::unique_ptr<AudioBackend> Backend_;
  float MasterVolume_ = 1;
  unsigned Generation_;
};

}  // namespace rw
