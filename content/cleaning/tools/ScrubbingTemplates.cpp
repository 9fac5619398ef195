#include <cmath>
#include <glm/trigonometric.hpp>

#include "content/art/Palette.h"
#include "content/cleaning/SceneLife.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "content/fx/EffectPresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/Brush.h"
#include "game/tools/FoamBrushTool.h"
#include "game/tools/ModernBroom.h"
#include "game/tools/StrawBrushTool.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;
using namespace palette;

constexpr glm::vec4 Bristle{0.93f, 0.84f, 0.55f, 1};
constexpr glm::vec4 BroomBristle{0.20f, 0.22f, 0.24f, 1};
constexpr glm::vec4 BroomTip{0.85f, 0.36f, 0.22f, 1};
constexpr glm::vec4 Straw{0.86f, 0.72f, 0.40f, 1};
constexpr glm::vec4 StrawDark{0.74f, 0.58f, 0.30f, 1};
constexpr glm::vec4 Twine{0.70f, 0.22f, 0.18f, 1};
constexpr glm::vec4 Sponge{0.98f, 0.86f, 0.45f, 1};
constexpr glm::vec4 FoamWhite{0.97f, 0.98f, 1.0f, 1};
constexpr glm::vec4 ShampooSuds{0.96f, 0.92f, 1.0f, 0.95f};

// The straw brush's model hangs this far above the touched point with its straw reaching
// down to the rug, so its dust puff (0.3 below the model) starts at the pile.
constexpr float StrawReach = 0.32f;

rw::MeshPtr BrushMesh() {
  return MeshBuilder()
      .Cube({0.34f, 0.06f, 0.16f}, Teal, MeshBuilder::At({0, 0.05f, 0}))
      .Cube({0.30f, 0.04f, 0.13f}, Bristle, MeshBuilder::At({0, 0.0f, 0}))
      .Cylinder(0.025f, 0.28f, 10, Honey * 0.85f, MeshBuilder::At({0, 0.2f, -0.05f}, {-25, 0, 0}))
      .FlatShade()
      .Build("Brush");
}

// A wide push broom: a teal block with dark split-tip bristles (orange tips) and a long
// honey handle raked away from the camera, so it reads at full length from above.
rw::MeshPtr BroomMesh() {
  return MeshBuilder()
      .Cube({0.62f, 0.07f, 0.11f}, Teal, MeshBuilder::At({0, 0.09f, 0}))
      .Cube({0.58f, 0.05f, 0.09f}, BroomBristle, MeshBuilder::At({0, 0.035f, 0}))
      .Cube({0.58f, 0.02f, 0.09f}, BroomTip, MeshBuilder::At({0, 0.0f, 0}))
      .Cylinder(0.045f, 0.06f, 10, Steel, MeshBuilder::At({0, 0.14f, 0.02f}, {55, 0, 0}))
      .Cylinder(0.022f, 1.15f, 10, Honey, MeshBuilder::At({0, 0.47f, 0.47f}, {55, 0, 0}))
      .Cylinder(0.03f, 0.14f, 10, Rubber, MeshBuilder::At({0, 0.8f, 0.94f}, {55, 0, 0}))
      .FlatShade()
      .Build("ModernBroom");
}

// A straw whisk: a bundle of straw tied with red twine under a short handle, its stalks
// fanning out to the rug below the model's origin.
rw::MeshPtr StrawBrushMesh() {
  MeshBuilder b;
  b.Cylinder(0.045f, 0.32f, 10, Honey, MeshBuilder::At({0, 0.16f, 0}));
  b.Cylinder(0.07f, 0.05f, 12, Twine, MeshBuilder::At({0, 0.0f, 0}));
  b.Cylinder(0.075f, 0.035f, 12, Twine, MeshBuilder::At({0, -0.1f, 0}));
  // Stalks in two rings, tilted outward so the bundle flares at the bottom.
  for (int i = 0; i < 18; ++i) {
    const float a = static_cast<float>(i) * 360.0f / 18.0f;
    const bool outer = i % 2 == 0;
    const float tilt = outer ? 22.0f : 12.0f;
    const glm::vec4 c = outer ? Straw : StrawDark;
    const float r = glm::radians(a);
    const float spread = outer ? 0.07f : 0.04f;
    b.Cylinder(outer ? 0.02f : 0.017f, StrawReach, 5, c,
               MeshBuilder::At({std::sin(r) * spread, -StrawReach * 0.5f, std::cos(r) * spread},
                               {std::cos(r) * tilt, 0, -std::sin(r) * tilt}));
  }
  // Held at a slant, handle away from the camera, as a hand flicks it over the pile.
  rw::MeshPtr upright = b.Build();
  return MeshBuilder().Append(*upright, MeshBuilder::At({0, 0, 0}, {30, 0, 0})).FlatShade().Build("StrawBrush");
}

