#include "content/art/Palette.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "content/fx/EffectPresets.h"
#include "engine/core/Layers.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/paint/TouchPainter.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/Wiper.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;
using namespace palette;

rw::MeshPtr WiperMesh() {
  return MeshBuilder()
      .Cube({0.5f, 0.05f, 0.04f}, Rubber, MeshBuilder::At({0, 0.0f, 0}))
      .Cube({0.52f, 0.05f, 0.07f}, Teal, MeshBuilder::At({0, 0.05f, 0}))
      .Cylinder(0.02f, 0.5f, 8, Steel, MeshBuilder::At({0, 0.3f, -0.1f}, {-30, 0, 0}))
      .FlatShade()
      .Build("Wiper");
}

void BuildWiper(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/Wiper");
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

}  // namespace

void RegisterSqueegeeTemplates(rw::World& world) { RegisterTool(world, "Tools/Wiper", WiperMesh, BuildWiper); }

}  // namespace content::tools
