// Tools in a small physical scene: a camera looking straight down (1 pixel = 1 cm at the
// centre), the floor, a rug, and the pointer driven through the input feed frame by frame.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScreenRay.h"
#include "game/tools/Brush.h"
#include "game/tools/Water.h"
#include "game/tools/Wiper.h"
#include "game/session/profiles/FamilyAtticCarpetScript.h"
#include "tests/game/session/ToolRoom.h"

using namespace sessiontest;

struct ToolScene : ToolRoom {
  // Registers a template that builds a tool of class T and points every entry now in the catalogue
  // at it. Call it after AddTool and before Take, or the entry keeps its former template. It makes
  // no tool itself and returns null; the tests get the object from Take or from the session's
  // current tool.
  template <typename T>
  T* MakeTool(const std::string& name) {
    World.RegisterTemplate(name, [](rw::SceneObject& o) { AddTestTool<T>(o, {0.3f, 0.2f, 0.3f}); });
    for (ToolClen& t : Catalogue) t.ToolPrefab = name;
    return nullptr;
  }
  // Needs a tool in use, so call it only after a Take.
  rw::Collider* ModelCollider() { return Session->CurrentTool->ModelCollider(); }
};

TEST_F(ToolScene, TheBrushWorksOnlyOverTheRugAndRestsWhenReleased) {
  auto* rug = MakeRug<FamilyAtticCarpetScript>(4);
  SolidRug();
  AddTool(1, TType::Brush, BaseToolType::Brush);
  MakeTool<Brush>("Tools/TestBrush");
  auto* brush = dynamic_cast<Brush*>(Take(rug, 1));
  ASSERT_NE(brush, nullptr);
  Frame();
  Press(Pixel(2, 0));  // over the floor
  // Pressing starts the brushing state anywhere, but the collider that covers zones is switched on
  // only with the rug under the pointer.
  EXPECT_FALSE(ModelCollider()->Enabled());
  EXPECT_TRUE(brush->isBrushing);
  // Ten moves with the button held take x from 2 down to 2 - 0.4 * 9 = -1.6, across the rug's
  // edge.
  for (int i = 0; i < 10; ++i) MoveTo(Pixel(2 - 0.4f * i, 0));  // onto the rug
  EXPECT_TRUE(ModelCollider()->Enabled());
  // Set by hand so that the check after the release proves the pitch is put back to 1.
  brush->SoundSource->Pitch = 1.4f;
  Release();
  EXPECT_FALSE(ModelCollider()->Enabled());
  EXPECT_FALSE(brush->isBrushing);
  EXPECT_EQ(brush->SoundSource->Pitch, 1.0f);
  EXPECT_TRUE(brush->isHovering);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(brush->ModelPosition().y, brush->hoverHeight, 0.01f) << "glides back to its resting height";
}

TEST_F(ToolScene, ZonesCountAfterTheirContactTimeAndStainZonesAfterTheStainTime) {
  // Made with no zones of its own, so the two built below are the whole measurement and the final
  // count of 2 is exact.
  auto* rug = MakeRug<FamilyAtticCarpetScript>(0);
  SolidRug();
  // Two zones under the brush's path: a plain one and one named like a stain marker.
  auto zone = [&](const std::string& name, float x) {
    rw::SceneObject* z = World.CreateObject(name, &Surface->Object());
    z->SetTag("CleaningArea");
    z->GetTransform().SetPosition({x, 0.1f, 0});
    auto* box = z->AddComponent<rw::BoxCollider>();
    box->IsTrigger = true;
    box->Size = {0.4f, 0.5f, 0.4f};
    Surface->CarpetColliders.emplace_back(z);
    return z;
  };
  rw::SceneObject* plain = zone("Zone0", -1);
  rw::SceneObject* stain = zone("Stain:Mud", -3);
  // A separate object that only shares the zone's name: the stain time is chosen by comparing
  // names, not objects.
  Surface->StainsColliders.emplace_back(World.CreateObject("Stain:Mud"));
  // The zones were made after the rug, so the session's list is filled by hand.
  Session->CarpetColliders = Surface->CarpetColliders;
  AddTool(1, TType::Brush, BaseToolType::Brush).ToolThreshold = 0.2f;
  MakeTool<Brush>("Tools/TestBrush");
  Take(rug, 1);
  auto* probe = Session->CurrentTool->Object().GetComponentInChildren<ToolCleanCarpetRatio>(true);

  Press(Pixel(-1, 0));
  for (int i = 0; i < 30; ++i) MoveTo(Pixel(-1, 0));  // half a second on the plain zone
  EXPECT_FALSE(plain->ActiveSelf()) << "covered after 0.2 s of contact";
  // Sixty frames are one second, well past the 0.5 s a stain zone asks for.
  for (int i = 0; i < 60; ++i) MoveTo(Pixel(-3, 0));
  ASSERT_EQ(probe->ThresholdOfLayers.size(), 2u);
  EXPECT_FLOAT_EQ(probe->ThresholdOfLayers[0], 0.2f);
  EXPECT_FLOAT_EQ(probe->ThresholdOfLayers[1], 0.5f) << "the stain marker's name asks for the stain time";
  EXPECT_FALSE(stain->ActiveSelf());
  EXPECT_EQ(Surface->SurfaceAreaUsed, 2);
}

