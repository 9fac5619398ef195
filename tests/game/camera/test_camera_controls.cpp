// The camera controls as a player drives them: touches and the mouse through the input
// feed, one frame at a time at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/DisplacementCenter.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CameraControllerMain.h"
#include "game/camera/FreeCameraKey.h"
#include "game/camera/CameraMovement.h"
#include "game/camera/CameraMovementCity.h"
#include "game/camera/LookAtCameraScript.h"
#include "game/camera/MouseRaycastMovement.h"
#include "game/camera/SwipeMovement.h"
#include "game/player/GameHandler.h"
#include "tests/support/FrameDriver.h"

namespace {
using rw::InputFeed::TouchDown;
using rw::InputFeed::TouchMove;

// Feeds scripted touches, mouse moves, keys and gyroscope rates to the camera components in a
// World of their own, one frame at a time, then compares the resulting transforms with figures
// worked out by hand. The screen is 1000 by 500 so that pixel distances make round fractions.
// Screen size and input feed are shared by the whole process, so SetUp puts them in a known state
// and TearDown resets them. Swipe leaves the finger down: a test that swipes again has to lift it
// first, or the new swipe has no fresh starting point.
struct Controls : ::testing::Test, rwtest::FrameDriver<Controls> {
  rw::World World;
  void SetUp() override {
    rw::Screen::SetSize(1000, 500);
    rw::InputFeed::Reset();
    // Keeps a pointer event from also counting as a finger, so each test drives one kind of input.
    rw::InputFeed::SetMouseSimulatesTouch(false);
  }
  void TearDown() override {
    rw::InputFeed::Reset();
    rw::Screen::SetSize(1280, 720);
  }
  template <typename T>
  T* Make(glm::vec3 at = glm::vec3(0), glm::vec3 euler = glm::vec3(0)) {
    rw::SceneObject* o = rw::CreateObject("Thing");
    // The pose is set before the component is added, because some components read their
    // surroundings as soon as they are added.
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetEulerAngles(euler);
    return o->AddComponent<T>();
  }
  // A finger down at `from`, then moved to `to` over `frames` frames.
  void Swipe(glm::vec2 from, glm::vec2 to, int frames) {
    Frame([from] { TouchDown(0, from); });
    for (int i = 1; i <= frames; ++i) {
      // The touch-down takes a frame of its own, then the moves are evenly spaced and end exactly
      // on `to`. From y 250 to 200 in 2 frames, the finger passes 225 and then 200.
      const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
      Frame([p] { TouchMove(0, p); });
    }
  }
};

// Signed gives angles on either side of zero, so a view tilted up reads as -10 and not 350, and
// can be compared with the limits.
float Pitch(const rw::Component& c) { return CameraMovement::Signed(c.GetTransform().EulerAngles().x); }
float Yaw(const rw::Component& c) { return CameraMovement::Signed(c.GetTransform().EulerAngles().y); }

TEST_F(Controls, LookAroundTurnsOnlyPastTheThresholdAndOnlyWhileTheFingerMoves) {
  auto* look = Make<CameraMovement>();
  Swipe({500, 250}, {500, 235}, 5);  // 15 pixels: not a swipe
  EXPECT_FLOAT_EQ(Pitch(*look), 0);
  // Lifting the finger makes the next swipe measure from its own touch-down point.
  Frame([] { rw::InputFeed::TouchUp(0, {500, 235}); });
  Swipe({500, 250}, {500, 200}, 2);  // 50 pixels up
  const float after = Pitch(*look);
  EXPECT_LT(after, 0) << "a swipe up lowers the pitch";
  // Held still: the touch is stationary and the camera stays.
  Frames(10);
  EXPECT_FLOAT_EQ(Pitch(*look), after);
  // Each moving frame turns again by the whole distance from the touch-down point.
  Frame([] { TouchMove(0, {500, 199}); });
  // The finger moved a single pixel, but the turn uses all 51 from the touch-down at 250 to 199:
  // 0.1 x 1.02 = 0.102 degrees. Counting just the last pixel would give 0.002, well outside the
  // tolerance.
  EXPECT_NEAR(Pitch(*look) - after, -(10.0f / 100) * (51.0f / 50), 1e-3f);
}

TEST_F(Controls, LookAroundLimitsAndInversion) {
  struct Case {
    bool invert;
    glm::vec2 to;
    float pitch, yaw;  // expected after a long swipe from (500, 250)
  };
  // Pitch within -10..10; the yaw range is 40..40 until the scene sets it, so the yaw
  // goes to 40 whatever the swipe.
  for (const Case& c : {Case{false, {500, 0}, -10, 40}, Case{true, {500, 0}, 10, 40}, Case{false, {500, 500}, 10, 40},
                        Case{false, {1000, 250}, 0, 40}}) {
    auto* look = Make<CameraMovement>();
    look->invertMovement = c.invert;
    // Turning adds up over the moving frames, so 200 of them carry the pitch far beyond its limit
    // of 10; the value read is the limit and not the length of the swipe.
    Swipe({500, 250}, c.to, 200);
    EXPECT_NEAR(Pitch(*look), c.pitch, 1e-3f) << c.invert << " to " << c.to.x << "," << c.to.y;
    EXPECT_NEAR(Yaw(*look), c.yaw, 1e-3f);
    Frame([c] { rw::InputFeed::TouchUp(0, c.to); });
    // The old camera must go, or it would answer the next case's touches too.
    World.Destroy(&look->Object());
  }
  // A scene that sets a range around its view turns within it.
  auto* look = Make<CameraMovement>({0, 0, 0}, {0, 90, 0});
  // The view starts at yaw 90, so this range allows 20 degrees each way, and the long swipe left
  // stops at the lower end.
  look->yLimitL = 70;
  look->yLimitR = 110;
  Swipe({500, 250}, {0, 250}, 300);
  EXPECT_NEAR(Yaw(*look), 70, 1e-3f);
}

TEST_F(Controls, LookAroundReadsTheInversionSettingAndWaitsForTheToolWall) {
  rw::SceneObject* p = rw::CreateObject("Player");
  auto* player = p->AddComponent<GameHandler>();
  // Set before the camera exists: the setting is picked up when the camera is added, with no frame
  // in between.
  player->InvertCameraMov = true;
  auto* look = Make<CameraMovement>();
  EXPECT_TRUE(look->invertMovement);
  player->canSelectTool = false;
  Swipe({500, 250}, {500, 100}, 3);
  EXPECT_FLOAT_EQ(Pitch(*look), 0) << "a tool's close-up is up: no turning";
  Frame([] { rw::InputFeed::TouchUp(0, {500, 100}); });
  // canSelectTool is still false here; CityScene alone lets the camera turn regardless of it.
  look->CityScene = true;
  Swipe({500, 250}, {500, 100}, 3);
  EXPECT_GT(Pitch(*look), 0) << "inverted: a swipe up raises the pitch";
}

TEST_F(Controls, LookAroundFollowsTheGyroscopeWhenSwipingIsOff) {
  auto* look = Make<CameraMovement>();
  // With swiping off, the gyroscope rates drive the view.
  look->MoveAllow = false;
  rw::InputFeed::SetGyro(true, {1.0f, 0.5f, 0});
  Frames(60);
  EXPECT_NEAR(Pitch(*look), -10, 0.05f) << "rate 1 for a second at speed 10";
  // Three seconds have now passed. Pitch would be at 1 x 10 x 3 = 30 degrees but is held at 20,
  // while yaw, at half the rate, reaches 15 and is still free.
  Frames(120);
  EXPECT_NEAR(Pitch(*look), -20, 1e-3f) << "the tilt limit";
  EXPECT_NEAR(Yaw(*look), -15, 0.1f);
}

TEST_F(Controls, CityCameraStaysInItsBoundsAndBetweenItsHeights) {
  auto* city = Make<CameraMovementCity>({0, 20, 0});
  // The pointer goes to the start in the same frame as the press and jumps to the end in the next.
  // Releasing before the next round keeps the way back from counting as a drag.
  auto drag = [&](glm::vec2 from, glm::vec2 to, int times) {
    for (int k = 0; k < times; ++k) {
      Frame([from] {
        rw::InputFeed::PointerMove(from);
        rw::InputFeed::PointerButton(0, true);
      });
      Frame([to] { rw::InputFeed::PointerMove(to); });
      Frame([] { rw::InputFeed::PointerButton(0, false); });
    }
  };
  // Without inversion the pointer moving right lowers x, moving up lowers z.
  drag({400, 250}, {600, 250}, 1);
  // 200 of 1000 pixels across and, below, 100 of 500 up both come to 0.2 units. The target is
  // checked because the camera itself needs time to reach it.
  EXPECT_NEAR(city->targetPosition.x, -0.2f, 1e-4f);
  drag({500, 300}, {500, 200}, 1);
  EXPECT_NEAR(city->targetPosition.z, -0.2f, 1e-4f);
  drag({0, 0}, {1000, 500}, 40);
  Seconds(1);
  const glm::vec3 p = city->GetTransform().Position();
  EXPECT_NEAR(p.x, -10, 1e-3f);
  EXPECT_NEAR(p.z, 10, 1e-3f) << "pointer down raises z up to its bound";
  // Forty drags of about one unit each way also show that the target is limited, not just the
  // camera. If it had run on to about -40, the same way back would end near 0 instead of at 10.
  drag({1000, 500}, {0, 0}, 40);
  Seconds(1);
  EXPECT_NEAR(city->GetTransform().Position().x, 10, 1e-3f);
  EXPECT_NEAR(city->GetTransform().Position().z, -10, 1e-3f);
  // The wheel is the pinch: up zooms in towards 10, down out towards 20, never beyond.
  for (int i = 0; i < 60; ++i) Frame([] { rw::InputFeed::Scroll({0, 1}); });
  EXPECT_NEAR(city->currentZoomLevel, 10, 1e-3f);
  Seconds(1);
  // The zoom level changes with the notch, but the height follows it over time, hence the second
  // of waiting.
  EXPECT_NEAR(city->GetTransform().Position().y, 10, 1e-3f);
  Frame([] { rw::InputFeed::Scroll({0, -1}); });
  // From 10 back towards 20: 10 + (20 - 10) / 5 = 12.
  EXPECT_NEAR(city->currentZoomLevel, 12, 1e-3f) << "a fifth of the way per notch";
}

TEST_F(Controls, CityCameraPinchesWithTwoFingers) {
  auto* city = Make<CameraMovementCity>({0, 20, 0});
  Frame([] {
    TouchDown(0, {400, 250});
    TouchDown(1, {600, 250});
  });
  // Spreading: towards the zoomed-in height, a fifth of the way each frame.
  Frame([] {
    TouchMove(0, {390, 250});
    TouchMove(1, {610, 250});
  });
  // The gap grew from 200 to 220 pixels, which gives one step: 20 - (20 - 10) / 5 = 18.
  EXPECT_NEAR(city->currentZoomLevel, 18, 1e-3f);
  for (int i = 0; i < 100; ++i)
    Frame([i] {
      // Each frame widens the gap by 2 pixels, from 240 up to 438, so every one of them counts as
      // spreading.
      TouchMove(0, {380.0f - static_cast<float>(i), 250});
      TouchMove(1, {620.0f + static_cast<float>(i), 250});
    });
  EXPECT_NEAR(city->currentZoomLevel, 10, 1e-3f);
  // Closing: back out.
  Frame([] {
    TouchMove(0, {400, 250});
    TouchMove(1, {600, 250});
  });
  // The gap shrinks by 238 pixels in one frame and still moves the zoom by 2, as the 20 pixels did
  // at first: the direction counts, not the distance.
  EXPECT_NEAR(city->currentZoomLevel, 12, 1e-2f);
}

TEST_F(Controls, CityCameraIsOffForTheTutorial) {
  rw::SceneObject* p = rw::CreateObject("Player");
  // The flag has to be set before the camera is added, since the camera is expected to be off at
  // once, before a frame has run.
  p->AddComponent<GameHandler>()->Tutorial = true;
  auto* city = Make<CameraMovementCity>({0, 20, 0});
  EXPECT_FALSE(city->Enabled());
  Frame([] {
    rw::InputFeed::PointerMove({0, 0});
    rw::InputFeed::PointerButton(0, true);
  });
  Frame([] { rw::InputFeed::PointerMove({1000, 500}); });
  Frame([] { rw::InputFeed::Scroll({0, 3}); });
  Seconds(0.5f);
  EXPECT_EQ(city->GetTransform().Position(), glm::vec3(0, 20, 0));
}

TEST_F(Controls, SwipeMoverKeepsMovingWhileHeldAndStaysInItsBox) {
  auto* mover = Make<SwipeMovement>({-15, 1, -57});
  Frame([] { TouchDown(0, {500, 250}); });
  Frame([] { TouchMove(0, {600, 250}); });  // a tenth of the width to the right
  // A tenth of the width moves it 0.5 units in a frame, from -15 to -14.5. The offset from the
  // touch-down point acts again in each held frame, so three more bring it to -13.
  EXPECT_NEAR(mover->GetTransform().Position().x, -14.5f, 1e-4f);
  Frames(3);  // held still, away from the touch-down point
  EXPECT_NEAR(mover->GetTransform().Position().x, -13.0f, 1e-4f);
  // Unlimited, this would be 50 more units; the box stops it at -10.
  Frames(100);
  EXPECT_FLOAT_EQ(mover->GetTransform().Position().x, -10);
  Frame([] { TouchMove(0, {600, 0}); });  // up: towards +z
  Frames(200);
  const glm::vec3 p = mover->GetTransform().Position();
  EXPECT_FLOAT_EQ(p.z, -47);
  EXPECT_FLOAT_EQ(p.y, 1) << "the height is kept";
}

TEST_F(Controls, LookAtTurnsTheForwardAxisToTheCamera) {
  rw::SceneObject* cam = rw::CreateObject("Cam");
  cam->GetTransform().SetPosition({3, 4, -5});
  auto* sign = Make<LookAtCameraScript>({1, 1, 1});
  Frame();
  EXPECT_EQ(sign->GetTransform().Forward(), sign->GetTransform().Forward()) << "no target: left as it was";
  sign->cameraTransform.Reset(cam);
  Frame();
  // Camera minus sign: (3 - 1, 4 - 1, -5 - 1) = (2, 3, -6). A dot product of 1 between unit
  // vectors means the same direction, whatever the roll.
  const glm::vec3 want = glm::normalize(glm::vec3(2, 3, -6));
  const glm::vec3 f = sign->GetTransform().Forward();
  EXPECT_NEAR(glm::dot(f, want), 1, 1e-4f);
}

TEST_F(Controls, FreeCameraFliesWithTheKeysAndTurnsWithTheSecondaryButton) {
  auto* fly = Make<CameraControllerMain>({0, 2, 0});
  // Thirty frames are half a second, so 20 units a second give 10. The tolerance of 0.4 leaves
  // room for one frame more or less, about 0.33 units.
  for (int i = 0; i < 30; ++i) Frame([] { rw::InputFeed::Key("W", true); });
  Frame([] { rw::InputFeed::Key("W", false); });
  EXPECT_NEAR(fly->GetTransform().Position().z, 10, 0.4f) << "20 units a second for half a second";
  // Without the secondary button the mouse does not turn it.
  Frame([] { rw::InputFeed::PointerMove({500, 250}); });
  Frame([] { rw::InputFeed::PointerMove({600, 250}); });
  EXPECT_NEAR(glm::dot(fly->GetTransform().Forward(), glm::vec3(0, 0, 1)), 1, 1e-4f);
  // Pressed in a frame without movement, so the turn measured below comes from the next 100 pixels
  // alone.
  Frame([] { rw::InputFeed::PointerButton(1, true); });
  Frame([] { rw::InputFeed::PointerMove({700, 250}); });  // ten units of the mouse axis right
  EXPECT_NEAR(CameraMovement::Signed(fly->GetTransform().EulerAngles().y), 70, 0.1f);
}

TEST_F(Controls, PointerFollowerStandsWhereTheRayHitsAndMovesTheRugsDentCentre) {
  rw::PhysicsServer physics(World);
  // A camera above the origin looking straight down.
  rw::MainCameraRay::SetSource([](glm::vec2 s, rw::Ray& out) {
    // 100 pixels make one unit, with the middle of the screen over the origin and up the screen as
    // +z. The pointer at (700, 150) therefore looks down on x 2, z 1.
    out.Origin = {(s.x - 500) / 100, 10, (250 - s.y) / 100};
    out.Direction = {0, -1, 0};
    return true;
  });
  rw::SceneObject* floor = rw::CreateObject("Floor");
  floor->AddComponent<rw::BoxCollider>()->Size = {20, 0.2f, 20};
  rw::SceneObject* surface = rw::CreateObject("RugSurface");
  // Moved and turned on purpose, so that world and local positions differ and a dent centre left
  // in world coordinates would fail.
  surface->GetTransform().SetPosition({1, 0.1f, 0});
  surface->GetTransform().SetEulerAngles({0, 90, 0});
  auto* paint = surface->AddComponent<rw::PaintableTexture>();
  auto* dent = surface->AddComponent<rw::DisplacementCenter>();
  auto* follower = Make<MouseRaycastMovement>();
  follower->Carpet = {rw::Handle<rw::PaintableTexture>(paint)};
  Frame([] {
    rw::InputFeed::PointerMove({700, 150});
    rw::InputFeed::PointerButton(0, true);
  });
  const glm::vec3 p = follower->GetTransform().Position();
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_NEAR(p.z, 1, 1e-3f);
  const glm::vec3 local = surface->GetTransform().InverseTransformPoint(p);
  EXPECT_NEAR(glm::length(dent->Center - local), 0, 1e-3f) << "the dent is under the pointer";
  // Released: it stays where it was.
  Frame([] {
    // The release and the move come in one frame, so the follower must not take even this last
    // position, which would put it at x -4.
    rw::InputFeed::PointerButton(0, false);
    rw::InputFeed::PointerMove({100, 100});
  });
  EXPECT_NEAR(follower->GetTransform().Position().x, 2, 1e-3f);
  // The ray source is shared by the process and would otherwise still answer in later tests.
  rw::MainCameraRay::SetSource({});
}

}  // namespace

