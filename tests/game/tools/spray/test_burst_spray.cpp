// The burst sprays: one timed burst per press, whose end is never cancelled.
#include "tests/game/tools/spray/SprayScene.h"

using namespace spraytest;

// Drives the timed-burst bottles and the continuous ones through frame-counted presses, checking
// collider, mist, sound and the burst's own flags at chosen moments. The two suites split the
// shared bottle table by its burst flag, so each row runs in exactly one of them.
struct BurstSprays : SprayScene {};

TEST_P(BurstSprays, AHeldPressWorksForItsBurstOnlyAndSoundsOnce) {
  TakeBottle(GetParam());
  Frame();
  Press(OnRug());
  EXPECT_TRUE(ColliderOn());
  EXPECT_TRUE(Burst()->Spraying);
  EXPECT_TRUE(MistOn());
  Frames(FramesOf(0.75f) - 1);
  EXPECT_TRUE(ColliderOn()) << "still inside the 0.8 s window";
  // 45 frames held so far plus these 6 make 51, or 0.85 s, just past the window's end.
  Frames(FramesOf(0.1f));
  EXPECT_FALSE(ColliderOn()) << "the burst ended 0.8 s after the press";
  EXPECT_FALSE(Burst()->Spraying);
  Frames(FramesOf(2.1f));  // three seconds held in all
  EXPECT_FALSE(ColliderOn()) << "holding longer never sprays again";
  EXPECT_TRUE(MistOn()) << "the burst's end leaves the mist to play out";
  ASSERT_NE(Mist(), nullptr);
  EXPECT_FALSE(Mist()->IsPlaying()) << "one puff per burst, long over";
  EXPECT_EQ(VoicesStarted(), 1) << "one sound for the whole hold";
  Release();
  EXPECT_FALSE(MistOn());
}

TEST_P(BurstSprays, ABurstStartedDuringAnEarlierWindowEndsWithTheEarlierPress) {
  TakeBottle(GetParam());
  Frame();
  Press(OnRug());
  // The press takes one frame itself, hence the -1: 1 + 11 frames make 0.2 s, then the release and
  // 17 more put the next press at 0.5 s.
  Frames(FramesOf(0.2f) - 1);
  Release();
  Frames(FramesOf(0.3f) - 1);
  Press(OnRug());  // 0.5 s after the first press
  EXPECT_TRUE(ColliderOn());
  EXPECT_TRUE(Burst()->Spraying);
  Frames(FramesOf(0.25f));  // 0.75 s after the first press
  EXPECT_TRUE(ColliderOn());
  Frames(FramesOf(0.1f));  // 0.85 s: the first press's end came due
  EXPECT_FALSE(ColliderOn()) << "the second burst lasted only 0.3 s";
  EXPECT_FALSE(Burst()->Spraying);
  // The second press's end is due at 0.5 + 0.8 = 1.3 s; this wait reaches 1.45 s, so no leftover
  // end can cut the third press short.
  Frames(FramesOf(0.6f));  // past the second press's own end, still held
  EXPECT_FALSE(ColliderOn());
  Release();
  Press(OnRug());
  EXPECT_TRUE(ColliderOn()) << "a fresh press after the bursts starts a new one";
  EXPECT_EQ(VoicesStarted(), 3) << "each hold sounds once";
}

TEST_P(BurstSprays, AReleaseLeavesTheColliderToTheBurstsEndUnlessTheBottleStopsIt) {
  const Bottle& b = GetParam();
  TakeBottle(b);
  Frame();
  Press(OnRug());
  Frames(FramesOf(0.3f) - 1);
  Release();
  // Among the burst rows only PetStainSpotter switches the collider off on release; the other four
  // keep it on until the window ends.
  EXPECT_EQ(ColliderOn(), !b.ReleaseStopsCollider);
  EXPECT_FALSE(Burst()->Spraying) << "the release ends the burst's own state either way";
  EXPECT_FALSE(Burst()->soundPlayed);
  Frames(FramesOf(0.45f));  // 0.75 s after the press
  EXPECT_EQ(ColliderOn(), !b.ReleaseStopsCollider);
  Frames(FramesOf(0.1f));
  EXPECT_FALSE(ColliderOn()) << "0.8 s after the press every burst is over";
}

INSTANTIATE_TEST_SUITE_P(Bottles, BurstSprays,
                         ::testing::ValuesIn(BottlesWhere([](const Bottle& b) { return b.Burst; })), BottleName);

// Every non-burst row loops its clip and stops both sound and collider on release, so the test
// expects fixed results; a new row that differs would fail here.
struct ContinuousSprays : SprayScene {};

TEST_P(ContinuousSprays, HoldingSpraysUntilTheRelease) {
  TakeBottle(GetParam());
  Frame();
  Press(OnRug());
  // 180 frames, far beyond a burst's 0.8 s, so a bottle that wrongly ended by timer would show.
  Frames(FramesOf(3));
  EXPECT_TRUE(ColliderOn()) << "works as long as the finger is held";
  EXPECT_TRUE(MistOn());
  ASSERT_NE(Mist(), nullptr);
  EXPECT_TRUE(Mist()->IsPlaying()) << "the mist keeps coming";
  EXPECT_TRUE(Sounding());
  EXPECT_EQ(VoicesStarted(), 1);
  Release();
  EXPECT_FALSE(ColliderOn());
  EXPECT_FALSE(MistOn());
  EXPECT_FALSE(Sounding());
  Press(OnRug());
  EXPECT_TRUE(ColliderOn());
  EXPECT_EQ(VoicesStarted(), 2);
}

INSTANTIATE_TEST_SUITE_P(Bottles, ContinuousSprays,
                         ::testing::ValuesIn(BottlesWhere([](const Bottle& b) { return !b.Burst; })), BottleName);
