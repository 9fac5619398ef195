#pragma once
// The floor water in a cleaning session in miniature: the session driver, a rug with its
// solid box (2.4 x 1.6 m at the origin, as the room's), a tool whose kind the test picks
// and whose working is its model's collider, and the pointer for the squeegee's push.
// The solver runs on the processor so the numbers are the same on every machine.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/fluid/Compute.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "game/fluid/FloorWater.h"
#include "game/fluid/Solver.h"
#include "game/session/profiles/FamilyAtticCarpetScript.h"
#include "tests/game/session/SessionFixture.h"

namespace floorwatertest {

struct FloorWaterScene : sessiontest::SessionFixture {
  FloorWater* Water = nullptr;
  FamilyAtticCarpetScript* Profile = nullptr;
  std::optional<glm::vec3> Pointer;  // where the pointer ray meets the floor, if anywhere
  static constexpr glm::vec3 RugSize{2.4f, 0.02f, 1.6f};

  void SetUp() override {
    SessionFixture::SetUp();
    rw::Compute::SetPreferredBackend(rw::ComputeBackend::Cpu);
    rw::InputFeed::Reset();
    Solver::PointerRay = [this] { return Pointer; };
    World.RegisterTemplate("Tools/Working", [](rw::SceneObject& o) {
      auto* tool = o.AddComponent<sessiontest::TestTool>();
      rw::SceneObject* model = rw::CreateObject("Model", &o);
      auto* c = model->AddComponent<rw::BoxCollider>();
      c->Size = {0.3f, 0.2f, 0.3f};
      c->SetEnabled(false);
      model->AddComponent<ToolCleanCarpetRatio>();
      tool->Model.Reset(model);
    });
    Profile = MakeRug<FamilyAtticCarpetScript>(0);
    Surface->Object().SetTag("Dirt");
    Surface->Object().GetTransform().SetPosition({0, 0.012f, 0});
    Surface->Object().AddComponent<rw::BoxCollider>()->Size = RugSize;
    AddTool(0, TType::WaterPipe, BaseToolType::Water).ToolPrefab = "Tools/Working";
    AddTool(6, TType::JetSpray, BaseToolType::Water).ToolPrefab = "Tools/Working";
    AddTool(3, TType::Wiper, BaseToolType::Wiper).ToolPrefab = "Tools/Working";
    AddTool(18, TType::PlasticSqueegy, BaseToolType::Wiper).ToolPrefab = "Tools/Working";
    AddTool(2, TType::Brush, BaseToolType::Brush).ToolPrefab = "Tools/Working";
    AddTool(1, TType::WhiteSoap, BaseToolType::Soap).ToolPrefab = "Tools/Working";
    for (ToolClen& t : Catalogue) t.ToolPrefab = "Tools/Working";
    Water = World.CreateObject("FloorWater")->AddComponent<FloorWater>();
  }
  void TearDown() override {
    Solver::PointerRay = {};
    rw::InputFeed::Reset();
    SessionFixture::TearDown();
  }

  // Takes tool `id` and holds it working (or not) over (x, z).
  ATool* Hold(int id, bool working, float x = 0, float z = 0) {
    ATool* t = Take(Profile, id);
    if (!t) return nullptr;
    t->SetModelPosition({x, 1.0f, z});
    t->SetModelCollider(working);
    return t;
  }
  void Work(bool on) { Session->CurrentTool->SetModelCollider(on); }

  std::vector<Solver::Particle> Live() const {
    std::vector<Solver::Particle> out;
    if (!Water->Water || !Water->Water->IsRunning()) return out;
    out = Water->Water->particlesBuffer.GetData<Solver::Particle>();
    out.resize(static_cast<size_t>(Water->Particles()));
    return out;
  }
  glm::vec3 Centre() const {
    glm::vec3 sum(0);
    auto all = Live();
    for (const auto& p : all) sum += glm::vec3(p.pos);
    return all.empty() ? sum : sum / static_cast<float>(all.size());
  }
};

}  // namespace floorwatertest
