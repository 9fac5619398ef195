#include "content/art/Palette.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "content/fx/EffectPresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/Brush.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;
using namespace palette;

constexpr glm::vec4 Bristle{0.93f, 0.84f, 0.55f, 1};

rw::MeshPtr BrushMesh() {
  return MeshBuilder()
      .Cube({0.34f, 0.06f, 0.16f}, Teal, MeshBuilder::At({0, 0.05f, 0}))
      .Cube({0.30f, 0.04f, 0.13f}, Bristle, MeshBuilder::At({0, 0.0f, 0}))
      .Cylinder(0.025f, 0.28f, 10, Honey * 0.85f, MeshBuilder::At({0, 0.2f, -0.05f}, {-25, 0, 0}))
      .FlatShade()
      .Build("Brush");
}

void BuildBrush(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/Brush");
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

}  // namespace

void RegisterScrubbingTemplates(rw::World& world) { RegisterTool(world, "Tools/Brush", BrushMesh, BuildBrush); }

}  // namespace content::tools
