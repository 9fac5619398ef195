#pragma once
// The living bits of the cleaning room in a small physical scene: the session fixture's
// driver and rug, physics with particle collisions, a camera looking straight down
// (1 pixel = 1 cm around the centre of an 800 x 600 window) and the pointer fed frame by
// frame. Helpers make tool-like movers with a tag, so foam and debris can be touched the
// way the tools touch them.

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "content/fx/PhysicsParticleQuery.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScreenRay.h"
#include "tests/game/session/ToolRoom.h"

namespace scenerytest {

// Lines written exactly as `text` (the short marker lines "a", "b", "5" would be found
// inside any other line by a substring search).
inline int Lines(const rw::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const rw::LogLine& l : log.Lines()) n += l.Text == text;
  return n;
}

struct SceneryScene : sessiontest::ToolRoom {
  void SetUp() override {
    ToolRoom::SetUp();
    content::InstallParticleCollisions();
  }
  void TearDown() override {
    rw::SetParticleCollisionQuery(nullptr);
    ToolRoom::TearDown();
  }

  // A moving, solid box tagged `tag`, as a tool's model is (kinematic body, IgnoreRaycast).
  rw::SceneObject* Mover(const std::string& tag, glm::vec3 at, glm::vec3 size = {0.3f, 0.2f, 0.3f}) {
    rw::SceneObject* o = World.CreateObject(tag + "Model");
    o->SetTag(tag);
    o->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
    o->GetTransform().SetPosition(at);
    o->AddComponent<rw::BoxCollider>()->Size = size;
    auto* body = o->AddComponent<rw::Rigidbody>();
    body->IsKinematic = true;
    body->UseGravity = false;
    return o;
  }

  // A particle system on an object tagged `tag` at `at`, shooting straight down, emitting
  // only when told.
  rw::ParticleSystem* Emitter(const std::string& tag, glm::vec3 at) {
    rw::SceneObject* o = World.CreateObject(tag + "Effect");
    o->SetTag(tag);
    o->GetTransform().SetPosition(at);
    o->GetTransform().LocalRotation = glm::quat(glm::radians(glm::vec3(90, 0, 0)));  // +Z points down
    auto* ps = o->AddComponent<rw::ParticleSystem>();
    ps->RateOverTime = 0;
    ps->Shape = rw::EmitShape::Point;
    ps->ShapeAngle = 0;
    ps->StartSpeed = 4;
    ps->StartSize = 0.02f;
    ps->StartLifetime = 3;
    ps->Collision = true;
    ps->Bounce = 0;
    ps->LifetimeLoss = 1;
    ps->Play();
    return ps;
  }
};

}  // namespace scenerytest
