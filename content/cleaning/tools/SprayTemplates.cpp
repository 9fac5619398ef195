// The thirteen spray bottles. Their shapes tell the player how they work: the burst
// spotters are trigger sprayers (one squeeze, one puff), the continuous sprays are pump
// bottles, the moth cleaner and the deodorant are aerosol cans, and the musk is a faceted
// scent flacon. Body colour and label band set the bottles of one shape apart; the mist
// carries the chemical's colour.
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/art/Palette.h"
#include "content/cleaning/tools/ToolParts.h"
#include "content/fx/EffectPresets.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "game/tools/sprays/BugSpreyScript.h"
#include "game/tools/sprays/CoffeStainsSpotter.h"
#include "game/tools/sprays/DelicateteSoapScript.h"
#include "game/tools/sprays/DeodrizerBottle.h"
#include "game/tools/sprays/FabricSafeSovlentScript.h"
#include "game/tools/sprays/MildewSpotterScript.h"
#include "game/tools/sprays/MudStainRemoval.h"
#include "game/tools/sprays/PetStainSpotter.h"
#include "game/tools/sprays/ProtienSpotterScript.h"
#include "game/tools/sprays/ScotchGuardScript.h"
#include "game/tools/sprays/SolventSpotterScript.h"
#include "game/tools/sprays/SweatFighting.h"
#include "game/tools/sprays/VictoryMusk.h"

