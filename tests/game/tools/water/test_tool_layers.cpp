// What the water and suction tools may clean: the late-session rule of the water tools
// (the floor layers "Default" and "Client" join over the rug once 75 % of the required
// kinds are recorded for the pipe, 60 % for the jet), the floor rule, and which tools keep
// the rug's rule and which replace it in their first frame.
#include "game/tools/CRBR2Clean2.h"
#include "game/tools/HandVasumeScript.h"
#include "game/tools/Machine.h"
#include "game/tools/PowerJetTool.h"
#include "game/tools/Vacume.h"
#include "game/tools/Water.h"
#include "tests/game/tools/water/WaterToolScene.h"

using namespace watertest;

namespace {
struct LateCase {
  bool Jet;
  int Required;
  int Recorded;
  bool FloorLayers;
};
std::ostream& operator<<(std::ostream& os, const LateCase& c) {
  return os << (c.Jet ? "jet " : "pipe ") << c.Recorded << " of " << c.Required;
}
struct LateSession : WaterToolScene, ::testing::WithParamInterface<LateCase> {};

const LateCase LateCases[] = {
    {false, 4, 3, true}, {false, 4, 2, false}, {false, 5, 3, false}, {false, 5, 4, true}, {true, 5, 3, true},
    {true, 5, 2, false}, {true, 4, 2, false},  {true, 4, 3, true},   {false, 0, 0, true},  // nothing required: the job
                                                                                           // is as late as it gets
};
}  // namespace

TEST_P(LateSession, TheWaterOverTheRugAlsoRinsesTheFloorLayersLateInTheJob) {
  const LateCase& c = GetParam();
  ATool* tool = c.Jet ? static_cast<ATool*>(TakeNew<PowerJetTool>(1, TType::JetSpray, BaseToolType::Water))
                      : static_cast<ATool*>(TakeNew<Water>(1, TType::WaterPipe, BaseToolType::Water));
  ASSERT_NE(tool, nullptr);
  Rug->ALLToolRequiredToCleanCarpet.assign(static_cast<size_t>(c.Required), TType::Brush);
  Surface->TotalToolUsedInSession.assign(static_cast<size_t>(c.Recorded), TType::Brush);
  EXPECT_FALSE(MaskHas("Default"));
  Press(OverRug());
  MoveTo(OverRug());
  EXPECT_EQ(MaskHas("Default"), c.FloorLayers);
  EXPECT_EQ(MaskHas("Client"), c.FloorLayers);
  EXPECT_TRUE(MaskHas("DefaultLayer")) << "the rug's own layers stay";
  // Over the floor the floor layers are always in; back over the rug the rule decides.
  for (int i = 0; i < 5; ++i) MoveTo(OverFloor());
  EXPECT_TRUE(MaskHas("Default") && MaskHas("Client"));
  for (int i = 0; i < 5; ++i) MoveTo(OverRug());
  EXPECT_EQ(MaskHas("Default"), c.FloorLayers);
}

INSTANTIATE_TEST_SUITE_P(Table, LateSession, ::testing::ValuesIn(LateCases));

namespace {
struct FirstFrameCase {
  const char* Name;
  ATool* (*Take)(WaterToolScene&);
  bool ReplacesRule;
};
std::ostream& operator<<(std::ostream& os, const FirstFrameCase& c) { return os << c.Name; }
struct FirstFrame : WaterToolScene, ::testing::WithParamInterface<FirstFrameCase> {};

template <typename T>
ATool* Spawn(WaterToolScene& s, TType kind, BaseToolType family) {
  s.AddTool(1, kind, family);
  s.MakeTool<T>("Tools/Test1");
  return s.Take(s.Rug, 1);  // no frame yet
}

const FirstFrameCase FirstFrameCases[] = {
    {"Vacuum", [](WaterToolScene& s) { return Spawn<Vacume>(s, TType::Vacuum, BaseToolType::Scrub); }, true},
    {"WaterPipe", [](WaterToolScene& s) { return Spawn<Water>(s, TType::WaterPipe, BaseToolType::Water); }, false},
    {"JetSpray", [](WaterToolScene& s) { return Spawn<PowerJetTool>(s, TType::JetSpray, BaseToolType::Water); }, false},
    {"RotaryMachine", [](WaterToolScene& s) { return Spawn<Machine>(s, TType::RotatoryMachine, BaseToolType::Scrub); },
     false},
    {"TwinRotary", [](WaterToolScene& s) { return Spawn<CRBR2Clean2>(s, TType::CRBR2Clean2, BaseToolType::Scrub); },
     false},
    {"HandVacuum", [](WaterToolScene& s) { return Spawn<HandVasumeScript>(s, TType::HandVacuum, BaseToolType::Scrub); },
     false},
};
}  // namespace

TEST_P(FirstFrame, OnlyTheVacuumReplacesTheRugsRuleWithTheStageLayers) {
  // The current cleaning stage holds the stain layer only.
  const rw::LayerMask stage = rw::Layers::Bit(rw::Layers::FromName("StainsLayers"));
  Surface->DirtLayer = {stage};
  ATool* tool = GetParam().Take(*this);
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(MaskHas("DefaultLayer")) << "the rug's rule ran right after creation";
  const rw::LayerMask before = tool->DecalMask();
  Frame();
  if (GetParam().ReplacesRule) {
    EXPECT_EQ(tool->DecalMask(), stage);
  } else {
    EXPECT_EQ(tool->DecalMask(), before);
    EXPECT_TRUE(MaskHas("DefaultLayer"));
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, FirstFrame, ::testing::ValuesIn(FirstFrameCases),
                         [](const auto& p) { return std::string(p.param.Name); });

TEST_F(WaterToolScene, ThePipeAndTheJetStartFromTheStageLayersAndTheRuleAddsToThem) {
  const rw::LayerMask stage = rw::Layers::Bit(rw::Layers::FromName("StainsLayers"));
  Surface->DirtLayer = {stage};
  auto* pipe = TakeNew<Water>(1, TType::WaterPipe, BaseToolType::Water);
  ASSERT_NE(pipe, nullptr);
  EXPECT_TRUE(MaskHas("StainsLayers"));
  EXPECT_TRUE(MaskHas("DefaultLayer"));
  EXPECT_TRUE(MaskHas("DustRemoval")) << "water rinses the dust layer on this rug";
}
