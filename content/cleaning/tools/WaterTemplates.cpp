// The water and suction family: water pipe, jet spray, the two rotary machines, the hand
// vacuum and the shop vacuum. Meshes are built along +y with the working end at the model's
// origin, so `ModelHeight` is the gap between the touched point and that end.
#include "content/art/Palette.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "content/fx/EffectPresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/CRBR2Clean2.h"
#include "game/tools/HandVasumeScript.h"
#include "game/tools/Machine.h"
#include "game/tools/PowerJetTool.h"
#include "game/tools/Vacume.h"
#include "game/tools/Water.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;
using namespace palette;

constexpr glm::vec4 Hose{0.90f, 0.42f, 0.20f, 1};
constexpr glm::vec4 JetYellow{0.95f, 0.76f, 0.22f, 1};
constexpr glm::vec4 PadGrey{0.30f, 0.31f, 0.34f, 1};
constexpr glm::vec4 Bristle{0.93f, 0.84f, 0.55f, 1};
constexpr glm::vec4 BinClear{0.78f, 0.86f, 0.90f, 1};
constexpr glm::vec4 BarrelRed{0.80f, 0.30f, 0.24f, 1};

// ---- meshes ---------------------------------------------------------------------------

rw::MeshPtr WaterMesh() {
  return MeshBuilder()
      .Cylinder(0.04f, 0.5f, 12, Hose, MeshBuilder::At({0, 0.25f, 0}))
      .Cylinder(0.06f, 0.1f, 12, Steel, MeshBuilder::At({0, 0.0f, 0}))
      .FlatShade()
      .Build("WaterPipe");
}

// A pressure lance held nozzle-down: a steel lance, a yellow pistol body with its trigger
// guard and grip, and the hose leaving the back.
rw::MeshPtr JetMesh() {
  return MeshBuilder()
      .Cylinder(0.035f, 0.06f, 10, Rubber, MeshBuilder::At({0, 0.03f, 0}))
      .Cylinder(0.015f, 0.7f, 8, Steel, MeshBuilder::At({0, 0.41f, 0}))
      .Cube({0.10f, 0.22f, 0.09f}, JetYellow, MeshBuilder::At({0, 0.86f, 0}))
      .Cube({0.07f, 0.16f, 0.07f}, Rubber, MeshBuilder::At({0, 0.92f, 0.11f}, {-20, 0, 0}))
      .Cube({0.03f, 0.07f, 0.02f}, Rubber, MeshBuilder::At({0, 0.80f, 0.06f}))
      .Cylinder(0.03f, 0.35f, 8, Hose, MeshBuilder::At({0, 1.06f, 0.14f}, {35, 0, 0}))
      .FlatShade()
      .Build("JetSpray");
}

// A rotary floor machine: a round pad under a motor housing, the handle tube rising back
// and up to a cross bar with grips.
rw::MeshPtr MachineMesh() {
  return MeshBuilder()
      .Cylinder(0.36f, 0.04f, 20, PadGrey, MeshBuilder::At({0, 0.02f, 0}))
      .Cylinder(0.33f, 0.10f, 20, Teal, MeshBuilder::At({0, 0.09f, 0}))
      .Cylinder(0.18f, 0.20f, 14, Steel, MeshBuilder::At({0, 0.24f, 0}))
      .Cylinder(0.03f, 1.0f, 8, Steel, MeshBuilder::At({0, 0.71f, -0.285f}, {-35, 0, 0}))
      .Cylinder(0.03f, 0.5f, 8, Steel, MeshBuilder::At({0, 1.12f, -0.57f}, {0, 0, 90}))
      .Cylinder(0.04f, 0.12f, 8, Rubber, MeshBuilder::At({0.22f, 1.12f, -0.57f}, {0, 0, 90}))
      .Cylinder(0.04f, 0.12f, 8, Rubber, MeshBuilder::At({-0.22f, 1.12f, -0.57f}, {0, 0, 90}))
      .FlatShade()
      .Build("RotaryMachine");
}

// Two round brushes side by side, each under its own hood, bridged by the motor, with a
// single handle leaning back toward the operator.
rw::MeshPtr TwinRotaryMesh() {
  MeshBuilder b;
  for (float x : {-0.2f, 0.2f}) {
    b.Cylinder(0.19f, 0.05f, 16, Bristle, MeshBuilder::At({x, 0.025f, 0}));
    b.Cylinder(0.21f, 0.08f, 16, Teal, MeshBuilder::At({x, 0.09f, 0}));
    b.Cylinder(0.06f, 0.03f, 10, Steel, MeshBuilder::At({x, 0.145f, 0}));
  }
  return b.Cube({0.34f, 0.10f, 0.18f}, Steel, MeshBuilder::At({0, 0.18f, 0}))
      .Cube({0.20f, 0.12f, 0.16f}, glm::vec4(glm::vec3(Teal) * 0.8f, 1), MeshBuilder::At({0, 0.29f, 0}))
      .Cylinder(0.03f, 1.0f, 8, Steel, MeshBuilder::At({0, 0.77f, -0.265f}, {-32, 0, 0}))
      .Cube({0.36f, 0.06f, 0.06f}, Rubber, MeshBuilder::At({0, 1.19f, -0.53f}))
      .FlatShade()
      .Build("TwinBrushRotary");
}

