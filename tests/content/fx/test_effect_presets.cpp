// The game's particle looks behave as their names promise.
#include <gtest/gtest.h>

#include <functional>

#include "content/fx/EffectPresets.h"
#include "tests/engine/fx/FxFixture.h"

using namespace rwtest;
namespace fx = content::effects;

namespace {
// One row of the table below. Apply writes a preset's settings onto a system; OneShot picks which
// ending the test expects, and Collides is compared with the Collision flag that Apply leaves
// behind.
struct PresetCase {
  const char* Name;
  std::function<void(rw::ParticleSystem&)> Apply;
  bool OneShot;
  bool Collides;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the struct's raw bytes.
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.Name; }
}  // namespace

class EffectPresets : public ::testing::TestWithParam<PresetCase>, public FxWorld {};

TEST_P(EffectPresets, EmitVisibleParticlesAndEndWhenTheyShould) {
  const PresetCase& c = GetParam();
  rw::ParticleSystem* ps = Quiet(c.Name);
  c.Apply(*ps);
  ps->Stop(true);
  ps->Play();
  Frames(12);
  // Stops here on an empty system, since the loop below would otherwise pass without checking
  // anything.
  ASSERT_GT(ps->ParticleCount(), 0);
  for (int i = 0; i < ps->ParticleCount(); ++i) {
    const glm::vec4 col = ps->Colors()[i];
    for (int k = 0; k < 4; ++k) {
      EXPECT_GE(col[k], 0.0f);
      EXPECT_LE(col[k], 1.0f);
    }
    EXPECT_GT(ps->Sizes()[i], 0.0f);
  }
  EXPECT_EQ(ps->Collision, c.Collides);
  // This makes 192 frames since Play: by then a one-shot must have no particle left, while a
  // steady effect must still emit within MaxParticles.
  Frames(180);
  if (c.OneShot) {
    EXPECT_FALSE(ps->IsPlaying()) << "a one-shot effect ends by itself";
    EXPECT_EQ(ps->ParticleCount(), 0);
  } else {
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_LE(ps->ParticleCount(), ps->MaxParticles);
  }
}

// SprayMist and DustHanging take arguments besides the system, so lambdas bind them to fit the
// one-argument Apply.
INSTANTIATE_TEST_SUITE_P(
    All, EffectPresets,
    ::testing::Values(PresetCase{"WaterStream", fx::WaterStream, false, true},
                      PresetCase{"WaterSplash", fx::WaterSplash, true, false},
                      PresetCase{"SprayMist",
                                 [](rw::ParticleSystem& p) {
                                   fx::SprayMist(p, {0.5f, 0.7f, 1, 1});
                                 },
                                 false, true},
                      PresetCase{"DustPuff", fx::DustPuff, true, false},
                      PresetCase{"DustHanging", [](rw::ParticleSystem& p) { fx::DustHanging(p, 2, 3); }, false, false},
                      PresetCase{"LandingDust", fx::LandingDust, true, false},
                      PresetCase{"FoamBubbles", fx::FoamBubbles, false, false},
                      PresetCase{"Sparkle", fx::Sparkle, true, false}));

TEST(EffectPresetLooks, SparkleIsGoldAndShrinks) {
  FxWorld w;
  rw::ParticleSystem* ps = w.Quiet();
  fx::Sparkle(*ps);
  ps->Stop(true);
  ps->Play();
  w.Frames(1);
  ASSERT_EQ(ps->ParticleCount(), 24);
  float startSize = ps->Sizes()[0];
  EXPECT_GT(ps->Colors()[0].r, ps->Colors()[0].b + 0.5f);
  w.Frames(20);
  // Guards the read of slot 0, which is only valid while a particle is left 21 frames after Play.
  ASSERT_GT(ps->ParticleCount(), 0);
  EXPECT_LT(ps->Sizes()[0], startSize);
}
