#include "content/art/Palette.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "content/fx/EffectPresets.h"
#include "engine/core/Layers.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/paint/TouchPainter.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/MetalSqueegee.h"
#include "game/tools/PlasticSqueegy.h"
#include "game/tools/Wiper.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;
using namespace palette;

constexpr glm::vec4 ClearPlastic{0.72f, 0.90f, 0.96f, 1};
constexpr glm::vec4 ClearPlasticEdge{0.55f, 0.80f, 0.90f, 1};
constexpr glm::vec4 SteelDark{0.48f, 0.51f, 0.55f, 1};

rw::MeshPtr WiperMesh() {
  return MeshBuilder()
      .Cube({0.5f, 0.05f, 0.04f}, Rubber, MeshBuilder::At({0, 0.0f, 0}))
      .Cube({0.52f, 0.05f, 0.07f}, Teal, MeshBuilder::At({0, 0.05f, 0}))
      .Cylinder(0.02f, 0.5f, 8, Steel, MeshBuilder::At({0, 0.3f, -0.1f}, {-30, 0, 0}))
      .FlatShade()
      .Build("Wiper");
}

// A clear plastic hand squeegee: a pale, see-through-blue blade with a thin rubber lip
// and a short moulded grip standing up from its middle.
rw::MeshPtr PlasticMesh() {
  return MeshBuilder()
      .Cube({0.40f, 0.02f, 0.02f}, Rubber, MeshBuilder::At({0, 0.0f, 0}))
      .Cube({0.42f, 0.07f, 0.025f}, ClearPlastic, MeshBuilder::At({0, 0.045f, 0}))
      .Cube({0.44f, 0.02f, 0.05f}, ClearPlasticEdge, MeshBuilder::At({0, 0.09f, 0}))
      .Cube({0.06f, 0.16f, 0.04f}, ClearPlasticEdge, MeshBuilder::At({0, 0.17f, 0.03f}, {25, 0, 0}))
      .Capsule(0.035f, 0.22f, 10, Teal, MeshBuilder::At({0, 0.32f, 0.1f}, {25, 0, 0}))
      .FlatShade()
      .Build("PlasticSqueegy");
}

// A heavy steel floor squeegee: a brushed-steel channel holding a black rubber blade,
// a steel socket and a long steel handle with a rubber grip at the top.
rw::MeshPtr MetalMesh() {
  return MeshBuilder()
      .Cube({0.60f, 0.035f, 0.03f}, Rubber, MeshBuilder::At({0, 0.0f, 0}))
      .Cube({0.62f, 0.06f, 0.07f}, Steel, MeshBuilder::At({0, 0.045f, 0}))
      .Cube({0.63f, 0.015f, 0.075f}, SteelDark, MeshBuilder::At({0, 0.08f, 0}))
      .Cylinder(0.04f, 0.08f, 10, SteelDark, MeshBuilder::At({0, 0.11f, 0.02f}, {55, 0, 0}))
      .Cylinder(0.02f, 1.0f, 10, Steel, MeshBuilder::At({0, 0.4f, 0.41f}, {55, 0, 0}))
      .Cylinder(0.028f, 0.16f, 10, Rubber, MeshBuilder::At({0, 0.7f, 0.82f}, {55, 0, 0}))
      .FlatShade()
      .Build("MetalSqueegee");
}

// The rug's dirt layers the touch painter may reach once a stroke is under way.
rw::LayerMask RugLayers() {
  return rw::Layers::Mask({"DefaultLayer", "StainsTreatment", "StainsLayers", "DustRemoval"});
}

// The parts every squeegee template has: model (a solid blade, so foam in its way is
// pushed along), the touch painter with its two ray masks, the splash of water at the blade.
template <typename T>
T* BuildSqueegee(rw::SceneObject& o, const std::string& prefab, glm::vec3 collider, const rw::PaintBrush& brush,
                 float painterStrength, const std::vector<std::string>& clips) {
  rw::SceneObject* model = MakeModel(o, ToolModelMesh(prefab), collider, brush);
  auto* tool = Wire<T>(o, model, clips);
  tool->ModelHeight = {0, 0.04f, 0};
  auto* painter = o.AddComponent<rw::TouchPainter>();
  painter->Brush = brush;
  painter->Brush.Strength = painterStrength;
  tool->_qxPaintDecal.Reset(painter);
  tool->EnabledLayer = RugLayers();
  tool->DisabledLayer = 0;
  tool->Particle1.Reset(Effect(*model, "Particle1", effects::WaterSplash));
  return tool;
}

// The wet trail a blade leaves: a decal of its own on a child of the model, working with
// the blade's collider. Its mask is set once when the tool starts, so it must not be the
// model's cleaning decal, whose mask changes with every layer the rug profile adds.
rw::PaintDecal* WaterGrowtDecal(rw::SceneObject& model, const rw::PaintBrush& brush) {
  rw::SceneObject* trail = rw::CreateObject("WaterGrowt", &model);
  auto* decal = trail->AddComponent<rw::PaintDecal>();
  decal->Brush = brush;
  decal->PaintWhileOn.Reset(model.GetComponent<rw::BoxCollider>());
  return decal;
}

void BuildWiper(rw::SceneObject& o) {
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Square, .Size = 0.45f, .Strength = 0.25f};
  auto* tool = BuildSqueegee<Wiper>(o, "Tools/Wiper", {0.6f, 0.2f, 0.22f}, brush, 0.12f, ToolClipNames().Squeegee);
  tool->_waterGrowtDecal.Reset(WaterGrowtDecal(*tool->Model, brush));
}

// Narrower and gentler than the wiper: light strokes for delicate rugs.
void BuildPlastic(rw::SceneObject& o) {
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Square, .Size = 0.38f, .Hardness = 0.5f, .Strength = 0.2f};
  auto* tool = BuildSqueegee<PlasticSqueegy>(o, "Tools/PlasticSqueegy", {0.5f, 0.2f, 0.2f}, brush, 0.1f,
                                             ToolClipNames().PlasticSqueegee);
  tool->_waterGrowtDecal.Reset(WaterGrowtDecal(*tool->Model, brush));
}

// Wide and firm: the steel blade presses the last water out in fewer passes.
void BuildMetal(rw::SceneObject& o) {
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Square, .Size = 0.55f, .Hardness = 0.75f, .Strength = 0.3f};
  auto* tool = BuildSqueegee<MetalSqueegee>(o, "Tools/MetalSqueegee", {0.7f, 0.2f, 0.24f}, brush, 0.15f,
                                            ToolClipNames().MetalSqueegee);
  // A press plays the source's current clip: the scrape, ready before the first stroke.
  tool->SoundSource->Clip = tool->Clip.empty() ? nullptr : tool->Clip[0];
}

}  // namespace

void RegisterSqueegeeTemplates(rw::World& world) {
  RegisterTool(world, "Tools/Wiper", WiperMesh, BuildWiper);
  RegisterTool(world, "Tools/PlasticSqueegy", PlasticMesh, BuildPlastic);
  RegisterTool(world, "Tools/MetalSqueegee", MetalMesh, BuildMetal);
}

}  // namespace content::tools
