// The session's feedback: dirt vision marks exactly the zones still to cover and goes off
// by itself; the completion moment chimes once per tool at the mark and turns the bar
// green; the time-lapse's ring stays bounded over a long session and saves frames that
// decode.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <glm/geometric.hpp>

#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/session/feedback/CompletionMoment.h"
#include "game/session/feedback/DirtVision.h"
#include "game/session/feedback/TimeLapse.h"
#include "game/session/profiles/MountainCabin.h"
#include "game/ui/MeaningColor.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/game/session/SessionFixture.h"

namespace {

// A rug with ten zones and two owned tools, id 1 the brush and id 2 the pipe, one for each
// required kind. With ten zones, each one covered is worth 10 % of a tool's work, which the counts
// in the tests below rely on.
struct Feedback : sessiontest::SessionFixture {
  MountainCabin* Profile = nullptr;
  void SetUp() override {
    SessionFixture::SetUp();
    // Two kinds required, so the session's bars run.
    Profile = MakeRug<MountainCabin>(10, {TType::Brush, TType::WaterPipe});
    // Zones as the rug lays them: trigger boxes on a grid.
    for (size_t k = 0; k < Session->CarpetColliders.size(); ++k) {
      rw::SceneObject* z = Session->CarpetColliders[k].Get();
      // Two rows of five, 0.4 apart, so the 0.4 wide boxes touch without overlapping: zone 7 has 7
      // % 5 = 2 and lands at x = 0, z = 0.2.
      z->GetTransform().SetPosition({static_cast<float>(k % 5) * 0.4f - 0.8f, 0.012f, k < 5 ? -0.2f : 0.2f});
      auto* box = z->AddComponent<rw::BoxCollider>();
      box->Size = {0.4f, 0.05f, 0.4f};
      box->IsTrigger = true;
    }
    AddTool(1, TType::Brush, BaseToolType::Brush);
    AddTool(2, TType::WaterPipe, BaseToolType::Water);
    Frame();  // the session's first frame
  }
};

using Vision = Feedback;

TEST_F(Vision, MarksExactlyTheZonesStillToCoverAndGoesOffByItself) {
  Take(Profile, 1);
  auto* vision = World.CreateObject("Feedback")->AddComponent<DirtVision>();
  vision->Duration = 3;
  // Counted after the component's own object exists, so any growth over the next frames could only
  // come from marks made while the vision is off.
  const size_t before = World.ObjectCount();
  Frames(30);
  EXPECT_EQ(World.ObjectCount(), before) << "off, it makes nothing";
  EXPECT_TRUE(vision->MarkedZones().empty());

  Cover(4);
  vision->Show();
  Frame();
  // Rebuilds the expected list from the session on each call: a zone still to cover is one whose
  // object is active. The vectors are compared whole, so the marks must also come in the order of
  // CarpetColliders.
  auto due = [&] {
    std::vector<rw::SceneObject*> out;
    for (auto& z : Session->CarpetColliders)
      if (z->ActiveSelf()) out.push_back(z.Get());
    return out;
  };
  EXPECT_EQ(vision->MarkedZones(), due());
  EXPECT_EQ(vision->MarkedZones().size(), 6u);
  // A zone covered while marked loses its mark at once.
  Cover(1);
  Frame();
  EXPECT_EQ(vision->MarkedZones(), due());
  EXPECT_EQ(vision->MarkedZones().size(), 5u);
  // Just over the Duration of 3 set above, so the vision has to end without a key press or another
  // call.
  Seconds(3.1f);
  EXPECT_FALSE(vision->Showing());
  EXPECT_TRUE(vision->MarkedZones().empty());
  EXPECT_FALSE(World.Find("DirtVision")) << "the marks are hidden";

  // The key toggles it on and off again.
  Frame([] { rw::InputFeed::Key("V", true); });
  // The release gets a frame of its own so that the next key-down counts as a new press and not as
  // the same one held.
  Frame([] { rw::InputFeed::Key("V", false); });
  EXPECT_TRUE(vision->Showing());
  Frame([] { rw::InputFeed::Key("V", true); });
  EXPECT_FALSE(vision->Showing());
}

// The marks follow the tool in hand, not the rug as a whole: Show is called once, and taking the
// pipe alone brings back all ten zones that the brush had finished.
TEST_F(Vision, ANewToolShowsItsOwnZonesAgain) {
  Take(Profile, 1);
  auto* vision = World.CreateObject("Feedback")->AddComponent<DirtVision>();
  Cover(10);
  vision->Show();
  Frame();
  EXPECT_TRUE(vision->MarkedZones().empty()) << "the brush has nothing left";
  Take(Profile, 2);
  Frame();
  EXPECT_EQ(vision->MarkedZones().size(), 10u) << "the pipe still has every zone to cover";
}

// Adds what the celebration acts on: a sound effect to count, a bar to recolour and a sparkle to
// play. The audio server is started before the base set-up and shut down after the base tear-down,
// so it is there for as long as the session runs.
struct Moment : Feedback {
  rwtest::RecordingBackend* Device = nullptr;
  AudioManager* Audio = nullptr;
  CompletionMoment* Celebrate = nullptr;
  rw::Image* Bar = nullptr;
  int Chimes = 0;
  void SetUp() override {
    auto device = std::make_unique<rwtest::RecordingBackend>();
    // The raw pointer has to be taken before the move below, which hands the backend to the audio
    // server and leaves the local pointer null.
    Device = device.get();
    rw::AudioServer::StartWith(std::move(device));
    Feedback::SetUp();
    Bar = World.CreateObject("ToolBar")->AddComponent<rw::Image>();
    MeaningColor::On(*Bar, Meaning::ToolProgress);
    Session->fillImage2.Reset(Bar);
    Session->fillSpeed = 1000;  // the bar shows its target at once
    rw::SceneObject* a = World.CreateObject("Audio");
    Audio = a->AddComponent<AudioManager>();
    Audio->SFXAudioSource.Reset(a->AddComponent<rw::AudioSource>());
    Audio->SFXSounds = {std::make_shared<rw::AudioClip>("Chime", 48000, std::vector<float>(480, 0.1f))};
    // The chime is the only clip in SFXSounds and so has index 0; the condition adds 1 for that
    // effect and 0 for any other sound.
    AudioManager::SoundPlayed = [this](bool effect, int n) { Chimes += effect && n == 0; };
    rw::SceneObject* o = World.CreateObject("Moment");
    Celebrate = o->AddComponent<CompletionMoment>();
    rw::SceneObject* sparkle = World.CreateObject("Sparkle", o);
    auto* ps = sparkle->AddComponent<rw::ParticleSystem>();
    // With no play on awake, no looping and a zero rate, the burst is the only source of
    // particles, and only when something plays the system. That makes the sparkle check below
    // evidence of the celebration.
    ps->PlayOnAwake = false;
    ps->Looping = false;
    ps->RateOverTime = 0;
    ps->Bursts = {{0, 10, 1, 0}};
    Celebrate->Sparkle.Reset(ps);
  }
  void TearDown() override {
    // The hook captures this fixture and is reached through the class, so it would outlive the
    // test and point at a destroyed object if it were left set.
    AudioManager::SoundPlayed = {};
    Feedback::TearDown();
    rw::AudioServer::Shutdown();
  }
  glm::vec3 BarColour() const { return glm::vec3(Bar->color); }
};

TEST_F(Moment, AtTheMarkOneChimeASparkleAndAGreenBarOncePerTool) {
  Take(Profile, 1);
  Cover(7);
  Frames(3);
  EXPECT_EQ(Chimes, 0) << "70 % is not the mark";
  EXPECT_EQ(BarColour(), glm::vec3(MeaningColors::Of(Meaning::ToolProgress)));
  // Eight of ten zones, 80 %, is past the mark while seven was not, so the chime has to fall on
  // this one step.
  Cover(1);
  Frames(3);
  EXPECT_EQ(Chimes, 1);
  EXPECT_EQ(Celebrate->Celebrations(), 1);
  // Either sign will do, since particles can still be alive after the system has stopped playing.
  EXPECT_TRUE(Celebrate->Sparkle->IsPlaying() || Celebrate->Sparkle->ParticleCount() > 0);
  EXPECT_EQ(BarColour(), glm::vec3(MeaningColors::Of(Meaning::Good)));
  Cover(2);
  Frames(10);
  EXPECT_EQ(Chimes, 1) << "past the mark: no second chime";

  // Another tool starts from an empty bar in the tool's colour and chimes at its own mark.
  Take(Profile, 2);
  Frames(3);
  EXPECT_EQ(BarColour(), glm::vec3(MeaningColors::Of(Meaning::ToolProgress)));
  Cover(8);
  Frames(3);
  EXPECT_EQ(Chimes, 2);

  // The brush again: the bar turns green again, silently.
  Take(Profile, 1);
  Frames(3);
  // Nine of ten is past the mark again, but the brush has already had its celebration. The bar's
  // colour depends on the current progress, while the chime and the count remember the tool, so
  // both stay at 2.
  Cover(9);
  Frames(3);
  EXPECT_EQ(BarColour(), glm::vec3(MeaningColors::Of(Meaning::Good)));
  EXPECT_EQ(Chimes, 2);
  EXPECT_EQ(Celebrate->Celebrations(), 2);
}

TEST_F(Moment, TheGreenFollowsTheColourBlindSafePalette) {
  MeaningColors::SetColourBlindSafe(true);
  Take(Profile, 1);
  Cover(8);
  Frames(3);
  EXPECT_EQ(BarColour(), glm::vec3(MeaningColors::Of(Meaning::Good)));
  // Serves twice: the bar already on show has to follow the palette back within two frames, and
  // the setting, which is shared by the whole process, is restored for the tests after this one.
  MeaningColors::SetColourBlindSafe(false);
  Frames(2);
  EXPECT_EQ(BarColour(), glm::vec3(MeaningColors::Of(Meaning::Good)));
}

// The recorder on the null renderer: blank pictures of the real size, so the ring's rules
// and its memory run as in play.
struct Lapse : ::testing::Test, rwtest::FrameDriver<Lapse, false> {
  rw::World World;
  TimeLapse* Recorder = nullptr;
  void SetUp() override {
    rw::Renderer::StartNull(World);
    rw::SceneObject* eye = World.CreateObject("Eye");
    eye->AddComponent<rw::Camera>();
    eye->SetActive(false);
    Recorder = World.CreateObject("TimeLapse")->AddComponent<TimeLapse>();
    Recorder->Eye.Reset(eye->GetComponent<rw::Camera>());
  }
  // World is a member and is destroyed only after TearDown, so the renderer stops while the world
  // it was started on still exists.
  void TearDown() override { rw::Renderer::Stop(); }
};

TEST_F(Lapse, ATwentyMinuteSessionStaysWithinItsRingAndSpansTheWholeSession) {
  // Four bytes for each pixel of every thumbnail, with the ring full.
  const size_t bound = static_cast<size_t>(Recorder->Capacity) * Recorder->ThumbWidth * Recorder->ThumbHeight * 4;
  size_t most = 0;
  for (int minute = 0; minute < 20; ++minute) {
    Seconds(60);
    // Sampled every minute because the ring could peak mid-session and be smaller again by the
    // end.
    most = std::max(most, Recorder->Bytes());
    ASSERT_LE(Recorder->Shots().size(), static_cast<size_t>(Recorder->Capacity));
  }
  EXPECT_LE(most, bound);
  const auto& shots = Recorder->Shots();
  // Staying within the bound must not be bought by throwing the recording away: at least half the
  // ring is still in use after 20 minutes.
  ASSERT_GE(shots.size(), static_cast<size_t>(Recorder->Capacity / 2));
  EXPECT_LT(shots.front().At, Recorder->StartAt + 0.1f) << "the start is kept";
  EXPECT_GT(shots.back().At, 20 * 60 - 2 * Recorder->Interval()) << "and the end";
  // An even pace: every gap is the same.
  for (size_t i = 1; i + 1 < shots.size(); ++i)
    EXPECT_NEAR(shots[i + 1].At - shots[i].At, shots[1].At - shots[0].At, 0.04f) << "within a frame";
  // The loop shows the first shot first and the last at its end.
  EXPECT_EQ(Recorder->ShotAt(0), &shots.front());
  // A millisecond before the loop's end still shows the last shot; exactly at LoopSeconds the time
  // wraps to the first.
  EXPECT_EQ(Recorder->ShotAt(Recorder->LoopSeconds - 0.001f), &shots.back());
  EXPECT_EQ(Recorder->ShotAt(Recorder->LoopSeconds), &shots.front()) << "and starts over";
}

TEST_F(Lapse, SavedFramesAreNumberedPngsThatDecode) {
  Seconds(10);
  const std::string folder = std::string(RW_TEST_WORK_DIR) + "/replays";
  // Frames left by an earlier run would satisfy the existence checks below even if nothing were
  // saved now.
  std::filesystem::remove_all(folder);
  const std::string dir = Recorder->SaveReplay(folder, "session-test");
  ASSERT_FALSE(dir.empty());
  const size_t n = Recorder->Shots().size();
  ASSERT_GT(n, 3u);
  for (size_t i = 0; i < n; ++i) {
    char file[32];
    // Three digits padded with zeros, so shot 7 is frame_007.png and the names sort in the order
    // of recording.
    std::snprintf(file, sizeof file, "frame_%03zu.png", i);
    const auto path = std::filesystem::path(dir) / file;
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rw::TexturePtr image = rw::DecodeImage(bytes);
    ASSERT_TRUE(image) << path << " decodes";
    EXPECT_EQ(image->Width(), Recorder->ThumbWidth);
    EXPECT_EQ(image->Height(), Recorder->ThumbHeight);
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir) / "frame_999.png"));
}

// No frame runs before the save, so there are no shots yet; the empty path is how SaveReplay
// reports that it wrote nothing.
TEST_F(Lapse, NothingRecordedSavesNothing) {
  rw::LogCapture log;
  EXPECT_EQ(Recorder->SaveReplay(std::string(RW_TEST_WORK_DIR) + "/replays", "empty"), "");
  EXPECT_TRUE(log.Contains(rw::LogLevel::Warning, "nothing recorded"));
}

}  // namespace