TEST_F(ToolScene, TheWaterPipeDrinksFromTheTankAndStopsWhenItIsDry) {
  auto* rug = MakeRug<FamilyAtticCarpetScript>(4);
  SolidRug();
  AddTool(1, TType::WaterPipe, BaseToolType::Water);
  MakeTool<Water>("Tools/TestWater");
  Take(rug, 1);
  auto* water = dynamic_cast<Water*>(Session->CurrentTool.Get());
  ASSERT_NE(water, nullptr);
  Player->AvailableWaterCapacity = 0.5f;
  Press(Pixel(-2, 0));
  EXPECT_TRUE(ModelCollider()->Enabled());
  for (int i = 0; i < 125; ++i) MoveTo(Pixel(-2, 0));  // a little over two seconds held
  // 0.4 is gone after 125 frames, or 2.08 s. A steady drain of 0.2 a second would leave about
  // 0.083, outside the tolerance, so the expected 0.1 relies on the water going in whole steps.
  EXPECT_NEAR(Player->AvailableWaterCapacity, 0.1f, 1e-4f);
  // The next step would ask for more than the 0.1 left, so the tank must be held at 0.
  for (int i = 0; i < 60; ++i) MoveTo(Pixel(-2, 0));
  EXPECT_NEAR(Player->AvailableWaterCapacity, 0.0f, 1e-6f) << "never below empty";
  // One more second held on the empty tank is allowed for the pipe to stop.
  for (int i = 0; i < 60; ++i) MoveTo(Pixel(-2, 0));
  EXPECT_TRUE(water->stopWorking);
  EXPECT_FALSE(ModelCollider()->Enabled());
  Frame();
  EXPECT_FALSE(Popups.empty());
  EXPECT_EQ(Popups.back(), 9) << "asks for water";
  // The button is still held: a refill alone sets the pipe working again, without a new press.
  Player->AvailableWaterCapacity = 5;
  Frame();
  EXPECT_FALSE(water->stopWorking);
}

TEST_F(ToolScene, TheTutorialWaterPipeUsesNoWater) {
  auto* rug = MakeRug<FamilyAtticCarpetScript>(4);
  SolidRug();
  AddTool(1, TType::WaterPipe, BaseToolType::Water);
  MakeTool<Water>("Tools/TestWater");
  Take(rug, 1);
  Player->Tutorial = true;
  Player->AvailableWaterCapacity = 1;
  Press(Pixel(-2, 0));
  // 200 frames are over three seconds, long enough for the pipe to use water outside the tutorial.
  // The exact comparison below shows that nothing was taken.
  for (int i = 0; i < 200; ++i) MoveTo(Pixel(-2, 0));
  EXPECT_EQ(Player->AvailableWaterCapacity, 1.0f);
}

TEST_F(ToolScene, AWiperStrokeOfSixtyPixelsIsMarkedOnceAndEndsWhenTheMeasurementRestarts) {
  auto* rug = MakeRug<FamilyAtticCarpetScript>(4);
  SolidRug();
  AddTool(1, TType::Wiper, BaseToolType::Wiper);
  MakeTool<Wiper>("Tools/TestWiper");
  Take(rug, 1);
  auto* wiper = dynamic_cast<Wiper*>(Session->CurrentTool.Get());
  ASSERT_NE(wiper, nullptr);
  Press({300, 200});
  // Twelve moves of 5 px bring y from 200 to 260, which gives the swipe distance of 60.
  for (int i = 1; i <= 12; ++i) MoveTo({300, 200.0f + 5.0f * i});  // 60 px down the screen
  EXPECT_TRUE(wiper->spawned);
  EXPECT_NEAR(wiper->swipeDistance, 60, 1e-3);
  EXPECT_TRUE(wiper->isSwiping);
  // The pointer rests at the end point with the button still down for 70 frames, about 1.17 s, so
  // it is the restarted measurement that ends the stroke and not a release.
  for (int i = 0; i < 70; ++i) MoveTo({300, 260});  // the measurement restarts after a second
  EXPECT_FALSE(wiper->isSwiping) << "the stroke ended when the distance fell to 0";
  Release();
  EXPECT_FALSE(ModelCollider()->Enabled());
}
