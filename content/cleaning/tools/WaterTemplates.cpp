#include "content/art/Palette.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "content/fx/EffectPresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/Water.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;
using namespace palette;

constexpr glm::vec4 Hose{0.90f, 0.42f, 0.20f, 1};

rw::MeshPtr WaterMesh() {
  return MeshBuilder()
      .Cylinder(0.04f, 0.5f, 12, Hose, MeshBuilder::At({0, 0.25f, 0}))
      .Cylinder(0.06f, 0.1f, 12, Steel, MeshBuilder::At({0, 0.0f, 0}))
      .FlatShade()
      .Build("WaterPipe");
}

void BuildWater(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/Water");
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

}  // namespace

void RegisterWaterTemplates(rw::World& world) { RegisterTool(world, "Tools/Water", WaterMesh, BuildWater); }

}  // namespace content::tools