// A cordless hand vacuum held nozzle-down: a wedge nozzle, a clear dust bin, the motor
// body and a loop handle.
rw::MeshPtr HandVacuumMesh() {
  rw::MeshPtr upright = MeshBuilder()
                            .Cube({0.06f, 0.05f, 0.16f}, Rubber, MeshBuilder::At({0, 0.025f, 0}))
                            .Cylinder(0.05f, 0.14f, 12, BinClear, MeshBuilder::At({0, 0.12f, 0}))
                            .Cylinder(0.06f, 0.16f, 12, Teal, MeshBuilder::At({0, 0.27f, 0}))
                            .Cube({0.04f, 0.18f, 0.04f}, Rubber, MeshBuilder::At({-0.09f, 0.30f, 0}))
                            .Cube({0.09f, 0.04f, 0.04f}, Rubber, MeshBuilder::At({-0.05f, 0.37f, 0}))
                            .Build("HandVacuumUpright");
  // Held at a slant, nozzle on the pile, leaning sideways so its profile reads from the
  // doorway camera.
  return MeshBuilder()
      .Append(*upright, MeshBuilder::At({0, 0, 0}, {0, 0, -50}, glm::vec3(1.5f)))
      .FlatShade()
      .Build("HandVacuum");
}

// A shop vacuum: the wide floor head at the origin, its wand rising to a hose that loops
// over to the red barrel on castors standing beside it.
rw::MeshPtr ShopVacuumMesh() {
  return MeshBuilder()
      .Cube({0.42f, 0.04f, 0.10f}, Rubber, MeshBuilder::At({0, 0.02f, 0}))
      .Cube({0.10f, 0.05f, 0.08f}, Steel, MeshBuilder::At({0, 0.065f, 0.02f}))
      .Cylinder(0.022f, 0.7f, 8, Steel, MeshBuilder::At({0, 0.40f, 0.14f}, {20, 0, 0}))
      .Cylinder(0.035f, 0.45f, 8, Rubber, MeshBuilder::At({0.18f, 0.80f, 0.24f}, {0, 0, -60}))
      .Cylinder(0.035f, 0.45f, 8, Rubber, MeshBuilder::At({0.52f, 0.78f, 0.24f}, {0, 0, 70}))
      .Cylinder(0.035f, 0.25f, 8, Rubber, MeshBuilder::At({0.70f, 0.62f, 0.24f}))
      .Cylinder(0.22f, 0.46f, 16, BarrelRed, MeshBuilder::At({0.75f, 0.28f, 0.24f}))
      .Cylinder(0.23f, 0.06f, 16, Rubber, MeshBuilder::At({0.75f, 0.54f, 0.24f}))
      .Sphere(0.03f, 8, 6, Rubber, MeshBuilder::At({0.60f, 0.03f, 0.10f}))
      .Sphere(0.03f, 8, 6, Rubber, MeshBuilder::At({0.90f, 0.03f, 0.10f}))
      .Sphere(0.03f, 8, 6, Rubber, MeshBuilder::At({0.75f, 0.03f, 0.44f}))
      .FlatShade()
      .Build("ShopVacuum");
}

// ---- effects --------------------------------------------------------------------------

// The lance's stream: narrower and denser than the pipe's, and it kicks back off the pile
// in a spray of drops.
void JetStream(rw::ParticleSystem& ps) {
  effects::WaterStream(ps);
  ps.ShapeAngle = 3;
  ps.ShapeRadius = 0.01f;
  ps.StartSpeed = {6, 8};
  ps.StartSize = {0.05f, 0.08f};
  ps.RateOverTime = 320;
  ps.Bounce = 0.3f;
  ps.Dampen = 0.3f;
  ps.LifetimeLoss = 0.35f;
  ps.MaxParticles = 500;
}

// Fine dust drawn up around the head of a vacuum while it works.
void SuctionDust(rw::ParticleSystem& ps) {
  effects::DustPuff(ps);
  ps.Looping = true;
  ps.Duration = 1;
  ps.Bursts.clear();
  ps.RateOverTime = 30;
  ps.StartSize = {0.05f, 0.12f};
  ps.StartLifetime = {0.3f, 0.6f};
  ps.GravityModifier = -0.3f;
  ps.MaxParticles = 60;
}

// ---- templates ------------------------------------------------------------------------

