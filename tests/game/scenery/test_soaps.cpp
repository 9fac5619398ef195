// The soaps: their first frame replaces the layers the rug profile gave them with the rug
// surface's current effect layers; they sit straight under the finger (no smoothing, no
// guard), work from press to release and keep their template's volume.
#include "content/cleaning/tools/ToolParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PrefStore.h"
#include "game/session/profiles/MountainCabin.h"
#include "game/tools/Detergent.h"
#include "game/tools/LiquidBlueSoap.h"
#include "tests/game/scenery/SceneryFixture.h"

using namespace scenerytest;

namespace {
struct SoapCase {
  const char* Name;
  const char* Prefab;
  TType Kind;
  bool MovesToolObject;
};
const SoapCase SoapCases[] = {
    {"WhiteSoap", "Tools/Detergent", TType::WhiteSoap, true},
    {"BlueSoap", "Tools/LiquidBlueSoap", TType::BlueSoap, false},
};
}  // namespace

struct Soaps : SceneryScene, ::testing::WithParamInterface<SoapCase> {
  MountainCabin* Rug = nullptr;
  SoapTool* Soap = nullptr;

  void SetUp() override {
    SceneryScene::SetUp();
    content::tools::RegisterSoapTemplates(World);
    Rug = MakeRug<MountainCabin>(4);
    SolidRug();
    // The current cleaning stage works on the stains only; the profile adds DefaultLayer.
    Surface->DirtLayer = {rw::Layers::Mask({"StainsLayers"})};
    ToolClen& t = AddTool(1, GetParam().Kind, BaseToolType::Soap);
    t.ToolPrefab = GetParam().Prefab;
  }
  void TearDown() override {
    rw::Prefs::DeleteKey("ToolsVolume");
    SceneryScene::TearDown();
  }
  SoapTool* TakeSoap() {
    Soap = dynamic_cast<SoapTool*>(Take(Rug, 1));
    return Soap;
  }
  bool Working() const {
    return Soap->ModelCollider()->Enabled() && Soap->Particles->ActiveSelf() && Soap->SoundSource->IsPlaying();
  }
};

TEST_P(Soaps, TheFirstFrameReplacesTheProfilesLayersWithTheStagesLayers) {
  ASSERT_NE(TakeSoap(), nullptr) << GetParam().Prefab << " carries a soap behaviour";
  EXPECT_EQ(Layers(), std::vector<std::string>{"DefaultLayer"}) << "the profile's rule, before the first frame";
  Frame();
  EXPECT_EQ(Layers(), std::vector<std::string>{"StainsLayers"});
  // Over the floor the mask stays: the soaps apply no surface rule.
  Press(Pixel(2, 0));
  for (int i = 0; i < 5; ++i) MoveTo(Pixel(2 - 1.0f * i, 0));
  Release();
  EXPECT_EQ(Layers(), std::vector<std::string>{"StainsLayers"});
}

TEST_P(Soaps, SitStraightUnderTheFingerAndWorkFromPressToRelease) {
  ASSERT_NE(TakeSoap(), nullptr);
  Frame();
  const glm::vec3 objectBefore = Soap->GetTransform().Position();
  EXPECT_FALSE(Soap->ModelCollider()->Enabled());
  Press(Pixel(-1, 1));
  EXPECT_TRUE(Working());
  const glm::vec3 under = glm::vec3(-1, 0.02f, 1) + Soap->ModelHeight;
  EXPECT_NEAR(glm::distance(Soap->ModelPosition(), under), 0, 1e-3f) << "no smoothing: there in the press frame";
  MoveTo(Pixel(-3, -2));
  const glm::vec3 next = glm::vec3(-3, 0.02f, -2) + Soap->ModelHeight;
  EXPECT_NEAR(glm::distance(Soap->ModelPosition(), next), 0, 1e-3f);
  if (GetParam().MovesToolObject)
    EXPECT_NEAR(glm::distance(Soap->GetTransform().Position(), next), 0, 1e-3f) << "the bar moves as a whole";
  else
    EXPECT_EQ(Soap->GetTransform().Position(), objectBefore) << "only the puddle moves";
  Release();
  EXPECT_FALSE(Soap->ModelCollider()->Enabled());
  EXPECT_FALSE(Soap->Particles->ActiveSelf());
  EXPECT_FALSE(Soap->SoundSource->IsPlaying());
  Frames(30);
  EXPECT_NEAR(glm::distance(Soap->ModelPosition(), next), 0, 1e-3f) << "no resting glide: it stays where it was left";
}

TEST_P(Soaps, KeepTheTemplatesVolumeAndStopWhenPutAwayWhileHeld) {
  rw::Prefs::SetFloat("ToolsVolume", 0.25f);
  ASSERT_NE(TakeSoap(), nullptr);
  Frame();
  EXPECT_FLOAT_EQ(Soap->SoundSource->Volume, 0.8f) << "the stored tools volume is not applied at creation";
  Press(Pixel(-1, 0));
  ASSERT_TRUE(Working());
  // Put away mid-press (the session deactivates, then destroys it): everything stops.
  Soap->Object().SetActive(false);
  EXPECT_FALSE(Soap->ModelCollider()->Enabled());
  EXPECT_FALSE(Soap->Particles->ActiveSelf());
  EXPECT_FALSE(Soap->SoundSource->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(BothSoaps, Soaps, ::testing::ValuesIn(SoapCases),
                         [](const auto& p) { return std::string(p.param.Name); });
