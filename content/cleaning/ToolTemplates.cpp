#include "content/cleaning/ToolTemplates.h"

#include "content/art/Palette.h"

#include "content/audio/ClipBanks.h"
#include "content/fx/EffectPresets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/TouchPainter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/session/ToolCleanCarpetRatio.h"
#include "game/tools/Brush.h"
#include "game/tools/MudStainRemoval.h"
#include "game/tools/Water.h"
#include "game/tools/Wiper.h"

namespace content {
namespace {
using rw::MeshBuilder;

using namespace palette;
constexpr glm::vec4 Bristle{0.93f, 0.84f, 0.55f, 1};
constexpr glm::vec4 Hose{0.90f, 0.42f, 0.20f, 1};

// The moving part: mesh, working collider, kinematic body, probe and decal. Tools never
// catch the pointer's ray, so the model sits on the layer rays ignore.
rw::SceneObject* MakeModel(rw::SceneObject& tool, rw::MeshPtr mesh, glm::vec3 colliderSize, const rw::PaintBrush& brush) {
  rw::SceneObject* model = rw::CreateObject("Model", &tool);
  model->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
  model->AddComponent<rw::MeshRenderer>(std::move(mesh), rw::Material::MakeLit(glm::vec4(1)));
  auto* collider = model->AddComponent<rw::BoxCollider>();
  collider->Size = colliderSize;
  collider->SetEnabled(false);
  auto* body = model->AddComponent<rw::Rigidbody>();
  body->IsKinematic = true;
  body->UseGravity = false;
  auto* probe = model->AddComponent<ToolCleanCarpetRatio>();
  probe->StainsThreshold = 0.6f;
  auto* decal = model->AddComponent<rw::PaintDecal>();
  decal->Brush = brush;
  decal->PaintWhileOn.Reset(collider);
  return model;
}

template <typename T>
T* Wire(rw::SceneObject& tool, rw::SceneObject* model, const std::vector<std::string>& clips) {
  auto* behaviour = tool.AddComponent<T>();
  behaviour->Model.Reset(model);
  behaviour->_qxPaint.Reset(model->GetComponent<rw::PaintDecal>());
  behaviour->SoundSource.Reset(tool.AddComponent<rw::AudioSource>());
  behaviour->Clip = GameClips().List(clips);
  return behaviour;
}

rw::SceneObject* Effect(rw::SceneObject& parent, const std::string& name, void (*preset)(rw::ParticleSystem&)) {
  rw::SceneObject* o = rw::CreateObject(name, &parent);
  preset(*o->AddComponent<rw::ParticleSystem>());
  o->SetActive(false);
  return o;
}

void BuildBrush(rw::SceneObject& o) {
  auto mesh = MeshBuilder()
                  .Cube({0.34f, 0.06f, 0.16f}, Teal, MeshBuilder::At({0, 0.05f, 0}))
                  .Cube({0.30f, 0.04f, 0.13f}, Bristle, MeshBuilder::At({0, 0.0f, 0}))
                  .Cylinder(0.025f, 0.28f, 10, Honey * 0.85f, MeshBuilder::At({0, 0.2f, -0.05f}, {-25, 0, 0}))
                  .FlatShade()
                  .Build("Brush");
  rw::PaintBrush brush;
  brush.Shape = rw::BrushShape::Square;
  brush.Size = 0.3f;
  brush.Strength = 0.18f;
  brush.Hardness = 0.5f;
  rw::SceneObject* model = MakeModel(o, mesh, {0.5f, 0.2f, 0.36f}, brush);
  auto* tool = Wire<Brush>(o, model, ToolClipNames().Brush);
  tool->ModelHeight = {0, 0.05f, 0};
  tool->Particles.Reset(Effect(*model, "Particles", effects::FoamBubbles));
}

void BuildWater(rw::SceneObject& o) {
  auto mesh = MeshBuilder()
                  .Cylinder(0.04f, 0.5f, 12, Hose, MeshBuilder::At({0, 0.25f, 0}))
                  .Cylinder(0.06f, 0.1f, 12, Steel, MeshBuilder::At({0, 0.0f, 0}))
                  .FlatShade()
                  .Build("WaterPipe");
  rw::PaintBrush brush;
  brush.Size = 0.35f;
  brush.Strength = 0.22f;
  brush.Hardness = 0.3f;
  // The pipe hangs a metre above the spot it rinses: its decal reaches down that far.
  rw::SceneObject* model = MakeModel(o, mesh, {0.45f, 2.2f, 0.45f}, brush);
  model->GetComponent<rw::PaintDecal>()->Depth = 1.3f;
  auto* tool = Wire<Water>(o, model, ToolClipNames().WaterPipe);
  tool->WaterParticle.Reset(Effect(*model, "WaterParticle", effects::WaterStream));
  tool->Splash.Reset(Effect(o, "Splash", effects::WaterSplash));
  rw::SceneObject* grow = rw::CreateObject("WaterGrow", &o);
  tool->WaterGrow.Reset(grow);
}

void BuildWiper(rw::SceneObject& o) {
  auto mesh = MeshBuilder()
                  .Cube({0.5f, 0.05f, 0.04f}, Rubber, MeshBuilder::At({0, 0.0f, 0}))
                  .Cube({0.52f, 0.05f, 0.07f}, Teal, MeshBuilder::At({0, 0.05f, 0}))
                  .Cylinder(0.02f, 0.5f, 8, Steel, MeshBuilder::At({0, 0.3f, -0.1f}, {-30, 0, 0}))
                  .FlatShade()
                  .Build("Wiper");
  rw::PaintBrush brush;
  brush.Shape = rw::BrushShape::Square;
  brush.Size = 0.45f;
  brush.Strength = 0.25f;
  rw::SceneObject* model = MakeModel(o, mesh, {0.6f, 0.2f, 0.22f}, brush);
  auto* tool = Wire<Wiper>(o, model, ToolClipNames().Squeegee);
  tool->ModelHeight = {0, 0.04f, 0};
  // The touch painter pushes water off the rug's layers once a stroke is under way.
  auto* painter = o.AddComponent<rw::TouchPainter>();
  painter->Brush = brush;
  painter->Brush.Strength = 0.12f;
  tool->_qxPaintDecal.Reset(painter);
  tool->EnabledLayer = rw::Layers::Mask({"DefaultLayer", "StainsTreatment", "StainsLayers", "DustRemoval"});
  tool->DisabledLayer = 0;
  tool->_waterGrowtDecal.Reset(model->GetComponent<rw::PaintDecal>());
  tool->Particle1.Reset(Effect(*model, "Particle1", effects::WaterSplash));
}

void BuildMudStainRemoval(rw::SceneObject& o) {
  constexpr glm::vec4 Bottle{0.86f, 0.48f, 0.62f, 1};
  auto mesh = MeshBuilder()
                  .Cylinder(0.07f, 0.26f, 14, Bottle, MeshBuilder::At({0, 0.13f, 0}))
                  .Cube({0.05f, 0.08f, 0.09f}, glm::vec4(0.95f, 0.95f, 0.92f, 1), MeshBuilder::At({0, 0.3f, 0.03f}))
                  .FlatShade()
                  .Build("MudStainRemoval");
  // The remover works the mud loose: a soft, gentle lift of the general dirt around it.
  rw::PaintBrush brush;
  brush.Size = 0.3f;
  brush.Strength = 0.06f;
  brush.Hardness = 0.2f;
  rw::SceneObject* model = MakeModel(o, mesh, {0.4f, 0.2f, 0.4f}, brush);
  auto* tool = Wire<MudStainRemoval>(o, model, ToolClipNames().ContinuousSpray);
  tool->ModelHeight = {0, 0.12f, 0};
  rw::SceneObject* mist = rw::CreateObject("Particles", model);
  effects::SprayMist(*mist->AddComponent<rw::ParticleSystem>(), glm::vec4(0.95f, 0.6f, 0.75f, 0.6f));
  mist->SetActive(false);
  tool->Particles.Reset(mist);
}

}  // namespace

void RegisterToolTemplates(rw::World& world) {
  world.RegisterTemplate("Tools/Brush", BuildBrush);
  world.RegisterTemplate("Tools/Water", BuildWater);
  world.RegisterTemplate("Tools/Wiper", BuildWiper);
  world.RegisterTemplate("Tools/MudStainRemoval", BuildMudStainRemoval);
}

}  // namespace content
