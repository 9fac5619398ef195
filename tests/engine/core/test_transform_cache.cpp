/*
 * Compares the world pose that rw::Transform reports with a plain recursive walk up to the root.
 * The fixture builds the chain Root, Arm, Hand and a separate Other. The first test applies a list
 * of changes in order, each starting from the hierarchy and the cached values the previous step
 * left, and compares the four objects after each one. The second test follows WorldVersion, which
 * must change with the pose and stay put otherwise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "tests/engine/core/HookRecorder.h"

using namespace rwtest;
using rw::SceneObject;
using rw::Transform;

namespace {

// The world values as the uncached walk computes them, product for product, so a cache
// that answers stale or differently rounded numbers shows up as an inequality.
glm::mat4 WalkMatrix(const Transform& t) {
  // The recursion ends at the object without a parent. The parent's product stands on the left, so
  // the local matrix applies to a point first.
  return t.Parent() ? WalkMatrix(*t.Parent()) * t.LocalMatrix() : t.LocalMatrix();
}
glm::quat WalkRotation(const Transform& t) {
  return t.Parent() ? WalkRotation(*t.Parent()) * t.LocalRotation : t.LocalRotation;
}
// A component-wise product: rotations between the levels do not enter into it.
glm::vec3 WalkScale(const Transform& t) { return t.Parent() ? WalkScale(*t.Parent()) * t.LocalScale : t.LocalScale; }
glm::vec3 WalkPosition(const Transform& t) {
  // Goes through the parent's matrix only, since an object's own rotation and scale do not move
  // its origin; w = 1 lets the parent's translation count.
  return t.Parent() ? glm::vec3(WalkMatrix(*t.Parent()) * glm::vec4(t.LocalPosition, 1)) : t.LocalPosition;
}

}  // namespace

class TransformCache : public ::testing::Test, public WorldTest {
 protected:
  SceneObject* Root = nullptr;
  SceneObject* Arm = nullptr;
  SceneObject* Hand = nullptr;
  SceneObject* Other = nullptr;

  void SetUp() override {
    Root = World.CreateObject("Root");
    Arm = World.CreateObject("Arm", Root);
    Hand = World.CreateObject("Hand", Arm);
    Other = World.CreateObject("Other");
    Root->GetTransform().LocalPosition = {1, 2, 3};
    Root->GetTransform().LocalRotation = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 0)));
    Arm->GetTransform().LocalPosition = {0.5f, 0, -1};
    // Uneven scale between two rotated levels makes the order of the products matter, so a cache
    // that multiplies in another order gives different numbers.
    Arm->GetTransform().LocalScale = {2, 1, 0.5f};
    Hand->GetTransform().LocalPosition = {0, 0.25f, 0.1f};
    Hand->GetTransform().LocalRotation = glm::angleAxis(1.1f, glm::vec3(0, 0, 1));
    Other->GetTransform().LocalPosition = {-4, 0, 7};
  }

  void ExpectAsWalked(const std::string& step) {
    // Objects the step did not touch are read too, which catches a wrong refresh and also fills
    // their caches before the next change.
    for (SceneObject* o : {Root, Arm, Hand, Other}) {
      const Transform& t = o->GetTransform();
      SCOPED_TRACE(step + ", " + o->Name());
      // Exact equality, without a tolerance: a result that is merely rounded differently must
      // fail.
      EXPECT_EQ(t.WorldMatrix(), WalkMatrix(t));
      EXPECT_EQ(t.Position(), WalkPosition(t));
      EXPECT_EQ(t.Rotation(), WalkRotation(t));
      EXPECT_EQ(t.LossyScale(), WalkScale(t));
    }
  }
};

TEST_F(TransformCache, EveryKindOfChangeIsSeenAtTheNextRead) {
  struct Step {
    const char* Name;
    std::function<void()> Change;
  };
  const Step steps[] = {
      {"first read", [] {}},
      {"the root's field written directly", [&] { Root->GetTransform().LocalPosition.x += 0.75f; }},
      {"a middle scale component written", [&] { Arm->GetTransform().LocalScale.y = 3; }},
      {"the root's rotation replaced", [&] { Root->GetTransform().LocalRotation = glm::quat(1, 0, 0, 0); }},
      {"the leaf set in world space", [&] { Hand->GetTransform().SetPosition({9, 8, 7}); }},
      {"the middle rotated", [&] { Arm->GetTransform().Rotate({0, 45, 0}); }},
      {"the leaf moved to another parent", [&] { Hand->SetParent(Other); }},
      {"the new parent's field written", [&] { Other->GetTransform().LocalScale = {0.5f, 0.5f, 0.5f}; }},
      {"the leaf made a root without keeping its pose", [&] { Hand->SetParent(nullptr, false); }},
      {"the middle moved under the leaf", [&] { Arm->SetParent(Hand); }},
      {"a NaN written and replaced", [&] {
         // The read between the two writes lets the cache take in the NaN, which is unequal even
         // to itself; the finite value written afterwards must still be noticed.
         Root->GetTransform().LocalPosition.z = std::nanf("");
         (void)Root->GetTransform().Position();
         Root->GetTransform().LocalPosition.z = 1;
       }},
  };
  for (const Step& s : steps) {
    s.Change();
    ExpectAsWalked(s.Name);
  }
}

TEST_F(TransformCache, VersionMovesOnlyWhenThePoseOrAnAncestorsPoseChanged) {
  Transform& hand = Hand->GetTransform();
  Transform& other = Other->GetTransform();
  const uint64_t first = hand.WorldVersion();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(hand.WorldVersion(), first) << "read twice without a change";

  other.LocalPosition.y = 5;  // not an ancestor
  EXPECT_EQ(hand.WorldVersion(), first);

  Root->GetTransform().LocalPosition.y = 5;
  const uint64_t afterRoot = hand.WorldVersion();
  EXPECT_NE(afterRoot, first);

  // Changes are judged by value, so a write that leaves the number as it was must not count as a
  // new pose.
  hand.LocalPosition = hand.LocalPosition;  // the same value again
  EXPECT_EQ(hand.WorldVersion(), afterRoot);

  // With false the local values stay as they are, so the world pose changes through the new parent
  // alone.
  Hand->SetParent(Other, false);
  EXPECT_NE(hand.WorldVersion(), afterRoot);

}
