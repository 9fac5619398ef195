/*
 * Drives audio sources through whole frames and checks both what a source reports and which voices
 * the device was given. The fixture installs a RecordingBackend in the AudioServer before a test
 * and shuts the server down after it; the AudioServerTest cases start and stop a server
 * themselves. Changes to Volume, Pitch, Mute or Clip on a playing source are checked one frame
 * later, once the tick has had a chance to pass them on.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace rwtest;
using rw::AudioSource;

class AudioSourceTest : public ::testing::Test, public AudioWorld {
 protected:
  RecordingBackend* Device = nullptr;
  void SetUp() override {
    auto b = std::make_unique<RecordingBackend>();
    // The server takes ownership in StartWith, so the plain pointer is taken before the move.
    Device = b.get();
    rw::AudioServer::StartWith(std::move(b));
  }
  // The World is a member of the fixture and goes after TearDown, so its sources are still there
  // when the server shuts down.
  void TearDown() override { rw::AudioServer::Shutdown(); }
};

struct EndCase {
  float Length;
  float Pitch;
  int LastPlayingFrame;  // frames after Play() in which IsPlaying() still holds
};

// GoogleTest finds this overload by argument type and names a failing case with it, as in
// "0.5s_at_pitch_2".
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.Length << "s_at_pitch_" << c.Pitch; }

class AudioSourceEnds : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioSourceEnds, NonLoopingClipStopsPlayingWhenItEndsInFrameTime) {
  const EndCase c = GetParam();
  AudioSource* src = MakeSource();
  src->Clip = Beep("beep", c.Length);
  src->Pitch = c.Pitch;
  Frames(1);
  src->Play();
  EXPECT_TRUE(src->IsPlaying());
  // Stops one frame short of the end, so that the next single frame is the one that must end the
  // clip.
  Frames(c.LastPlayingFrame);
  EXPECT_TRUE(src->IsPlaying()) << "still inside the clip";
  Frames(1);
  EXPECT_FALSE(src->IsPlaying()) << "the clip has ended";
  EXPECT_EQ(Device->ActiveVoices(), 0) << "the device voice is released too";
}

// A clip lasts Length / Pitch seconds: 0.5 s at pitch 2 takes 0.25 s or 15 frames, so frame 14 is
// the last one playing. At pitch 0.5, 1 s stretches to 120 frames. The 0.01 s clip is shorter than
// one frame and is over after the first, hence 0.
INSTANTIATE_TEST_SUITE_P(Lengths, AudioSourceEnds,
                         ::testing::Values(EndCase{0.5f, 1, 29}, EndCase{0.5f, 2, 14}, EndCase{1.0f, 0.5f, 119},
                                           EndCase{0.01f, 1, 0}));

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
  AudioSource* src = MakeSource();
  src->Clip = Beep("loop", 0.5f);
  src->Loop = true;
  src->Play();
  Frames(75);  // 1.25 s
  EXPECT_TRUE(src->IsPlaying());
  // After 1.25 s two passes of 0.5 s are done and the third is 0.25 s in.
  EXPECT_NEAR(src->PlaybackTime(), 0.25f, 1e-3f);
  src->Loop = false;  // the current pass ends, then it stops
  // The third pass has 0.25 s left, which is 15 frames: 14 still play and the next one ends it.
  Frames(14);
  EXPECT_TRUE(src->IsPlaying());
  Frames(1);
  EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOneShotPlaysOverTheCurrentClipWithoutStoppingIt) {
  AudioSource* src = MakeSource();
  src->Clip = Beep("motor", 1.0f);
  src->Play();
  Frames(6);
  src->PlayOneShot(Beep("click", 0.1f), 0.5f);
  EXPECT_EQ(src->OneShotCount(), 1);
  EXPECT_EQ(Device->ActiveVoices(), 2) << "both sound at once";
  // The click lasts 0.1 s, exactly these six frames, so it is gone afterwards while the main clip
  // has reached frame 12.
  Frames(6);
  EXPECT_EQ(src->OneShotCount(), 0);
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_NEAR(src->PlaybackTime(), 12.0f / 60.0f, 1e-3f) << "the main clip was not restarted";
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlayingAndStopEndsEverything) {
  AudioSource* src = MakeSource();
  src->PlayOneShot(Beep("stroke", 0.2f));
  EXPECT_TRUE(src->IsPlaying());
  src->Clip = Beep("loop", 0.5f);
  src->Loop = true;
  src->Play();
  src->PlayOneShot(Beep("stroke2", 0.2f));
  // Called with no frame in between, so neither one-shot has had time to run out; Stop itself has
  // to end them along with the loop.
  src->Stop();
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(src->OneShotCount(), 0);
  EXPECT_EQ(Device->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesTheDeviceButTimeGoesOn) {
  AudioSource* src = MakeSource();
  src->Clip = Beep("music", 0.5f);
  src->Volume = 0.6f;
  src->Play();
  // The id is kept because the same voice has to be followed from the audible gain to the muted
  // one.
  rw::VoiceId voice = Device->Next - 1;
  EXPECT_FLOAT_EQ(Device->Voices[voice].Params.Gain, 0.6f);
  src->Mute = true;
  Frames(1);
  EXPECT_FLOAT_EQ(Device->Voices[voice].Params.Gain, 0.0f);
  EXPECT_TRUE(src->IsPlaying());
  // With the muted frame before, this makes 30 frames, the full 0.5 s.
  Frames(29);
  EXPECT_FALSE(src->IsPlaying()) << "a muted clip still ends on time";
  src->Mute = false;
  src->Play();
  // The id is looked up afresh, since the earlier voice ended with its clip.
  EXPECT_FLOAT_EQ(Device->Voices[Device->Next - 1].Params.Gain, 0.6f);
}

TEST_F(AudioSourceTest, PitchAndVolumeChangesReachThePlayingVoice) {
  AudioSource* src = MakeSource();
  src->Clip = Beep("stroke", 1.0f);
  src->Play();
  rw::VoiceId voice = Device->Next - 1;
  src->Pitch = 1.5f;
  src->Volume = 0.25f;
  // The fields are plain values, so the running voice learns of them during a tick.
  Frames(1);
  EXPECT_FLOAT_EQ(Device->Voices[voice].Params.Pitch, 1.5f);
  EXPECT_FLOAT_EQ(Device->Voices[voice].Params.Gain, 0.25f);
}

TEST_F(AudioSourceTest, SoundsRunOnUnscaledTimeWhileTheGameIsPaused) {
  AudioSource* src = MakeSource();
  src->Clip = Beep("click", 0.25f);
  src->Play();
  // The scale is global and not part of the World, so it is put back to 1 at the end; later tests
  // would otherwise run with game time frozen.
  rw::Time::SetTimeScale(0);
  // A clip of 0.25 s ends after 15 frames; one more leaves room for rounding.
  Frames(16);
  EXPECT_FALSE(src->IsPlaying());
  rw::Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsTheSound) {
  AudioSource* a = MakeSource("A");
  a->Clip = Beep("loop", 0.5f);
  a->Loop = true;
  a->Play();
  a->Object().SetActive(false);
  // Deactivation is expected to work at once, without a frame, while the destroyed object below is
  // checked after one.
  EXPECT_FALSE(a->IsPlaying());
  AudioSource* b = MakeSource("B");
  b->Clip = a->Clip;
  b->Loop = true;
  b->Play();
  rw::Destroy(&b->Object());
  Frames(1);
  EXPECT_EQ(Device->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, AnInactiveSourcePlaysNothingAndSaysSo) {
  rw::LogCapture log;
  AudioSource* src = MakeSource("Hidden");
  src->Clip = Beep("b", 0.5f);
  src->Object().SetActive(false);
  src->Play();
  src->PlayOneShot(src->Clip);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "audio: Play on the inactive Hidden is not heard"));
  EXPECT_EQ(Device->ActiveVoices(), 0);
}

// Clip and flag are set inside the callback handed to CreateObject, so that they are in place when
// the source is enabled. No frame runs before the check: playback must have begun by the time
// CreateObject returns.
TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
  auto clip = Beep("ambience", 1.0f);
  rw::SceneObject* o = World.CreateObject("Ambience", nullptr, [&](rw::SceneObject& obj) {
    auto* s = obj.AddComponent<AudioSource>();
    s->Clip = clip;
    s->PlayOnAwake = true;
  });
  EXPECT_TRUE(o->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(AudioSourceTest, SwappingTheClipStopsTheOldSound) {
  AudioSource* src = MakeSource();
  src->Clip = Beep("start", 1.0f);
  src->Play();
  src->Clip = Beep("loop", 1.0f);
  Frames(1);
  // The swap ends the old sound but does not start the new clip, which needs a Play of its own.
  EXPECT_FALSE(src->IsPlaying());
  src->Play();
  EXPECT_TRUE(src->IsPlaying());
}

// The warning carries the object's name, so the log tells which source lacks its clip.
TEST_F(AudioSourceTest, PlayWithoutAClipLogsAndStaysSilent) {
  rw::LogCapture log;
  AudioSource* src = MakeSource("Tool");
  src->Play();
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "audio: Tool has no clip to play"));
}

TEST_F(AudioSourceTest, SequenceStartLoopStopAsTheMotorToolsPlayIt) {
  // Start clip, then the loop once the start has ended, then the stop clip on release.
  AudioSource* src = MakeSource();
  auto start = Beep("start", 0.3f), loop = Beep("loop", 0.5f), stop = Beep("stop", 0.2f);
  src->Clip = start;
  src->Play();
  int frames = 0;
  // The limit of 100 keeps a clip that never ends from hanging the test; the count below then
  // fails instead. 0.3 s is 18 frames.
  while (src->IsPlaying() && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 18);
  src->Clip = loop;
  src->Loop = true;
  src->Play();
  // One second is two whole passes of the 0.5 s loop, so a source that ignored Loop would have
  // stopped by now.
  Frames(60);
  EXPECT_TRUE(src->IsPlaying());
  src->Stop();
  src->Clip = stop;
  // Loop belongs to the source and not to the clip, so it would carry over and repeat the stop
  // sound. Without it the 0.2 s clip ends after 12 frames.
  src->Loop = false;
  src->Play();
  Frames(12);
  EXPECT_FALSE(src->IsPlaying());
}

TEST(AudioServerTest, SilentDeviceRunsTheSameStateMachine) {
  rw::AudioServer::Start(rw::AudioDevice::Silent);
  EXPECT_STREQ(rw::AudioServer::Get().BackendName(), "null");
  EXPECT_TRUE(rw::AudioServer::Get().IsSilent());
  AudioWorld w;
  AudioSource* src = w.MakeSource();
  src->Clip = AudioWorld::Beep("b", 0.1f);
  src->Play();
  EXPECT_EQ(rw::AudioServer::Get().ActiveVoices(), 1);
  w.Frames(6);
  EXPECT_FALSE(src->IsPlaying());
  EXPECT_EQ(rw::AudioServer::Get().ActiveVoices(), 0);
  rw::AudioServer::Shutdown();
}

// The source begins its clip on the silent device and still counts as playing after the switch.
// RecordingBackend throws on an unknown id, so a stale Update or Stop would fail the test, and the
// empty map shows that no voice was started again.
TEST(AudioServerTest, ANewDeviceForgetsTheVoicesOfTheOldOne) {
  AudioWorld w;
  rw::AudioServer::Start(rw::AudioDevice::Silent);
  AudioSource* src = w.MakeSource();
  src->Clip = AudioWorld::Beep("b", 1.0f);
  src->Play();
  auto b = std::make_unique<RecordingBackend>();
  RecordingBackend* rec = b.get();
  rw::AudioServer::StartWith(std::move(b));
  w.Frames(2);  // must not touch voice ids the new device never gave out
  EXPECT_TRUE(src->IsPlaying());
  src->Stop();
  EXPECT_TRUE(rec->Voices.empty());
  rw::AudioServer::Shutdown();
}

TEST(AudioServerTest, AutoFallsBackToSilenceWithOneClearLineWhenNoDeviceOpens) {
  rw::LogCapture log;
  rw::AudioServer::Start(rw::AudioDevice::Auto);
  ASSERT_TRUE(rw::AudioServer::IsRunning());
  // Which branch runs depends on the machine, so both outcomes are accepted, each with its own log
  // line.
  if (rw::AudioServer::Get().IsSilent()) {
    EXPECT_EQ(log.Lines().size(), 1u) << "one line, not one per failed step";
    EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "audio: no output device opened"));
    EXPECT_TRUE(log.Contains("running silent"));
  } else {
    EXPECT_TRUE(log.Contains(rw::LogLevel::Info, "audio: playing through openal"));  // a machine with speakers
  }
  AudioWorld w;
  AudioSource* src = w.MakeSource();
  src->Clip = AudioWorld::Beep("b", 0.05f);
  src->Play();
  // The clip lasts three frames, so a fourth leaves room on either kind of device.
  w.Frames(4);
  EXPECT_FALSE(src->IsPlaying());
  rw::AudioServer::Shutdown();
}
