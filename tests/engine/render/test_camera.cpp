// Cameras: screen rays and projections; the camera rig's choice of view and its blends.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"

using namespace rw;

namespace {
// Cameras and views are placed in a World that is ticked by hand, then the camera position and the
// rig's LiveView are read back. Frames has to run between a change to the views and the check,
// because the rig acts on it during a tick. The World is new for each test, but screen size and
// time scale are static, so SetUp sets the size again and a test that alters the time scale
// restores it.
struct CameraTest : ::testing::Test {
  World W;
  static constexpr float Dt = 1.0f / 60.0f;
  void SetUp() override { Screen::SetSize(1280, 720); }
  // Whole ticks make blend progress countable: with a blend time of 1 s, 15 frames are a quarter
  // and 30 are half.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) W.Tick(Dt);
  }
  // The position is set before LookAt, since the direction is taken from where the object stands
  // at that moment.
  Camera* MakeCamera(glm::vec3 at, glm::vec3 look) {
    SceneObject* o = W.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->GetTransform().SetPosition(at);
    o->GetTransform().LookAt(look);
    return o->AddComponent<Camera>();
  }
  // Among views of equal priority the one activated last wins, so the order of the View calls is
  // part of each test.
  VirtualCamera* View(const char* name, glm::vec3 at, bool active = true, int priority = 10) {
    SceneObject* o = W.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* v = o->AddComponent<VirtualCamera>();
    v->Priority = priority;
    o->SetActive(active);
    return v;
  }
};
}  // namespace

TEST_F(CameraTest, ScreenCentreRayRunsAlongTheCameraForward) {
  Camera* c = MakeCamera({1, 2, -5}, {1, 2, 0});
  Ray r = c->ScreenPointToRay({640, 360});
  // The camera stands at z = -5 and looks at z = 0, so forward is +z. The origin's z is left
  // unchecked, as the ray may start anywhere along the view axis.
  EXPECT_NEAR(r.Direction.z, 1, 1e-4);
  EXPECT_NEAR(r.Origin.x, 1, 1e-3);
  EXPECT_NEAR(r.Origin.y, 2, 1e-3);
  // The top-left corner leans left and up at half the field of view vertically.
  Ray tl = c->ScreenPointToRay({0, 0});
  EXPECT_LT(tl.Direction.x, 0);
  EXPECT_GT(tl.Direction.y, 0);
  // Leaving x out of the angle measures the vertical tilt alone; the full angle to the corner is
  // larger because the picture is also wide.
  EXPECT_NEAR(std::atan2(tl.Direction.y, tl.Direction.z), glm::radians(30.0f), 1e-3);
}

TEST_F(CameraTest, WorldToScreenInvertsTheRay) {
  Camera* c = MakeCamera({0, 3, -6}, {0, 0, 0});
  for (glm::vec2 p : {glm::vec2(100, 50), glm::vec2(640, 360), glm::vec2(1200, 700)}) {
    Ray r = c->ScreenPointToRay(p);
    // Every point on a ray projects to the same pixel, so the distance of 7 only has to lie in
    // front of the camera.
    glm::vec3 s = c->WorldToScreenPoint(r.GetPoint(7));
    EXPECT_NEAR(s.x, p.x, 0.05);
    EXPECT_NEAR(s.y, p.y, 0.05);
    EXPECT_GT(s.z, 0);
  }
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
  // The untagged camera comes first, so taking the first one found would fail here.
  W.CreateObject("Other")->AddComponent<Camera>();
  Camera* main = MakeCamera({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Camera::Main(), main);
  main->Object().SetActive(false);
  EXPECT_NE(Camera::Main(), nullptr);
  EXPECT_NE(Camera::Main(), main);
}

TEST_F(CameraTest, RigTakesTheFirstViewAtOnceAndBlendsToALaterOneWithEaseInOut) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  auto* rig = cam->Object().AddComponent<CameraRig>();
  rig->DefaultBlendTime = 1.0f;
  View("Start", {0, 0, 0});
  // Start needs a frame of its own to become live; otherwise Wall would be the first view the rig
  // sees and would be taken without a blend.
  Frames(1);
  EXPECT_EQ(cam->GetTransform().Position(), glm::vec3(0, 0, 0));
  VirtualCamera* wall = View("Wall", {10, 0, 0});
  Frames(15);  // a quarter of the blend: ease-in is behind the straight line
  EXPECT_TRUE(rig->IsBlending());
  float quarter = cam->GetTransform().Position().x;
  EXPECT_GT(quarter, 0.1f);
  // A straight line over 10 units would be at 2.5 after a quarter of the time.
  EXPECT_LT(quarter, 2.5f);
  Frames(15);  // half the blend: half way
  EXPECT_NEAR(cam->GetTransform().Position().x, 5.0f, 0.05f);
  // 15 + 15 + 30 frames make the full second, so the blend has to be over on this frame.
  Frames(30);
  EXPECT_NEAR(cam->GetTransform().Position().x, 10.0f, 1e-4);
  EXPECT_FALSE(rig->IsBlending());
  EXPECT_EQ(rig->LiveView(), wall);
  // The view moving afterwards drags the camera along.
  wall->GetTransform().SetPosition({12, 1, 0});
  Frames(1);
  EXPECT_NEAR(cam->GetTransform().Position().x, 12.0f, 1e-4);
}

