#include "content/art/Palette.h"
#include "content/cleaning/SceneLife.h"
#include "content/cleaning/ToolTemplates.h"
#include "content/cleaning/tools/ToolParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/Detergent.h"
#include "game/tools/LiquidBlueSoap.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;

constexpr glm::vec4 SoapWhite{0.96f, 0.95f, 0.9f, 1};
constexpr glm::vec4 SoapBlue{0.25f, 0.52f, 0.9f, 1};
constexpr glm::vec4 LatherWhite{1, 1, 1, 0.9f};
constexpr glm::vec4 LatherBlue{0.7f, 0.84f, 1, 0.9f};

// A bar of soap with softened edges and a pressed-in mark on top.
rw::MeshPtr SoapBarMesh() {
  return MeshBuilder()
      .Cube({0.16f, 0.045f, 0.1f}, SoapWhite, MeshBuilder::At({0, 0.0225f, 0}))
      .Cube({0.15f, 0.01f, 0.09f}, SoapWhite * 0.97f, MeshBuilder::At({0, 0.05f, 0}))
      .Cube({0.07f, 0.004f, 0.035f}, glm::vec4(0.85f, 0.86f, 0.8f, 1), MeshBuilder::At({0, 0.056f, 0}))
      .FlatShade()
      .Build("SoapBar");
}

// A squat bottle of blue soap tipped over its own puddle.
rw::MeshPtr BlueSoapMesh() {
  return MeshBuilder()
      .Cylinder(0.14f, 0.004f, 20, SoapBlue * 0.9f, MeshBuilder::At({0, 0.002f, 0}))
      .Cylinder(0.055f, 0.18f, 14, SoapBlue, MeshBuilder::At({0, 0.14f, 0.02f}, {-30, 0, 0}))
      .Cylinder(0.03f, 0.04f, 12, glm::vec4(0.95f, 0.95f, 0.92f, 1), MeshBuilder::At({0, 0.07f, -0.07f}, {-30, 0, 0}))
      .FlatShade()
      .Build("BlueSoap");
}

// The soaps work gently: a soft, wide lift of the grime they are rubbed over.
rw::PaintBrush SoapBrush(float size) { return {.Size = size, .Hardness = 0.25f, .Strength = 0.08f}; }

template <typename T>
void BuildSoap(rw::SceneObject& o, const std::string& prefab, glm::vec3 colliderSize, float brushSize,
               const glm::vec4& lather) {
  rw::SceneObject* model = MakeModel(o, ToolModelMesh(prefab), colliderSize, SoapBrush(brushSize));
  // Resting where the session puts it, high enough to be seen over the rug.
  model->GetTransform().LocalPosition = {0, 1, 0};
  auto* tool = Wire<T>(o, model, ToolClipNames().Soap);
  tool->ModelHeight = {0, 0.03f, 0};
  // The soaps keep this volume until the tools volume slider moves.
  tool->SoundSource->Volume = 0.8f;
  tool->SoundSource->Loop = false;
  if (!tool->Clip.empty()) tool->SoundSource->Clip = tool->Clip[0];
  tool->Particles.Reset(MakeSoapLather(*model, lather));
}

void BuildDetergent(rw::SceneObject& o) {
  BuildSoap<Detergent>(o, "Tools/Detergent", {0.2f, 0.2f, 0.14f}, 0.22f, LatherWhite);
}

void BuildLiquidBlueSoap(rw::SceneObject& o) {
  BuildSoap<LiquidBlueSoap>(o, "Tools/LiquidBlueSoap", {0.28f, 0.2f, 0.28f}, 0.3f, LatherBlue);
}

}  // namespace

// The soaps: the white soap bar (also the lanolin wool soap) and the liquid blue soap.
void RegisterSoapTemplates(rw::World& world) {
  RegisterTool(world, "Tools/Detergent", SoapBarMesh, BuildDetergent);
  RegisterTool(world, "Tools/LiquidBlueSoap", BlueSoapMesh, BuildLiquidBlueSoap);
  RegisterSceneLifeTemplates(world);
}

}  // namespace content::tools
