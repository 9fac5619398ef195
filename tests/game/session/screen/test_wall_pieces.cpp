// The tool wall's pieces one at a time, without the session screen: a peg's look (the
// tool's model or a stand-in, fitted to the peg) and the paid hint rows.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/session/CarpetHandler.h"
#include "game/session/screen/HintRows.h"
#include "game/session/screen/WallToolLook.h"
#include "tests/support/FrameDriver.h"

namespace {

// A test gets a fresh World of its own, and FrameDriver, handed the fixture type itself, adds the
// Seconds calls that run it.
struct Unit : ::testing::Test, rwtest::FrameDriver<Unit, false> {
  rw::World World;
};

// ---- WallToolLook ------------------------------------------------------------------

struct PegLook : Unit {
  // Already upright, with its height along y, unlike the brush below, which has to be turned
  // before it can hang.
  rw::MeshPtr Standin = rw::MeshBuilder().Cube({0.30f, 0.40f, 0.05f}).Build("Standin");
  // A brush lying on the floor: wide, flat, long along z.
  rw::MeshPtr Brush = rw::MeshBuilder().Cube({0.2f, 0.1f, 1.3f}).Build("Brush");
  rw::MeshPtr Registered;  // what the catalogue has for "Tools/Brush" so far
  WallToolLook* Look = nullptr;
  rw::SceneObject* Model = nullptr;

  // The fields are filled inside the creation callback because the look is settled by the time
  // Hang returns: tests read Placeholder and Shown straight away. A second call hangs another peg
  // and points Look and Model at that one.
  WallToolLook* Hang(const std::string& prefab) {
    World.CreateObject("WallTool", nullptr, [&](rw::SceneObject& o) {
      Model = World.CreateObject("Model", &o);
      Model->AddComponent<rw::MeshRenderer>(Standin, nullptr);
      Model->AddComponent<rw::BoxCollider>();
      Look = o.AddComponent<WallToolLook>();
      Look->Prefab = prefab;
      Look->Model.Reset(Model);
      Look->PlaceholderMesh = Standin;
      // Reads Registered afresh on each call, so a test can set it later and the peg finds the
      // model on its next look.
      Look->FindModel = [this](const std::string& p) { return p == "Tools/Brush" ? Registered : nullptr; };
    });
    return Look;
  }
  rw::MeshPtr Shown() const { return Model->GetComponent<rw::MeshRenderer>()->SharedMesh; }
};

TEST_F(PegLook, AKindWithoutAModelHangsTheStandInUprightAndKeepsLooking) {
  Hang("Tools/Brush");
  EXPECT_TRUE(Look->Placeholder);
  EXPECT_EQ(Shown(), Standin);
  Seconds(1.5f);
  EXPECT_EQ(Shown(), Standin);

  Registered = Brush;  // a template registered later
  // The peg repeats its search by itself, and a little over a second must be enough for one more
  // try to come round.
  Seconds(1.1f);
  EXPECT_EQ(Shown(), Brush) << "the peg found the model without being told";
  EXPECT_FALSE(Look->Placeholder);
  EXPECT_FALSE(Look->IsInvoking("Look")) << "found: it stops looking";
}

TEST_F(PegLook, AModelLyingOnTheFloorHangsHandleUpAndFitsThePeg) {
  // Registered before hanging, so the first look already finds it. The scale is 0.52 / 1.3 = 0.4,
  // which brings the 1.3 m brush down to the height of the peg.
  Registered = Brush;
  Hang("Tools/Brush");
  const rw::Transform& t = Model->GetTransform();
  // Height on the wall is the model's length (1.3 m): the peg's 0.52 m decides the scale.
  EXPECT_NEAR(t.LocalScale.x, WallToolLook::PegSize.y / 1.3f, 1e-4f);
  const glm::vec3 up = t.LocalRotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(up.y, 1, 1e-4f) << "the handle (model z) points up";
  const auto* box = Model->GetComponent<rw::BoxCollider>();
  // The box keeps the unscaled length of 1.3, not 0.52, because it lives in the model's own space
  // and the transform's 0.4 applies on top of it.
  EXPECT_NEAR(box->Size.z, 1.3f, 1e-4f);
}

TEST_F(PegLook, SmallModelsGrowOnlyALittle) {
  // Filling the peg's height would take a scale of 0.52 / 0.05 = 10.4, so MaxGrow is what decides
  // here.
  Registered = rw::MeshBuilder().Cube({0.05f, 0.05f, 0.05f}).Build("Pebble");
  Hang("Tools/Brush");
  EXPECT_FLOAT_EQ(Model->GetTransform().LocalScale.x, WallToolLook::MaxGrow);
}

TEST_F(PegLook, NoKindOrNoCatalogueKeepsTheStandIn) {
  Hang("");
  EXPECT_TRUE(Look->Placeholder);
  EXPECT_EQ(Shown(), Standin);
  Hang("Tools/Brush");
  Look->FindModel = nullptr;
  Registered = Brush;
  Look->Refresh();
  EXPECT_EQ(Shown(), Standin);
}

// ---- HintRows ----------------------------------------------------------------------

struct PaidHintRows : Unit {
  HintRows* Rows = nullptr;
  rw::SceneObject* Panel = nullptr;
  void SetUp() override {
    Panel = World.CreateObject("HintsPanel");
    // Kept inactive while the rows are added: the rows are filled when the panel opens, and by
    // then they must all be in place.
    Panel->SetActive(false);
    Rows = Panel->AddComponent<HintRows>();
    for (int i = 0; i < 3; ++i) {
      rw::SceneObject* row = World.CreateObject("Hint" + std::to_string(i), Panel);
      // Child order matters, as the hint text is looked up as child 1, after the number.
      World.CreateObject("Number", row);
      World.CreateObject("Text", row)->AddComponent<rw::Text>();
      Rows->Rows.emplace_back(row);
    }
  }
  // The instance is shared by all tests, so a rug left in it would break the test that expects
  // none.
  void TearDown() override { CarpetHandler::instance.Reset(nullptr); }
  std::string Shown(int i) const {
    return Rows->Rows[static_cast<size_t>(i)]->GetTransform().Child(1)->Object().GetComponent<rw::Text>()->text;
  }
};

TEST_F(PaidHintRows, OpeningThePanelShowsARowPerHintOfTheRug) {
  auto* rug = World.CreateObject("Rug")->AddComponent<CarpetHandler>();
  // Set before the panel opens, since the hints are read at that moment. Two hints for three rows
  // leave the last one to hide.
  rug->ThisCarpetHints = {"Soap before the brush", "The vacuum takes the hair"};
  Panel->SetActive(true);
  EXPECT_EQ(Shown(0), "Soap before the brush");
  EXPECT_EQ(Shown(1), "The vacuum takes the hair");
  EXPECT_TRUE(Rows->Rows[1]->ActiveSelf());
  EXPECT_FALSE(Rows->Rows[2]->ActiveSelf()) << "the rug has two hints";
}

TEST_F(PaidHintRows, WithoutARugEveryRowHides) {
  Panel->SetActive(true);
  for (const auto& row : Rows->Rows) EXPECT_FALSE(row->ActiveSelf());
}

}  // namespace
