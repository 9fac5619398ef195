#include <gtest/gtest.h>

#include "tests/engine/core/HookRecorder.h"

using namespace rwtest;
using rw::SceneObject;

namespace {

// A surviving singleton as the game's managers are written: the first instance stays,
// a later copy removes itself before doing anything else in its Awake.
class Manager : public rw::Component {
  RW_COMPONENT(Manager)
  static inline rw::Handle<Manager> Instance;
  static inline int AwakeWork = 0;
  void Awake() override {
    if (!rw::KeepFirstInstance(Instance, this, true)) return;
    ++AwakeWork;
  }
};

}  // namespace

class Scenes : public ::testing::Test, public WorldTest {
 protected:
  void SetUp() override {
    Manager::Instance.Reset(nullptr);
    Manager::AwakeWork = 0;
    // Both scenes bring a manager, as every scene of the game does.
    World.RegisterScene(0, "MainMenu", [this] {
      World.CreateObject("Manager")->AddComponent<Manager>();
      World.CreateObject("MenuThing");
    });
    World.RegisterScene(1, "Cleaning", [this] {
      World.CreateObject("Manager")->AddComponent<Manager>();
      World.CreateObject("Rug");
    });
    World.LoadSceneNow(0);
  }
};

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrame) {
  World.LoadScene("Cleaning");
  EXPECT_TRUE(World.IsSceneLoadPending());
  EXPECT_NE(World.Find("MenuThing"), nullptr);  // still here until the frame ends
  Frames();
  EXPECT_EQ(World.ActiveSceneIndex(), 1);
  EXPECT_EQ(World.ActiveSceneName(), "Cleaning");
  EXPECT_EQ(World.Find("MenuThing"), nullptr);
  EXPECT_NE(World.Find("Rug"), nullptr);
}

TEST_F(Scenes, SurvivorsStayAndTheLaterSingletonCopyDestroysItself) {
  rw::Handle<Manager> first = Manager::Instance;
  ASSERT_TRUE(first);
  EXPECT_EQ(Manager::AwakeWork, 1);
  World.LoadScene(1);
  Frames();
  EXPECT_TRUE(first);
  EXPECT_EQ(Manager::Instance.Get(), first.Get());
  EXPECT_EQ(Manager::AwakeWork, 1);  // the copy returned before its own work
  Frames();
  EXPECT_EQ(World.FindObjectsOfType<Manager>().size(), 1u);
  // Back to the menu and again: still exactly one.
  World.LoadScene(0);
  Frames(2);
  EXPECT_EQ(World.FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(Manager::Instance.Get(), first.Get());
}

TEST_F(Scenes, ReloadingTheSameSceneRebuildsItsObjects) {
  rw::Handle<SceneObject> thing(World.Find("MenuThing"));
  World.LoadScene(0);
  Frames();
  EXPECT_FALSE(thing);
  EXPECT_NE(World.Find("MenuThing"), nullptr);
}

TEST_F(Scenes, DestroyHooksOfTheOldSceneRunDuringTheLoad) {
  Journal j;
  Make(j, "Old");
  World.LoadScene(1);
  Frames();
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j[j.size() - 2], "Old.OnDisable");
  EXPECT_EQ(j.back(), "Old.OnDestroy");
}
