#pragma once
// A cleaning session in miniature: a World with the game's layers, a session driver, a
// rug with its surface and a profile, measured zones, and a test tool whose template has
// a model with a coverage probe and a paint decal. Tests take tools into use as the
// session screen does (SpawnThisTool, then the profile's ToolSettings).

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintDecal.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ScreenRay.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/session/ToolCleanCarpetRatio.h"
#include "game/tools/ATool.h"
#include "tests/support/FrameDriver.h"

namespace sessiontest {

class TestTool : public ATool {
  RW_COMPONENT(TestTool)
};

struct SessionFixture : ::testing::Test, rwtest::FrameDriver<SessionFixture> {
  rw::World World;
  GameManager* Session = nullptr;
  CarpetHandler* Surface = nullptr;
  std::vector<ToolClen> Catalogue;
  std::vector<int> Popups;

  void SetUp() override {
    content::NameLayers();
    SessionSeams::Clear();
    SessionSeams::ShowPopup = [this](int kind) { Popups.push_back(kind); };
    World.RegisterTemplate("Tools/Test", [](rw::SceneObject& o) {
      auto* tool = o.AddComponent<TestTool>();
      tool->_qxPaint.Reset(o.AddComponent<rw::PaintDecal>());
      rw::SceneObject* model = rw::CreateObject("Model", &o);
      model->AddComponent<ToolCleanCarpetRatio>();
      tool->Model.Reset(model);
    });
    // The session object is created without its first frame: tests drive the steps.
    Session = World.CreateObject("GameManager")->AddComponent<GameManager>();
  }
  void TearDown() override { SessionSeams::Clear(); }

  // A rug of `zones` measured zones with the profile P; returns the profile.
  template <typename P>
  P* MakeRug(int zones, std::vector<TType> required = {}) {
    P* profile = nullptr;
    World.CreateObject("Rug", nullptr, [&](rw::SceneObject& o) {
      Surface = o.AddComponent<CarpetHandler>();
      profile = o.AddComponent<P>();
      profile->ALLToolRequiredToCleanCarpet = required;
      for (int z = 0; z < zones; ++z) {
        rw::SceneObject* zone = rw::CreateObject("Zone" + std::to_string(z), &o);
        zone->SetTag("CleaningArea");
        Surface->CarpetColliders.emplace_back(zone);
      }
    });
    Session->CarpetColliders = Surface->CarpetColliders;
    Session->CarpetToolsRequirement = required;
    Session->totalRequiredTools = static_cast<int>(required.size());
    return profile;
  }

  // The tool scenes look straight down on the floor plane: 1 pixel = 1 cm at the centre of
  // an 800 x 600 window, +x to the left, +z up the screen. Undo with ReleaseCamera().
  void LookStraightDown() {
    rw::Screen::SetSize(800, 600);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    rw::MainCameraRay::SetMatrices(view, glm::ortho(-4.0f, 4.0f, -3.0f, 3.0f, 0.1f, 50.0f), {0, 0, 800, 600});
    rw::InputFeed::Reset();
  }
  // Window pixels of a point on the floor plane, seen straight down.
  static glm::vec2 Pixel(float x, float z) { return {400 - x * 100, 300 - z * 100}; }
  // Solid boards tagged "Floor" under the whole view (8 x 6 world units).
  rw::SceneObject* AddFloor() {
    rw::SceneObject* floor = World.CreateObject("Floor");
    floor->SetTag("Floor");
    auto* box = floor->AddComponent<rw::BoxCollider>();
    box->Size = {8, 0.02f, 6};
    box->Center = {0, -0.01f, 0};
    return floor;
  }
  // The rug made by MakeRug, solid and tagged "Dirt", on the left half of the view (x from
  // -4 to 0).
  void SolidRug() {
    rw::SceneObject* rug = &Surface->Object();
    rug->SetTag("Dirt");
    rug->GetTransform().SetPosition({-2, 0.01f, 0});
    rug->AddComponent<rw::BoxCollider>()->Size = {4, 0.02f, 6};
  }

  // Stain zones (extra zones on the rug, not in the whole-rug list).
  std::vector<rw::Handle<rw::SceneObject>> MakeStain(const std::string& name, int zones) {
    std::vector<rw::Handle<rw::SceneObject>> out;
    for (int z = 0; z < zones; ++z) {
      rw::SceneObject* zone = World.CreateObject(name + std::to_string(z), &Surface->Object());
      zone->SetTag("CleaningArea");
      out.emplace_back(zone);
    }
    return out;
  }

  // A catalogue record of `kind` in `family`, available to the session.
  ToolClen& AddTool(int id, TType kind, BaseToolType family) {
    ToolClen t;
    t.ToolID = id;
    t.ToolName = "Tool" + std::to_string(id);
    t.ToolType = kind;
    t._baseToolType = family;
    t.ToolUnlocked = 1;
    t.ToolThreshold = 0.1f;
    t.ToolPrefab = "Tools/Test";
    Catalogue.reserve(64);
    Catalogue.push_back(t);
    Session->AvailableTools.clear();
    for (ToolClen& c : Catalogue) Session->AvailableTools.push_back(&c);
    return Catalogue.back();
  }

  // Takes tool `id` into use as the session screen does.
  template <typename P>
  ATool* Take(P* profile, int id) {
    Session->SpawnThisTool(id);
    profile->ToolSettings();
    return Session->CurrentTool.Get();
  }

  // The names of the layers in the current tool's decal mask.
  std::vector<std::string> Layers() const {
    std::vector<std::string> out;
    const rw::LayerMask m = Session->CurrentTool ? Session->CurrentTool->DecalMask() : 0;
    for (int l = 0; l < rw::LayerCount; ++l)
      if (rw::Layers::Contains(m, l)) out.push_back(rw::Layers::Name(l));
    return out;
  }

  // Covers `count` of the measured zones with the current tool, in order.
  void Cover(int count) {
    int done = 0;
    for (auto& zone : std::vector(Session->CarpetColliders))
      if (zone && zone->ActiveSelf() && done < count) {
        Surface->CleaningAreaCheck(*zone);
        ++done;
      }
  }

  // Records a kind as used (reaching its 80 % mark), as a finished tool would.
  template <typename P>
  void Record(P* profile, int id) {
    Take(profile, id);
    Cover(static_cast<int>(Session->CarpetColliders.size()));
  }
};

}  // namespace sessiontest
