// The OpenAL device rendering into memory: what a player would hear, without a sound card.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/OpenALAudioBackend.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace rwtest;

namespace {
// Takes the largest distance from zero on either side; an empty buffer gives 0.
float Peak(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}
}  // namespace

class OpenALLoopback : public ::testing::Test, public AudioWorld {
 protected:
  rw::OpenALAudioBackend* Device = nullptr;
  std::vector<float> Out;
  void SetUp() override {
    auto b = rw::OpenALAudioBackend::OpenLoopback(48000);
    // The skip leaves SetUp early and the test body does not run, but TearDown still does, so
    // Shutdown is then called without a StartWith before it.
    if (!b) GTEST_SKIP() << "no OpenAL loopback device";
    Device = b.get();
    rw::AudioServer::StartWith(std::move(b));
  }
  void TearDown() override { rw::AudioServer::Shutdown(); }
  float RenderPeak(float seconds) {
    // Rendering moves the device on without ticking the World: 0.1 s asks for 4800 samples, while
    // the source's own clock needs Frames().
    Device->Render(Out, static_cast<int>(seconds * 48000));
    return Peak(Out);
  }
  static rw::AudioClipPtr Sine(float seconds) {
    auto s = rw::synth::Tone(rw::synth::Wave::Sine, 440, 440, seconds, 48000);
    return rw::synth::ToClip("sine", s);
  }
};

TEST_F(OpenALLoopback, APlayingSourceIsHeardAtItsVolumeAndSilentWhenStopped) {
  rw::AudioSource* src = MakeSource();
  src->Clip = Sine(0.5f);
  src->Volume = 0.5f;
  EXPECT_LT(RenderPeak(0.05f), 1e-4f);
  src->Play();
  float heard = RenderPeak(0.1f);
  EXPECT_GT(heard, 0.2f);
  EXPECT_LT(heard, 0.6f) << "volume 0.5 of a full-scale sine";
  src->Stop();
  RenderPeak(0.02f);  // gain changes are smoothed over a few milliseconds
  EXPECT_LT(RenderPeak(0.05f), 1e-4f);
}

TEST_F(OpenALLoopback, MuteSilencesTheOutput) {
  rw::AudioSource* src = MakeSource();
  src->Clip = Sine(1.0f);
  // Looping rules out that the silence below comes from a clip that ran out.
  src->Loop = true;
  src->Play();
  EXPECT_GT(RenderPeak(0.05f), 0.3f);
  src->Mute = true;
  // The tick hands the mute to the device; the short render after it is thrown away because the
  // gain fades instead of jumping.
  Frames(1);
  RenderPeak(0.02f);
  EXPECT_LT(RenderPeak(0.05f), 1e-3f);
  EXPECT_TRUE(src->IsPlaying());
}

TEST_F(OpenALLoopback, OneShotsMixOverTheMainSound) {
  rw::AudioSource* src = MakeSource();
  src->Clip = Sine(1.0f);
  src->Volume = 0.3f;
  src->Play();
  float alone = RenderPeak(0.05f);
  src->PlayOneShot(Sine(0.2f));
  // The 0.2 s one-shot outlasts this render, so both sounds are in it throughout.
  float both = RenderPeak(0.05f);
  EXPECT_GT(both, alone * 1.5f);
  EXPECT_EQ(Device->ActiveVoices(), 2);
}

TEST_F(OpenALLoopback, ANewDeviceStillPlaysAfterTheOldOneClosed) {
  // Closing the old device clears the current context; the new one must take it back.
  auto next = rw::OpenALAudioBackend::OpenLoopback(48000);
  ASSERT_TRUE(next);
  Device = next.get();
  // The second device is opened while the first is still installed, so the first closes last,
  // which is the order this test is about.
  rw::AudioServer::StartWith(std::move(next));
  rw::AudioSource* src = MakeSource();
  src->Clip = Sine(0.5f);
  src->Play();
  EXPECT_GT(RenderPeak(0.05f), 0.5f);
}
