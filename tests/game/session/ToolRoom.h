#pragma once
// The session fixture in a small physical room, as the tool and scenery tests use it:
// physics, the camera looking straight down (1 pixel = 1 cm at the centre of an 800 x 600
// window), solid floor boards, the player state, and test tools built the way the game's
// tool templates are.

#include <glm/vec3.hpp>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintDecal.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScreenRay.h"
#include "game/player/GameHandler.h"
#include "tests/game/session/SessionFixture.h"

namespace sessiontest {

struct ToolRoom : SessionFixture {
  std::unique_ptr<rw::PhysicsServer> Physics;
  GameHandler* Player = nullptr;
  rw::SceneObject* Floor = nullptr;

  void SetUp() override {
    SessionFixture::SetUp();
    Physics = std::make_unique<rw::PhysicsServer>(World);
    LookStraightDown();
    Floor = AddFloor();
    Player = World.CreateObject("Player")->AddComponent<GameHandler>();
  }
  void TearDown() override {
    rw::MainCameraRay::SetSource({});
    rw::InputFeed::Reset();
    Physics.reset();
    SessionFixture::TearDown();
  }

  // Behaviour T on `o`, over a model built as the tool templates build theirs: on
  // IgnoreRaycast, a kinematic box collider of `size` that stays off until the tool works,
  // a coverage probe (stains threshold 0.5) and a paint decal; a sound source on the tool.
  template <typename T>
  static T* AddTestTool(rw::SceneObject& o, glm::vec3 size) {
    rw::SceneObject* model = rw::CreateObject("Model", &o);
    model->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
    auto* c = model->AddComponent<rw::BoxCollider>();
    c->Size = size;
    c->SetEnabled(false);
    model->AddComponent<rw::Rigidbody>()->IsKinematic = true;
    model->AddComponent<ToolCleanCarpetRatio>()->StainsThreshold = 0.5f;
    auto* decal = model->AddComponent<rw::PaintDecal>();
    auto* tool = o.AddComponent<T>();
    tool->Model.Reset(model);
    tool->_qxPaint.Reset(decal);
    tool->SoundSource.Reset(o.AddComponent<rw::AudioSource>());
    return tool;
  }
};

}  // namespace sessiontest