void BuildWater(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/Water");
  // The pipe hangs a metre above the spot it rinses: its decal reaches down that far.
  const rw::PaintBrush brush{.Size = 0.35f, .Hardness = 0.3f, .Strength = 0.22f};
  rw::SceneObject* model = MakeModel(o, mesh, {0.45f, 2.2f, 0.45f}, brush);
  model->GetComponent<rw::PaintDecal>()->Depth = 1.3f;
  auto* tool = Wire<Water>(o, model, ToolClipNames().WaterPipe);
  tool->WaterParticle.Reset(Effect(*model, "WaterParticle", effects::WaterStream));
  tool->WaterParticle->SetTag("Water");  // rinse water: foam it reaches dissolves
  tool->Splash.Reset(Effect(o, "Splash", effects::WaterSplash));
  rw::SceneObject* grow = rw::CreateObject("WaterGrow", &o);
  tool->WaterGrow.Reset(grow);
}

void BuildJet(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/PowerJetTool");
  // A tight, strong jet: a small footprint that bites harder than the pipe's shower.
  const rw::PaintBrush brush{.Size = 0.26f, .Hardness = 0.55f, .Strength = 0.32f};
  rw::SceneObject* model = MakeModel(o, mesh, {0.34f, 2.0f, 0.34f}, brush);
  model->GetComponent<rw::PaintDecal>()->Depth = 1.1f;
  auto* tool = Wire<PowerJetTool>(o, model, ToolClipNames().JetSpray);
  tool->ModelHeight = {0, 0.8f, 0};
  tool->WaterParticle.Reset(Effect(*model, "WaterParticle", JetStream));
  tool->WaterParticle->SetTag("Water");
  tool->Splash.Reset(Effect(o, "Splash", effects::WaterSplash));
  tool->WaterGrow.Reset(rw::CreateObject("WaterGrow", &o));
}

// Both rotary machines: the pad's footprint, foam from the pad over the rug.
template <typename T>
T* BuildRotary(rw::SceneObject& o, const char* prefab, float padSize, const std::vector<std::string>& clips) {
  const rw::PaintBrush brush{.Size = padSize, .Hardness = 0.7f, .Strength = 0.2f};
  rw::SceneObject* model = MakeModel(o, ToolModelMesh(prefab), {padSize, 0.3f, padSize}, brush);
  auto* tool = Wire<T>(o, model, clips);
  tool->ModelHeight = {0, 0.02f, 0};
  tool->Particle1.Reset(Effect(*model, "Particle1", effects::FoamBubbles));
  return tool;
}

void BuildMachine(rw::SceneObject& o) {
  BuildRotary<Machine>(o, "Tools/Machine", 0.72f, ToolClipNames().RotaryMachine);
}

void BuildTwinRotary(rw::SceneObject& o) {
  auto* tool = BuildRotary<CRBR2Clean2>(o, "Tools/CRBR2Clean2", 0.78f, ToolClipNames().RotaryMachine);
  // One sound, started once per press: the motor's loop, a little higher for the smaller
  // twin brushes.
  tool->SoundSource->Clip = tool->Clip.size() > 1 ? tool->Clip[1] : nullptr;
  tool->SoundSource->Loop = true;
  tool->SoundSource->Pitch = 1.2f;
}

void BuildHandVacuum(rw::SceneObject& o) {
  // The nozzle is small, but it pulls from a hand's width around it.
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Square, .Size = 0.3f, .Hardness = 0.6f, .Strength = 0.3f};
  rw::SceneObject* model = MakeModel(o, ToolModelMesh("Tools/HandVasumeScript"), {0.4f, 0.3f, 0.4f}, brush);
  auto* tool = Wire<HandVasumeScript>(o, model, ToolClipNames().HandVacuum);
  tool->ModelHeight = {0, 0.03f, 0};
  // A small motor: the vacuum's sounds, higher.
  tool->SoundSource->Pitch = 1.3f;
}

void BuildShopVacuum(rw::SceneObject& o) {
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Square, .Size = 0.42f, .Hardness = 0.7f, .Strength = 0.25f};
  rw::SceneObject* model = MakeModel(o, ToolModelMesh("Tools/Vacume"), {0.5f, 0.3f, 0.36f}, brush);
  auto* tool = Wire<Vacume>(o, model, ToolClipNames().HandVacuum);
  tool->ModelHeight = {0, 0.02f, 0};
  // The head pulls from a little in front of and behind its lip, hence the deeper collider.
  // The vacuum plays its source as it stands: the roar, looping.
  tool->SoundSource->Clip = tool->Clip.size() > 1 ? tool->Clip[1] : nullptr;
  tool->SoundSource->Loop = true;
  tool->Particle1.Reset(Effect(*model, "Particle1", SuctionDust));
}

}  // namespace

void RegisterWaterTemplates(rw::World& world) {
  RegisterTool(world, "Tools/Water", WaterMesh, BuildWater);
  RegisterTool(world, "Tools/PowerJetTool", JetMesh, BuildJet);
  RegisterTool(world, "Tools/Machine", MachineMesh, BuildMachine);
  RegisterTool(world, "Tools/CRBR2Clean2", TwinRotaryMesh, BuildTwinRotary);
  RegisterTool(world, "Tools/HandVasumeScript", HandVacuumMesh, BuildHandVacuum);
  RegisterTool(world, "Tools/Vacume", ShopVacuumMesh, BuildShopVacuum);
}

}  // namespace content::tools