// A foam pad brush: a thick yellow sponge under a teal shampoo cartridge with a grip,
// a few bubbles of foam clinging to the pad's edge.
rw::MeshPtr FoamBrushMesh() {
  return MeshBuilder()
      .Cube({0.32f, 0.07f, 0.18f}, Sponge, MeshBuilder::At({0, 0.015f, 0}))
      .Cube({0.30f, 0.04f, 0.16f}, Teal, MeshBuilder::At({0, 0.07f, 0}))
      .Cylinder(0.05f, 0.12f, 12, Teal * 0.8f, MeshBuilder::At({0, 0.15f, 0}))
      .Cylinder(0.024f, 0.3f, 10, Rubber, MeshBuilder::At({0, 0.3f, 0.08f}, {30, 0, 0}))
      .Sphere(0.035f, 8, 6, FoamWhite, MeshBuilder::At({0.15f, 0.02f, 0.08f}))
      .Sphere(0.028f, 8, 6, FoamWhite, MeshBuilder::At({-0.12f, 0.01f, 0.09f}))
      .Sphere(0.03f, 8, 6, FoamWhite, MeshBuilder::At({0.05f, 0.0f, 0.095f}))
      .FlatShade()
      .Build("FoamBrush");
}

void BuildBrush(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/Brush");
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Square, .Size = 0.3f, .Hardness = 0.5f, .Strength = 0.18f};
  rw::SceneObject* model = MakeModel(o, mesh, {0.5f, 0.2f, 0.36f}, brush);
  auto* tool = Wire<Brush>(o, model, ToolClipNames().Brush);
  tool->ModelHeight = {0, 0.05f, 0};
  tool->Particles.Reset(Effect(*model, "Particles", effects::FoamBubbles));
}

void BuildModernBroom(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/ModernBroom");
  // A wide footprint with a firm edge: the broom sweeps a broad strip in one pass.
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Square, .Size = 0.55f, .Hardness = 0.7f, .Strength = 0.16f};
  rw::SceneObject* model = MakeModel(o, mesh, {0.66f, 0.2f, 0.3f}, brush);
  auto* tool = Wire<ModernBroom>(o, model, ToolClipNames().Broom);
  tool->ModelHeight = {0, 0.04f, 0};
  tool->Particles.Reset(Effect(*model, "Particles", effects::BroomGrit));
}

void BuildStrawBrush(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/StrawBrushTool");
  // Soft and round: straw flicks the surface dust off rather than scrubbing.
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Circle, .Size = 0.4f, .Hardness = 0.35f, .Strength = 0.2f};
  rw::SceneObject* model = MakeModel(o, mesh, {0.36f, 0.3f, 0.36f}, brush);
  model->GetComponent<rw::BoxCollider>()->Center = {0, -StrawReach + 0.12f, 0};
  model->GetComponent<rw::PaintDecal>()->Depth = StrawReach + 0.3f;
  auto* tool = Wire<StrawBrushTool>(o, model, ToolClipNames().StrawBrush);
  tool->ModelHeight = {0, StrawReach, 0};
  tool->Delay = 0.25f;
  tool->DustPartical = "Effects/DustPuff";
  // The straw brush plays its source's own clip, looping while it works.
  tool->SoundSource->Clip = tool->Clip.empty() ? nullptr : tool->Clip[0];
  tool->SoundSource->Loop = true;
}

void BuildFoamBrush(rw::SceneObject& o) {
  auto mesh = ToolModelMesh("Tools/FoamBrushTool");
  const rw::PaintBrush brush{.Shape = rw::BrushShape::Square, .Size = 0.32f, .Hardness = 0.4f, .Strength = 0.2f};
  rw::SceneObject* model = MakeModel(o, mesh, {0.4f, 0.2f, 0.26f}, brush);
  auto* tool = Wire<FoamBrushTool>(o, model, ToolClipNames().Foam);
  tool->ModelHeight = {0, 0.05f, 0};
  // Shampoo suds drop off the pad and leave foam on the pile; bubbles rise from it too.
  rw::SceneObject* lather = MakeSoapLather(*model, ShampooSuds);
  Effect(*lather, "Bubbles", effects::FoamBubbles)->SetActive(true);
  tool->Particles.Reset(lather);
}

// The straw brush's puff: a copy is made at each puff and destroyed a second later.
void BuildDustPuff(rw::SceneObject& o) { effects::DustPuff(*o.AddComponent<rw::ParticleSystem>()); }

}  // namespace

void RegisterScrubbingTemplates(rw::World& world) {
  RegisterTool(world, "Tools/Brush", BrushMesh, BuildBrush);
  RegisterTool(world, "Tools/ModernBroom", BroomMesh, BuildModernBroom);
  RegisterTool(world, "Tools/StrawBrushTool", StrawBrushMesh, BuildStrawBrush);
  RegisterTool(world, "Tools/FoamBrushTool", FoamBrushMesh, BuildFoamBrush);
  world.RegisterTemplate("Effects/DustPuff", BuildDustPuff);
}

}  // namespace content::tools
