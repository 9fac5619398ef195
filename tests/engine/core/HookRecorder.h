#pragma once
// A component that writes every hook it receives into a shared journal, so tests can
// assert on the exact order in which the engine calls them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/FrameDriver.h"

namespace rwtest {

using Journal = std::vector<std::string>;

class Recorder : public rw::Component {
  RW_COMPONENT(Recorder)
  Journal* Out = nullptr;
  std::string Label = "R";
  std::function<void(Recorder&)> OnAwake, OnStart, OnUpdate;

  void Awake() override { Log("Awake"); if (OnAwake) OnAwake(*this); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); if (OnStart) OnStart(*this); }
  void Update() override { Log("Update"); if (OnUpdate) OnUpdate(*this); }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationQuit() override { Log("Quit"); }
  void OnApplicationFocus(bool f) override { Log(f ? "Focus" : "Blur"); }

  void Log(const std::string& hook) {
    if (Out) Out->push_back(Label + "." + hook);
  }
};

// A World ticking at a fixed 1/60 s, as the headless game does.
struct WorldTest : FrameDriver<WorldTest, false> {
  rw::World World;
  Recorder* Make(Journal& j, const std::string& label, rw::SceneObject* parent = nullptr) {
    rw::SceneObject* o = World.CreateObject(label, parent);
    return o->AddComponent<Recorder>(Wire(j, label));
  }
  static Recorder Wire(Journal& j, const std::string& label) {
    Recorder r;
    r.Out = &j;
    r.Label = label;
    return r;
  }
};

}  // namespace rwtest
