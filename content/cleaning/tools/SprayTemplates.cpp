#include "content/art/Palette.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "content/fx/EffectPresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/MudStainRemoval.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;
using namespace palette;

constexpr glm::vec4 Bottle{0.86f, 0.48f, 0.62f, 1};

rw::MeshPtr MudStainRemovalMesh() {
  return MeshBuilder()
      .Cylinder(0.07f, 0.26f, 14, Bottle, MeshBuilder::At({0, 0.13f, 0}))
      .Cube({0.05f, 0.08f, 0.09f}, glm::vec4(0.95f, 0.95f, 0.92f, 1), MeshBuilder::At({0, 0.3f, 0.03f}))
      .FlatShade()
      .Build("MudStainRemoval");
}

void BuildMudStainRemoval(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/MudStainRemoval");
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

void RegisterSprayTemplates(rw::World& world) {
  RegisterTool(world, "Tools/MudStainRemoval", MudStainRemovalMesh, BuildMudStainRemoval);
}

}  // namespace content::tools
