#include "content/cleaning/SceneLife.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

#include "content/GameData.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/DebrisShove.h"
#include "game/scenery/FoamInSession.h"
#include "game/scenery/FoamParticles.h"
#include "game/scenery/RugBones.h"
#include "game/scenery/SceneLife.h"
#include "game/scenery/SoapFoamCreation.h"
#include "game/scenery/TriggerRemove.h"

namespace content {
namespace {
using rw::MeshBuilder;

// Scenery the pointer ray passes through, so the tools keep seeing the rug under it.
int SceneryLayer() { return rw::Layers::FromName("IgnoreRaycast"); }

rw::MaterialPtr Lit() { return rw::Material::MakeLit(glm::vec4(1)); }

void BuildFoamBlob(rw::SceneObject& o) {
  o.SetTag("FoamBubbles");
  o.SetLayer(SceneryLayer());
  rw::SceneObject* bubble = rw::CreateObject("Bubble", &o);
  bubble->SetTag("FoamBubbles");
  bubble->SetLayer(SceneryLayer());
  // A heap of bubbles, bluish in the hollows, brighter on top.
  const glm::vec4 white{0.98f, 0.98f, 1.0f, 1}, shade{0.86f, 0.9f, 0.97f, 1};
  const float k = 2.4f;  // bubbles the eye finds from the rug view
  // One mesh and material for every blob: the template runs for each blob the soap makes.
  static const rw::MeshPtr mesh =
      MeshBuilder()
          .Sphere(0.035f * k, 9, 6, shade, MeshBuilder::At(glm::vec3(0, 0.012f, 0) * k))
          .Sphere(0.026f * k, 7, 5, white, MeshBuilder::At(glm::vec3(0.032f, 0.01f, 0.01f) * k))
          .Sphere(0.024f * k, 7, 5, white, MeshBuilder::At(glm::vec3(-0.028f, 0.01f, 0.018f) * k))
          .Sphere(0.022f * k, 7, 5, shade, MeshBuilder::At(glm::vec3(0.006f, 0.008f, -0.03f) * k))
          .Sphere(0.02f * k, 7, 5, white, MeshBuilder::At(glm::vec3(0.004f, 0.038f, 0.004f) * k))
          .Build("FoamBlob");
  static const rw::MaterialPtr material = Lit();
  bubble->AddComponent<rw::MeshRenderer>(mesh, material)->CastShadows = false;
  // The solid sphere first: it is the one the session turns back on, and the one the
  // vacuum's particles meet. The trigger around it feels the tools' touch.
  bubble->AddComponent<rw::SphereCollider>()->Radius = 0.04f * k;
  auto* touch = bubble->AddComponent<rw::SphereCollider>();
  touch->Radius = 0.06f * k;
  touch->IsTrigger = true;
  auto* foam = bubble->AddComponent<FoamParticles>();
  // At the rug's scale: a lift the eye catches, not half a metre.
  foam->moveUpOffset = 0.05f;
  bubble->AddComponent<FoamInSession>();
}

// One piece of debris: a clean and a dirty look of the same shape.
rw::MeshPtr DebrisMesh(const std::string& kind, bool dirty, std::mt19937& random) {
  const float shade = dirty ? 0.45f : 1.0f;
  auto tint = [&](glm::vec4 c) {
    return glm::vec4(glm::vec3(c) * shade + (dirty ? glm::vec3(0.12f, 0.08f, 0.04f) : glm::vec3(0)), 1);
  };
  std::uniform_real_distribution<float> turn(0, 360);
  MeshBuilder b;
  if (kind == "caps") {
    b.Cylinder(0.018f, 0.008f, 12, tint({0.85f, 0.2f, 0.16f, 1}), MeshBuilder::At({0, 0.004f, 0}));
    b.Cylinder(0.012f, 0.002f, 12, tint({0.92f, 0.85f, 0.6f, 1}), MeshBuilder::At({0, 0.009f, 0}));
  } else if (kind == "shells") {
    b.Sphere(0.018f, 8, 6, tint({0.78f, 0.62f, 0.4f, 1}),
             MeshBuilder::At({0, 0.008f, 0}, {0, turn(random), 0}, {1.6f, 0.6f, 0.9f}));
  } else if (kind == "leaves") {
    const glm::vec4 leaf = random() % 2 ? glm::vec4(0.8f, 0.45f, 0.15f, 1) : glm::vec4(0.45f, 0.6f, 0.22f, 1);
    b.Sphere(0.03f, 8, 5, tint(leaf), MeshBuilder::At({0, 0.003f, 0}, {0, turn(random), 0}, {1.7f, 0.12f, 0.8f}));
    b.Cube({0.05f, 0.004f, 0.004f}, tint({0.4f, 0.28f, 0.15f, 1}),
           MeshBuilder::At({0, 0.006f, 0}, {0, turn(random), 0}));
  } else if (kind == "hair") {
    for (int i = 0; i < 3; ++i)
      b.Sphere(0.016f, 8, 5, tint({0.55f, 0.5f, 0.45f, 1}),
               MeshBuilder::At({0.012f * (i - 1), 0.006f, 0.006f * (i % 2)}, {0, turn(random), 0}, {1.5f, 0.5f, 1}));
  } else {  // chips
    b.Cube({0.035f, 0.008f, 0.02f}, tint({0.86f, 0.7f, 0.46f, 1}),
           MeshBuilder::At({0, 0.004f, 0}, {0, turn(random), 0}));
    b.Cube({0.025f, 0.006f, 0.015f}, tint({0.78f, 0.6f, 0.38f, 1}),
           MeshBuilder::At({0.02f, 0.003f, 0.012f}, {0, turn(random), 0}));
  }
  return b.FlatShade().Build("Debris:" + kind);
}

void MakeDebris(rw::SceneObject& parent, const RugDebris& d, glm::vec3 at, std::mt19937& random, int n) {
  rw::SceneObject* o = rw::CreateObject("Debris:" + d.Kind + std::to_string(n), &parent);
  o->SetLayer(SceneryLayer());
  o->GetTransform().SetPosition(at);
  // Both looks from one seed: the dirty piece is the clean one, soiled.
  const uint32_t lookSeed = random();
  std::mt19937 cleanRandom(lookSeed), dirtyRandom(lookSeed);
  rw::SceneObject* clean = rw::CreateObject("Clean", o);
  clean->AddComponent<rw::MeshRenderer>(DebrisMesh(d.Kind, false, cleanRandom), Lit())->CastShadows = false;
  rw::SceneObject* dirty = rw::CreateObject("Dirty", o);
  dirty->AddComponent<rw::MeshRenderer>(DebrisMesh(d.Kind, true, dirtyRandom), Lit())->CastShadows = false;
  dirty->SetActive(false);
  // Drawn a little larger than life: a bottle cap must read from the rug view.
  clean->GetTransform().LocalScale = dirty->GetTransform().LocalScale = glm::vec3(3.5f);
  // Solid first (the wiper passes it over, the machine's spray meets it), then the trigger
  // tall enough to meet a tool's model above the rug.
  auto* body = o->AddComponent<rw::BoxCollider>();
  body->Size = {0.16f, 0.035f, 0.16f};
  body->Center = {0, 0.015f, 0};
  auto* touch = o->AddComponent<rw::BoxCollider>();
  touch->IsTrigger = true;
  touch->Size = {0.22f, 0.3f, 0.22f};
  touch->Center = {0, 0.05f, 0};
  o->AddComponent<TriggerRemove>()->Tag = d.Tag;
  o->AddComponent<DebrisShove>();
}

void MakeHandle(rw::SceneObject& parent, glm::vec3 at, float outward, int n) {
  rw::SceneObject* o = rw::CreateObject("RugHandle" + std::to_string(n), &parent);
  o->SetLayer(SceneryLayer());
  o->GetTransform().SetPosition(at);
  // A tassel lying out from the rug's end; it sits a little raised at rest, so the dip
  // to RugBones' height presses it flat onto the boards.
  rw::SceneObject* tassel = rw::CreateObject("Tassel", o);
  tassel->GetTransform().LocalPosition = {0, 0.024f, 0};
  tassel->GetTransform().LocalScale = glm::vec3(1.5f);
  const glm::vec4 cream{0.93f, 0.88f, 0.76f, 1}, knot{0.82f, 0.74f, 0.6f, 1};
  tassel
      ->AddComponent<rw::MeshRenderer>(
          MeshBuilder()
              .Cylinder(0.008f, 0.09f, 6, cream, MeshBuilder::At({0, 0, 0.045f * outward}, {90, 0, 0}))
              .Sphere(0.013f, 8, 6, knot, MeshBuilder::At({0, 0, 0.01f * outward}))
              .FlatShade()
              .Build("Tassel"),
          Lit())
      ->CastShadows = false;
  auto* box = o->AddComponent<rw::BoxCollider>();
  box->Size = {0.09f, 0.06f, 0.12f};
  box->Center = {0, 0.02f, 0.05f * outward};
  o->AddComponent<RugBones>();
}

}  // namespace

void RegisterSceneLifeTemplates(rw::World& world) { world.RegisterTemplate(FoamBlobTemplate, BuildFoamBlob); }

void AddSceneLife(rw::SceneObject& rug, const RugData& data, int seed) {
  auto* life = rug.AddComponent<SceneLife>();
  life->Debris = data.Look.Debris;
  life->Width = data.Look.Width;
  life->Length = data.Look.Length;
  life->Seed = static_cast<uint32_t>(seed) * 2654435761u + 17u;
  life->MakeDebris = MakeDebris;
  life->MakeHandle = MakeHandle;
}

rw::SceneObject* MakeSoapLather(rw::SceneObject& parent, const glm::vec4& tint) {
  rw::SceneObject* o = rw::CreateObject("Particles", &parent);
  // The hemisphere opens along local +Z: turned to open upwards.
  o->GetTransform().LocalRotation = glm::quat(glm::radians(glm::vec3(-90, 0, 0)));
  auto* ps = o->AddComponent<rw::ParticleSystem>();
  // Suds squeezed out around the soap that drop back onto the pile.
  ps->Shape = rw::EmitShape::Hemisphere;
  ps->ShapeRadius = 0.06f;
  ps->StartSpeed = {0.15f, 0.4f};
  ps->StartSize = {0.025f, 0.06f};
  ps->StartLifetime = {0.8f, 1.4f};
  ps->RateOverTime = 36;
  ps->GravityModifier = 0.8f;
  ps->Drag = 0.8f;
  ps->StartColor = tint;
  ps->StartColorB = glm::vec4(1, 1, 1, 0.95f);
  ps->Collision = true;
  // Not the soap's own model, not the foam already lying there.
  ps->CollidesWith = rw::AllLayers & ~rw::Layers::Bit(SceneryLayer());
  ps->Bounce = 0;
  ps->LifetimeLoss = 1;
  ps->MaxParticles = 200;
  auto* foam = o->AddComponent<SoapFoamCreation>();
  foam->prefabToInstantiate = FoamBlobTemplate;
  foam->spawnRatefoam = 8;
  foam->foamHeight = 0;
  foam->maxFoam = 32;
  o->SetActive(false);
  return o;
}

}  // namespace content
