#pragma once
// A World with a physics server, ticking at a fixed 1/60 s, and a component that writes
// every contact hook it receives into a journal with the fixed step it came in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/FrameDriver.h"

namespace rwtest {

struct ContactNote {
  std::string Text;  // "Zone.TriggerEnter(Tool)"
  long Step;         // fixed steps done when it arrived
  float StepTime;
  std::string OtherTag;
  bool OtherAlive;
};

struct ContactJournal {
  std::vector<ContactNote> Notes;
  long* Steps = nullptr;
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (auto& n : Notes) t.push_back(n.Text);
    return t;
  }
  int Count(const std::string& text) const {
    int c = 0;
    for (auto& n : Notes) c += n.Text == text;
    return c;
  }
};

class ContactRecorder : public rw::Component {
  RW_COMPONENT(ContactRecorder)
  ContactJournal* Out = nullptr;
  std::string Label;
  void OnTriggerEnter(const rw::Contact& c) override { Note("TriggerEnter", c); }
  void OnTriggerStay(const rw::Contact& c) override { Note("TriggerStay", c); }
  void OnTriggerExit(const rw::Contact& c) override { Note("TriggerExit", c); }
  void OnCollisionEnter(const rw::Contact& c) override { Note("CollisionEnter", c); }
  void OnCollisionExit(const rw::Contact& c) override { Note("CollisionExit", c); }
  void Note(const char* hook, const rw::Contact& c) {
    if (!Out) return;
    Out->Notes.push_back({Label + "." + hook + "(" + c.OtherName + ")", Out->Steps ? *Out->Steps : 0, c.StepTime,
                          c.OtherTag, static_cast<bool>(c.Other)});
  }
};

// Counts fixed steps so notes can say which step they came in.
class StepCounter : public rw::Component {
  RW_COMPONENT(StepCounter)
  long* Steps = nullptr;
  void FixedUpdate() override { ++*Steps; }
};

class PhysicsTest : public ::testing::Test, protected FrameDriver<PhysicsTest, false> {
  friend FrameDriver;

 protected:
  rw::World World;
  rw::PhysicsServer Physics{World};
  ContactJournal Journal;
  long Steps = 0;

  PhysicsTest() {
    Journal.Steps = &Steps;
    World.CreateObject("StepCounter")->AddComponent<StepCounter>()->Steps = &Steps;
  }
  float FixedDt() { return World.GetClock().FixedDeltaTime; }
  // Runs frames until `n` more fixed steps have happened.
  void FixedSteps(int n) {
    long target = Steps + n;
    while (Steps < target) Frame();
  }

  rw::SceneObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false,
                       const std::string& tag = "Untagged") {
    return World.CreateObject(name, nullptr, [&](rw::SceneObject& o) {
      o.SetTag(tag);
      o.GetTransform().LocalPosition = pos;
      auto* b = o.AddComponent<rw::BoxCollider>();
      b->Size = size;
      b->IsTrigger = trigger;
      Record(o, name);
    });
  }
  // A kinematic box, as a tool model: moved by game code, seen by zones.
  rw::SceneObject* Mover(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(0.2f)) {
    rw::SceneObject* o = Box(name, pos, size);
    o->AddComponent<rw::Rigidbody>()->IsKinematic = true;
    return o;
  }
  ContactRecorder* Record(rw::SceneObject& o, const std::string& label) {
    auto* r = o.AddComponent<ContactRecorder>();
    r->Out = &Journal;
    r->Label = label;
    return r;
  }
};

}  // namespace rwtest