TEST_F(CameraTest, DeactivatingTheLiveViewBlendsBackToTheLastActivatedStillActive) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  auto* rig = cam->Object().AddComponent<CameraRig>();
  rig->DefaultBlendTime = 0.5f;
  VirtualCamera* a = View("A", {1, 0, 0});
  Frames(1);
  VirtualCamera* b = View("B", {2, 0, 0});
  // 40 frames outlast the 0.5 s blend, which takes 30, so each step starts from a camera at rest.
  Frames(40);
  VirtualCamera* c = View("C", {3, 0, 0});
  Frames(40);
  EXPECT_EQ(rig->LiveView(), c);
  b->Object().SetActive(false);  // not live: nothing changes
  Frames(5);
  EXPECT_EQ(rig->LiveView(), c);
  // The order of activation is now A, C, B. Switching B off therefore leads to C, and switching C
  // off leads to A.
  b->Object().SetActive(true);  // reactivated: most recent, so live again
  Frames(40);
  EXPECT_EQ(rig->LiveView(), b);
  EXPECT_NEAR(cam->GetTransform().Position().x, 2, 1e-4);
  b->Object().SetActive(false);
  Frames(15);  // half of 0.5 s: half way back from B to C
  EXPECT_EQ(rig->LiveView(), c);
  EXPECT_NEAR(cam->GetTransform().Position().x, 2.5f, 0.05f);
  Frames(30);
  c->Object().SetActive(false);
  Frames(40);
  EXPECT_EQ(rig->LiveView(), a);
  EXPECT_NEAR(cam->GetTransform().Position().x, 1, 1e-4);
}

TEST_F(CameraTest, HigherPriorityWinsOverRecency) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  auto* rig = cam->Object().AddComponent<CameraRig>();
  // Low is activated later and would win by recency, but priority 20 against 10 is decided first.
  VirtualCamera* high = View("High", {1, 0, 0}, true, 20);
  Frames(1);
  View("Low", {2, 0, 0}, true, 10);
  Frames(5);
  EXPECT_EQ(rig->LiveView(), high);
  EXPECT_FALSE(rig->IsBlending());
}

TEST_F(CameraTest, BlendStandsStillAtTimeScaleZero) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  auto* rig = cam->Object().AddComponent<CameraRig>();
  rig->DefaultBlendTime = 1;
  View("A", {0, 0, 0});
  Frames(1);
  View("B", {10, 0, 0});
  // Stopping half way leaves the camera in the fastest part of the curve, where any time passing
  // would show in x.
  Frames(30);
  float x = cam->GetTransform().Position().x;
  Time::SetTimeScale(0);
  Frames(30);
  // The scale is static, so it is restored before the check and cannot freeze later tests.
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(cam->GetTransform().Position().x, x);
}

TEST(CameraRigCurve, EaseInOutIsSymmetricAndFlatAtTheEnds) {
  EXPECT_FLOAT_EQ(CameraRig::EaseInOut(0), 0);
  EXPECT_FLOAT_EQ(CameraRig::EaseInOut(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(CameraRig::EaseInOut(1), 1);
  EXPECT_NEAR(CameraRig::EaseInOut(0.25f) + CameraRig::EaseInOut(0.75f), 1, 1e-6);
  // A straight line gives 0.05 here and the limit is 0.005. Even 3t² - 2t³ gives 0.00725, so the
  // curve must start flatter than that.
  EXPECT_LT(CameraRig::EaseInOut(0.05f), 0.05f * 0.1f);
}

TEST_F(CameraTest, EveryWayAViewComesOrGoesReachesTheRig) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  auto* rig = cam->Object().AddComponent<CameraRig>();
  // With no blend time the rig cuts, so one frame is enough to see each change.
  rig->DefaultBlendTime = 0;
  VirtualCamera* base = View("Base", {1, 0, 0});
  Frames(1);
  VirtualCamera* switched = View("Switched", {2, 0, 0});
  Frames(1);
  EXPECT_EQ(rig->LiveView(), switched);
  switched->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(rig->LiveView(), base) << "component switched off";

  SceneObject* copy = W.Instantiate(switched->Object());
  // The original was switched off above, so the copy is enabled explicitly.
  copy->GetComponent<VirtualCamera>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(rig->LiveView(), copy->GetComponent<VirtualCamera>()) << "a copy is a view of its own";
  W.Destroy(copy);
  Frames(1);
  EXPECT_EQ(rig->LiveView(), base) << "destroyed";

  // Destroyed during the frame, before the rig looks: gone already, though its OnDisable
  // comes only at the end of the frame.
  struct Destroyer : Component {
    RW_COMPONENT(Destroyer)
    SceneObject* Target = nullptr;
    void Update() override {
      if (Target) Destroy(Target);
      // Cleared so that the next Update does not destroy an object that is already gone.
      Target = nullptr;
    }
  };
  VirtualCamera* late = View("Late", {3, 0, 0});
  Frames(1);
  EXPECT_EQ(rig->LiveView(), late);
  W.CreateObject("Destroyer")->AddComponent<Destroyer>()->Target = &late->Object();
  Frames(1);
  EXPECT_EQ(rig->LiveView(), base);
  EXPECT_NEAR(cam->GetTransform().Position().x, 1, 1e-4);

  {
    // Another World's views, torn down without hooks, are never candidates here.
    World other;
    // Priority 99 would beat Base's 10 if views were not kept apart by World.
    other.CreateObject("Elsewhere")->AddComponent<VirtualCamera>()->Priority = 99;
  }
  Frames(1);
  EXPECT_EQ(rig->LiveView(), base);
}
