// The tools volume setting: every water and suction tool takes the stored "ToolsVolume"
// when it starts, except the shop vacuum, which keeps its template's volume until the
// setting changes.
#include "engine/prefs/PrefStore.h"
#include "game/tools/CRBR2Clean2.h"
#include "game/tools/HandVasumeScript.h"
#include "game/tools/Machine.h"
#include "game/tools/PowerJetTool.h"
#include "game/tools/Vacume.h"
#include "game/tools/Water.h"
#include "tests/game/tools/water/WaterToolScene.h"

using namespace watertest;

namespace {
// Reads each tool's source volume twice: after its first frame, and again after the stored value
// has changed and SetSoundValue has been called. The fixture puts its own PrefStore behind
// rw::Prefs before any tool is made, so the 0.3 is already there when the behaviour starts. Each
// row of the table gives the volume expected at the first reading.
struct VolumeCase {
  const char* Name;
  ATool* (*Take)(WaterToolScene&);
  float Volume;
};
std::ostream& operator<<(std::ostream& os, const VolumeCase& c) { return os << c.Name; }

template <typename T>
ATool* TakeAs(WaterToolScene& s, TType kind, BaseToolType family) {
  return s.TakeNew<T>(1, kind, family);
}

// The last row expects 1.0 instead of 0.3, which shows that the shop vacuum has not read the store
// by the end of its first frame.
const VolumeCase VolumeCases[] = {
    {"WaterPipe", [](WaterToolScene& s) { return TakeAs<Water>(s, TType::WaterPipe, BaseToolType::Water); }, 0.3f},
    {"JetSpray", [](WaterToolScene& s) { return TakeAs<PowerJetTool>(s, TType::JetSpray, BaseToolType::Water); }, 0.3f},
    {"RotaryMachine", [](WaterToolScene& s) { return TakeAs<Machine>(s, TType::RotatoryMachine, BaseToolType::Scrub); },
     0.3f},
    {"TwinRotary", [](WaterToolScene& s) { return TakeAs<CRBR2Clean2>(s, TType::CRBR2Clean2, BaseToolType::Scrub); },
     0.3f},
    {"HandVacuum",
     [](WaterToolScene& s) { return TakeAs<HandVasumeScript>(s, TType::HandVacuum, BaseToolType::Scrub); }, 0.3f},
    {"Vacuum", [](WaterToolScene& s) { return TakeAs<Vacume>(s, TType::Vacuum, BaseToolType::Scrub); }, 1.0f},
};

struct ToolVolume : WaterToolScene, ::testing::WithParamInterface<VolumeCase> {
  rw::PrefStore Store;
  void SetUp() override {
    WaterToolScene::SetUp();
    rw::Prefs::SetStore(&Store);
    Store.SetFloat("ToolsVolume", 0.3f);
  }
  void TearDown() override {
    // rw::Prefs holds a pointer to the Store member, so it is cleared before the fixture and its
    // Store are destroyed.
    rw::Prefs::SetStore(nullptr);
    WaterToolScene::TearDown();
  }
};
}  // namespace

TEST_P(ToolVolume, TakesTheStoredToolsVolumeWhenItStarts) {
  ATool* tool = GetParam().Take(*this);
  ASSERT_NE(tool, nullptr);
  EXPECT_FLOAT_EQ(Source()->Volume, GetParam().Volume);
  // The settings panel's slider calls SetSoundValue on the current tool.
  Store.SetFloat("ToolsVolume", 0.6f);
  tool->SetSoundValue();
  // 0.6 differs from both starting volumes, 0.3 and 1.0, so every row passes only if the call read
  // the store again.
  EXPECT_FLOAT_EQ(Source()->Volume, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolVolume, ::testing::ValuesIn(VolumeCases),
                         [](const auto& p) { return std::string(p.param.Name); });