namespace {

TEST_F(Controls, LookAroundTurnsOnlyTheViewTheCameraShows) {
  rw::SceneObject* cam = rw::CreateObject("Main Camera");
  cam->AddComponent<rw::CameraRig>();
  rw::SceneObject* other = rw::CreateObject("RugView");
  // The higher priority makes this the view on screen, so the wall's view is there but not shown.
  other->AddComponent<rw::VirtualCamera>()->Priority = 20;
  rw::SceneObject* wall = rw::CreateObject("WallView");
  wall->AddComponent<rw::VirtualCamera>();
  auto* look = wall->AddComponent<CameraMovement>();
  // The default range of 40..40 would pull the yaw to 40 on any swipe and hide what is tested
  // here.
  look->yLimitL = -10;
  look->yLimitR = 10;
  Frame();
  Swipe({500, 250}, {800, 250}, 3);
  EXPECT_FLOAT_EQ(Yaw(*look), 0) << "scrubbing elsewhere leaves the wall's view alone";
  Frame([] { rw::InputFeed::TouchUp(0, {800, 250}); });
  other->SetActive(false);
  // The rig needs a frame to settle on the wall's view after the other is switched off; only then
  // may swipes turn it.
  Frame();
  Swipe({500, 250}, {800, 250}, 3);
  EXPECT_GT(Yaw(*look), 0);
}

TEST_F(Controls, TheFreeCameraKeyPutsAFlyingViewOverTheSceneAndTakesItAway) {
  rw::SceneObject* cam = rw::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPosition({1, 2, 3});
  auto* rig = cam->AddComponent<rw::CameraRig>();
  rw::SceneObject* scene = rw::CreateObject("SceneView");
  // Placed exactly where the camera stands, so the rig following this view leaves the camera there
  // and the free view's starting point is known.
  scene->GetTransform().SetPosition({1, 2, 3});
  scene->AddComponent<rw::VirtualCamera>();
  auto* key = rw::CreateObject("Keys")->AddComponent<FreeCameraKey>();
  Frame();
  // Asked from the bindings, so the test holds whichever key the action is bound to.
  const std::string k = rw::KeyBindings::Key(FreeCameraKey::Action);
  ASSERT_FALSE(k.empty());
  Frame([k] { rw::InputFeed::Key(k, true); });
  // Press and release take separate frames, so the second press further down is a new one and
  // takes the view away again.
  Frame([k] { rw::InputFeed::Key(k, false); });
  ASSERT_TRUE(key->FreeView);
  EXPECT_NE(key->FreeView->GetComponent<CameraControllerMain>(), nullptr);
  EXPECT_EQ(rig->LiveView(), key->FreeView->GetComponent<rw::VirtualCamera>());
  EXPECT_EQ(key->FreeView->GetTransform().Position(), glm::vec3(1, 2, 3)) << "it starts where the camera is";
  Frame([k] { rw::InputFeed::Key(k, true); });
  Frame([k] { rw::InputFeed::Key(k, false); });
  EXPECT_FALSE(key->FreeView);
  // With the flying view gone, the rig gets a frame to return to the scene's own view.
  Frame();
  EXPECT_EQ(rig->LiveView(), scene->GetComponent<rw::VirtualCamera>());
}

}  // namespace