namespace content::tools {
namespace {
using rw::MeshBuilder;
using namespace palette;

enum class Form { Trigger, Pump, Aerosol, Flacon };

// The clip a bottle's template leaves on its sound source, for the bottles that play the
// source's own clip instead of Clip[0]; empty for the others.
struct OwnClip {
  const char* Name = nullptr;
  bool Loop = false;
};

struct Bottle {
  const char* Prefab;
  Form Shape;
  glm::vec4 Body, Band, Head;
  glm::vec4 Mist;
  OwnClip Own;
};

constexpr glm::vec4 White{0.96f, 0.96f, 0.94f, 1};
constexpr glm::vec4 Cream{0.97f, 0.93f, 0.82f, 1};

// Index order is the registration order below. Colours: body, label band, head or cap,
// then the mist.
// clang-format off
constexpr std::array<Bottle, 13> Bottles{{
    // Burst spotters: trigger sprayers.
    {"Tools/PetStainSpotter",    Form::Trigger, {0.95f, 0.80f, 0.33f, 1}, Teal,                     White,
     {1.0f, 0.92f, 0.55f, 0.6f}, {}},
    {"Tools/SweatFighting",      Form::Trigger, {0.45f, 0.70f, 0.92f, 1}, White,                    {0.16f, 0.25f, 0.45f, 1},
     {0.75f, 0.88f, 1.0f, 0.6f}, {}},
    {"Tools/MildewSpotter",      Form::Trigger, {0.42f, 0.66f, 0.38f, 1}, Cream,                    {0.16f, 0.34f, 0.18f, 1},
     {0.75f, 0.95f, 0.7f, 0.6f}, {"SpotterSquirt", false}},
    {"Tools/SolventSpotter",     Form::Trigger, {0.93f, 0.55f, 0.22f, 1}, Rubber,                   Brick,
     {1.0f, 0.8f, 0.55f, 0.55f}, {"SolventHiss", false}},
    {"Tools/CoffeeStainSpotter", Form::Trigger, {0.52f, 0.34f, 0.21f, 1}, Cream,                    Cream,
     {0.95f, 0.85f, 0.7f, 0.55f}, {"PumpSpritz", false}},
    // Continuous sprays: pump bottles.
    {"Tools/MudStainRemoval",    Form::Pump,    {0.86f, 0.48f, 0.62f, 1}, {0.45f, 0.30f, 0.18f, 1}, White,
     {0.95f, 0.6f, 0.75f, 0.6f}, {}},
    {"Tools/ProteinSpotter",     Form::Pump,    {0.95f, 0.52f, 0.45f, 1}, White,                    Rubber,
     {1.0f, 0.75f, 0.7f, 0.55f}, {}},
    {"Tools/DelicateSoap",       Form::Pump,    {0.97f, 0.87f, 0.90f, 1}, {0.66f, 0.52f, 0.80f, 1}, White,
     {0.9f, 0.85f, 1.0f, 0.55f}, {}},
    {"Tools/FabricSafeSolvent",  Form::Pump,    {0.68f, 0.80f, 0.33f, 1}, White,                    {0.30f, 0.42f, 0.15f, 1},
     {0.88f, 1.0f, 0.65f, 0.55f}, {}},
    {"Tools/ScotchGuard",        Form::Pump,    {0.24f, 0.32f, 0.55f, 1}, {0.82f, 0.26f, 0.22f, 1}, Steel,
     {0.8f, 0.85f, 1.0f, 0.5f}, {}},
    // Aerosol cans.
    {"Tools/BugSpreyScript",     Form::Aerosol, {0.20f, 0.44f, 0.30f, 1}, {0.98f, 0.82f, 0.25f, 1}, White,
     {0.8f, 0.95f, 0.7f, 0.55f}, {}},
    {"Tools/Deodorant",          Form::Aerosol, {0.92f, 0.94f, 0.96f, 1}, {0.42f, 0.80f, 0.70f, 1}, {0.25f, 0.50f, 0.80f, 1},
     {0.7f, 1.0f, 0.9f, 0.55f}, {}},
    // The scent flacon.
    {"Tools/VictoryMusk",        Form::Flacon,  {0.80f, 0.52f, 0.18f, 1}, {1.0f, 0.82f, 0.32f, 1},  {0.22f, 0.12f, 0.06f, 1},
     {1.0f, 0.8f, 0.45f, 0.6f}, {"AtomizerLoop", true}},
}};
// clang-format on

// The bottles are held side-on to the session camera, nozzle to the right and tipped a
// little toward it, a bit larger than life: so the shape reads from the camera's height
// and the mist is not hidden behind the bottle.
glm::quat BottleTurn() {
  return glm::angleAxis(glm::radians(-15.0f), glm::vec3(0, 0, 1)) *
         glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
}
glm::mat4 BottlePose() { return glm::mat4_cast(BottleTurn()) * glm::scale(glm::mat4(1), glm::vec3(1.5f)); }

// The nozzle's place on each shape before the pose (origin at the base): the mist leaves
// there, pointing down and forward onto the spot under the bottle.
glm::vec3 NozzleOf(Form f) {
  switch (f) {
    case Form::Trigger: return {0, 0.33f, 0.09f};
    case Form::Pump: return {0, 0.34f, 0.08f};
    case Form::Aerosol: return {0, 0.30f, 0.04f};
    case Form::Flacon: return {0, 0.24f, 0.05f};
  }
  return {0, 0.3f, 0};
}

// The bottle standing upright, nozzle toward +z, origin at its base.
MeshBuilder BottleShape(const Bottle& b) {
  MeshBuilder m;
  switch (b.Shape) {
    case Form::Trigger:
      // A squared body with a label band, a neck and the trigger head with its nozzle.
      m.Cylinder(0.065f, 0.22f, 8, b.Body, MeshBuilder::At({0, 0.11f, 0}))
          .Cylinder(0.067f, 0.08f, 8, b.Band, MeshBuilder::At({0, 0.1f, 0}))
          .Cylinder(0.03f, 0.04f, 8, b.Head, MeshBuilder::At({0, 0.24f, 0}))
          .Cube({0.06f, 0.06f, 0.14f}, b.Head, MeshBuilder::At({0, 0.29f, 0.03f}))
          .Cube({0.03f, 0.03f, 0.03f}, Rubber, MeshBuilder::At({0, 0.3f, 0.105f}))
          .Cube({0.025f, 0.08f, 0.02f}, b.Head, MeshBuilder::At({0, 0.23f, 0.07f}, {-20, 0, 0}));
      break;
    case Form::Pump:
      // A round body, band, collar and the pump with its sideways spout.
      m.Cylinder(0.07f, 0.24f, 14, b.Body, MeshBuilder::At({0, 0.12f, 0}))
          .Cylinder(0.072f, 0.07f, 14, b.Band, MeshBuilder::At({0, 0.12f, 0}))
          .Cylinder(0.035f, 0.04f, 10, b.Head, MeshBuilder::At({0, 0.26f, 0}))
          .Cylinder(0.02f, 0.05f, 8, b.Head, MeshBuilder::At({0, 0.3f, 0}))
          .Cube({0.025f, 0.025f, 0.08f}, b.Head, MeshBuilder::At({0, 0.33f, 0.035f}));
      break;
    case Form::Aerosol:
      // A tall can with a domed shoulder, a band and the cap's spray button.
      m.Cylinder(0.06f, 0.24f, 16, b.Body, MeshBuilder::At({0, 0.12f, 0}))
          .Cylinder(0.062f, 0.06f, 16, b.Band, MeshBuilder::At({0, 0.15f, 0}))
          .Sphere(0.06f, 12, 6, b.Body, MeshBuilder::At({0, 0.24f, 0}, {}, {1, 0.5f, 1}))
          .Cylinder(0.025f, 0.05f, 10, b.Head, MeshBuilder::At({0, 0.28f, 0}))
          .Cube({0.015f, 0.015f, 0.02f}, Rubber, MeshBuilder::At({0, 0.295f, 0.025f}));
      break;
    case Form::Flacon:
      // A faceted glass flacon with a gold collar and a dark stopper.
      m.Cylinder(0.08f, 0.16f, 6, b.Body, MeshBuilder::At({0, 0.08f, 0}))
          .Cylinder(0.082f, 0.03f, 6, b.Band, MeshBuilder::At({0, 0.12f, 0}))
          .Cylinder(0.025f, 0.04f, 8, b.Band, MeshBuilder::At({0, 0.18f, 0}))
          .Sphere(0.035f, 8, 6, b.Head, MeshBuilder::At({0, 0.22f, 0}));
      break;
  }
  return m.FlatShade();
}

rw::MeshPtr Posed(const Bottle& b, const glm::mat4& pose) {
  return MeshBuilder().Append(*BottleShape(b).Build(), pose).Build(b.Prefab + 6);  // the name without "Tools/"
}

// The tool wall hangs every kind as tools are modelled for it, lying with the top toward the
// room and the length along +z; a bottle lies on its side for that, nozzle sideways, so the
// wall shows its profile: its height goes to +z, its side to +y, its nozzle to +x.
glm::mat4 WallPose() {
  return {glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 0, 1)};
}

struct Feel {
  glm::vec3 Collider;
  float Size, Strength, Hardness;
};

// How each shape works the rug: a trigger puff is narrow and strong (it has 0.8 s), a pump
// mist is steady and gentle, an aerosol and the flacon spread wide and thin.
Feel FeelOf(Form f) {
  switch (f) {
    case Form::Trigger: return {{0.4f, 0.3f, 0.4f}, 0.3f, 0.14f, 0.4f};
    case Form::Pump: return {{0.4f, 0.25f, 0.4f}, 0.32f, 0.06f, 0.3f};
    case Form::Aerosol: return {{0.5f, 0.25f, 0.5f}, 0.45f, 0.05f, 0.2f};
    case Form::Flacon: return {{0.5f, 0.25f, 0.5f}, 0.5f, 0.04f, 0.2f};
  }
  return {};
}

// The kind's look on the wall.
template <int I>
rw::MeshPtr WallMeshOf() {
  return Posed(Bottles[I], WallPose());
}

// In the session the bottle stands in the hand instead; built once and shared by the copies.
template <int I>
rw::MeshPtr SessionMeshOf() {
  static const rw::MeshPtr mesh = Posed(Bottles[I], BottlePose());
  return mesh;
}

template <typename T, int I>
void Build(rw::SceneObject& o) {
  const Bottle& b = Bottles[I];
  const Feel feel = FeelOf(b.Shape);
  const rw::PaintBrush brush{.Size = feel.Size, .Hardness = feel.Hardness, .Strength = feel.Strength};
  rw::SceneObject* model = MakeModel(o, SessionMeshOf<I>(), feel.Collider, brush);
  const bool burst = b.Shape == Form::Trigger;
  const ToolClipNames names;
  auto* tool = Wire<T>(o, model,
                       burst                      ? names.BurstSpray
                       : b.Shape == Form::Aerosol ? names.AerosolSpray
                                                  : names.ContinuousSpray);
  tool->ModelHeight = {0, 0.14f, 0};
  if (b.Own.Name) {
    tool->SoundSource->Clip = GameClips().Find(b.Own.Name);
    tool->SoundSource->Loop = b.Own.Loop;
  }
  rw::SceneObject* mist = rw::CreateObject("Particles", model);
  mist->GetTransform().LocalPosition = glm::vec3(BottlePose() * glm::vec4(NozzleOf(b.Shape), 1));
  // The nozzle's forward (+z before the turn), pitched down onto the spot.
  mist->GetTransform().LocalRotation = BottleTurn() * glm::angleAxis(glm::radians(65.0f), glm::vec3(1, 0, 0));
  auto* ps = mist->AddComponent<rw::ParticleSystem>();
  if (burst)
    effects::SprayBurstMist(*ps, b.Mist);
  else
    effects::SprayMist(*ps, b.Mist);
  mist->SetActive(false);
  tool->Particles.Reset(mist);
}

template <typename T, int I>
void Register(rw::World& world) {
  RegisterTool(world, Bottles[I].Prefab, WallMeshOf<I>, Build<T, I>);
}

}  // namespace

void RegisterSprayTemplates(rw::World& world) {
  Register<PetStainSpotter, 0>(world);
  Register<SweatFighting, 1>(world);
  Register<MildewSpotterScript, 2>(world);
  Register<SolventSpotterScript, 3>(world);
  Register<CoffeStainsSpotter, 4>(world);
  Register<MudStainRemoval, 5>(world);
  Register<ProtienSpotterScript, 6>(world);
  Register<DelicateteSoapScript, 7>(world);
  Register<FabricSafeSovlentScript, 8>(world);
  Register<ScotchGuardScript, 9>(world);
  Register<BugSpreyScript, 10>(world);
  Register<DeodrizerBottle, 11>(world);
  Register<VictoryMusk, 12>(world);
}

}  // namespace content::tools
