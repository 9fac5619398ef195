// The pieces of the cleaning room that AddWaterCorner places (see WaterEffects.h).
#include <algorithm>
#include <cmath>
#include <memory>

#include "content/art/Palette.h"
#include "content/cleaning/WaterEffects.h"
#include "content/fx/EffectPresets.h"
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Layers.h"
#include "engine/debug/DebugDump.h"
#include "engine/core/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/paint/PaintImage.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/DripSoap.h"
#include "game/scenery/FadeWater.h"
#include "game/scenery/target.h"
#include "game/session/PaintedSurface.h"
#include "game/water/ToolInHandLink.h"
#include "game/water/WaterBall.h"
#include "game/water/WaterBendingControll.h"
#include "game/water/WaterBallControll.h"
#include "game/water/WaterBender.h"
#include "game/water/WaterGrill.h"
#include "game/water/WaterTubeController.h"

namespace content {
namespace {
using rw::MeshBuilder;

// The dump's "water" member while the room has its water corner (docs/headless.md).
class WaterCornerDump : public rw::Component {
  RW_COMPONENT(WaterCornerDump)
  rw::Handle<WaterGrill> Grill;
  rw::Handle<WaterBender> Bender;
  rw::Handle<WaterBallControll> Balls;
  rw::Handle<target> Aimer;
  rw::Handle<rw::PaintableTexture> SoapPuddle;

  void Awake() override {
    rw::Handle<WaterCornerDump> self(this);
    rw::DebugDump::AddSection("water", [self]() -> std::optional<nlohmann::json> {
      const WaterCornerDump* d = self.Get();
      if (!d) return std::nullopt;
      const rw::World& w = rw::World::Current();
      int running = 0;
      for (const WaterBendingControll* s : w.FindObjectsOfType<WaterBendingControll>(true)) running += !s->Finished();
      nlohmann::json out = {
          {"streams", w.FindObjectsOfType<WaterBendingControll>(true).size()},
          {"streamsRunning", running},
          {"balls", w.FindObjectsOfType<WaterBall>(true).size()},
          {"ballHeld", d->Balls && d->Balls->WaterBallCreated()},
          {"tubes", CountNamed(w, "Water/Tube")},
          {"bendOn", d->Bender && d->Bender->_update},
          {"throwOn", d->Balls && d->Balls->_update},
          {"grillSwallowed", d->Grill ? d->Grill->Swallowed() : 0},
          {"aimerShown", d->Aimer && d->Aimer->Object().ActiveInHierarchy()},
          {"soapPuddleTakesPaint", d->SoapPuddle && d->SoapPuddle->Enabled()}};
      nlohmann::json balls = nlohmann::json::array();
      for (const WaterBall* b : w.FindObjectsOfType<WaterBall>(true)) {
        const glm::vec3 p = b->GetTransform().Position();
        balls.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}, {"landed", b->Landed()}});
      }
      out["ballList"] = balls;
      if (d->Aimer) {
        const glm::vec3 p = d->Aimer->GetTransform().Position();
        out["aimer"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
      }
      return out;
    });
  }
  void OnDestroy() override { rw::DebugDump::RemoveSection("water"); }
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(Grill);
    map.Remap(Bender);
    map.Remap(Balls);
    map.Remap(Aimer);
    map.Remap(SoapPuddle);
  }

 private:
  static int CountNamed(const rw::World& w, const std::string& name) {
    int n = 0;
    for (rw::SceneObject* o : w.Roots()) n += o->Name() == name;
    return n;
  }
};
using namespace palette;

// The rug lies centred on the origin, its near edge (towards the doorway camera) at
// z = -1.5 for the common 2 x 3 m rug; the room's details stand just outside it.
constexpr glm::vec3 BucketAt{1.55f, 0, -0.95f};
constexpr glm::vec3 GrillAt{0, 0.004f, -1.66f};
constexpr glm::vec3 SoapBottleAt{-1.55f, 0, -0.7f};

constexpr glm::vec4 BucketBlue{0.33f, 0.52f, 0.72f, 1};
constexpr glm::vec4 GrillIron{0.26f, 0.27f, 0.29f, 1};

int Layer(const char* name) { return rw::Layers::FromName(name); }

// A round puddle of `colour` fading out at its rim, in a square picture.
std::shared_ptr<rw::PaintImage> Puddle(int size, glm::vec4 colour) {
  auto image = rw::PaintImage::Solid(size, size, glm::vec4(0));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      // A little lopsided, as spilt water lies.
      const float r = std::sqrt(dx * dx + dy * dy) * (1 + 0.12f * std::sin(std::atan2(dy, dx) * 3));
      const float a = std::clamp((1 - r) / 0.25f, 0.0f, 1.0f) * colour.a;
      uint8_t* px = &image->Pixels[static_cast<size_t>((y * size + x) * 4)];
      px[0] = static_cast<uint8_t>(colour.r * 255);
      px[1] = static_cast<uint8_t>(colour.g * 255);
      px[2] = static_cast<uint8_t>(colour.b * 255);
      px[3] = static_cast<uint8_t>(a * 255);
    }
  return image;
}

// A painted patch lying on the floor: a paintable layer of its own, shown on a plane.
rw::PaintableTexture* FloorPatch(rw::SceneObject& parent, const char* name, glm::vec2 size, glm::vec4 colour,
                                 int sceneLayer) {
  rw::PaintableTexture* p = nullptr;
  // Built before it wakes: the layer takes its size and colour when it does.
  rw::CreateObject(name, &parent, [&](rw::SceneObject& o) {
    o.SetLayer(sceneLayer);
    // Just over the boards, as the rug's floor patch lies.
    o.GetTransform().LocalPosition = {0, 0.009f, 0};
    p = o.AddComponent<rw::PaintableTexture>();
    p->PlaneSize = size;
    p->Width = 64;
    p->Height = 64;
    p->SetTexture(Puddle(64, colour));
    auto mat = rw::Material::MakeLit(glm::vec4(1), name);
    mat->Transparent = true;
    o.AddComponent<rw::MeshRenderer>(MeshBuilder().Plane(size).Build(name), mat)->CastShadows = false;
    o.AddComponent<PaintedSurface>();
  });
  return p;
}

rw::MeshPtr BucketMesh() {
  MeshBuilder b;
  b.Cylinder(0.19f, 0.36f, 18, BucketBlue, MeshBuilder::At({0, 0.18f, 0}))
      .Cylinder(0.17f, 0.02f, 18, glm::vec4(0.55f, 0.76f, 0.95f, 1), MeshBuilder::At({0, 0.35f, 0}))
      .Cube({0.02f, 0.02f, 0.40f}, Steel, MeshBuilder::At({0, 0.50f, 0}))
      .Cube({0.02f, 0.16f, 0.02f}, Steel, MeshBuilder::At({0, 0.43f, 0.19f}))
      .Cube({0.02f, 0.16f, 0.02f}, Steel, MeshBuilder::At({0, 0.43f, -0.19f}));
  return b.FlatShade().Build("WaterBucket");
}

WaterBender* AddBucket(WaterBallControll*& ballsOut) {
  rw::SceneObject* bucket = rw::CreateObject("WaterBucket");
  bucket->GetTransform().SetPosition(BucketAt);
  bucket->SetLayer(Layer("IgnoreRaycast"));
  bucket->AddComponent<rw::MeshRenderer>(BucketMesh(), rw::Material::MakeLit(glm::vec4(1)));
  // Rinse water spilt around it.
  bucket->AddComponent<FadeWater>()->Fade2.Reset(
      FloorPatch(*bucket, "WetPatch", {0.9f, 0.8f}, {0.28f, 0.34f, 0.42f, 0.45f}, Layer("TransparentFX")));

  // With the jet spray in hand, every press bends a stream out of the bucket to the spot.
  rw::SceneObject* streams = rw::CreateObject("Streams", bucket);
  auto* bender = streams->AddComponent<WaterBender>();
  bender->_WaterPrefab = "Water/Stream";
  streams->AddComponent<ToolInHandLink>()->Tools = {TType::JetSpray};

  // With the water pipe in hand, a press lifts a ball of water over the bucket, the next
  // throws it where the pipe points; each press also pours a gush that way.
  rw::SceneObject* throws = rw::CreateObject("Throws", bucket);
  rw::SceneObject* ballPoint = rw::CreateObject("BallPoint", bucket);
  ballPoint->GetTransform().LocalPosition = {0, 0.72f, 0};
  rw::SceneObject* spout = rw::CreateObject("Spout", bucket);
  spout->GetTransform().LocalPosition = {0, 0.36f, 0};
  auto* balls = throws->AddComponent<WaterBallControll>();
  balls->_CreationPoint.Reset(ballPoint);
  balls->WaterBallPrefab = "Water/Ball";
  auto* tubes = throws->AddComponent<WaterTubeController>();
  tubes->_CreationPoint.Reset(spout);
  tubes->_WaterTubePrefab = "Water/Tube";
  throws->AddComponent<ToolInHandLink>()->Tools = {TType::WaterPipe};
  ballsOut = balls;
  return bender;
}

// An iron drain grate set into the boards where the squeegees pull the foam.
WaterGrill* AddGrill() {
  rw::SceneObject* grill = rw::CreateObject("DrainGrill");
  grill->SetTag("Grill");
  grill->SetLayer(Layer("IgnoreRaycast"));
  grill->GetTransform().SetPosition(GrillAt);
  MeshBuilder b;
  b.Cube({0.62f, 0.012f, 0.26f}, glm::vec4(0.12f, 0.12f, 0.13f, 1));
  for (int i = 0; i < 9; ++i)
    b.Cube({0.025f, 0.02f, 0.24f}, GrillIron, MeshBuilder::At({-0.28f + 0.07f * static_cast<float>(i), 0.008f, 0}));
  b.Cube({0.64f, 0.022f, 0.02f}, GrillIron, MeshBuilder::At({0, 0.008f, 0.125f}));
  b.Cube({0.64f, 0.022f, 0.02f}, GrillIron, MeshBuilder::At({0, 0.008f, -0.125f}));
  grill->AddComponent<rw::MeshRenderer>(b.FlatShade().Build("DrainGrill"), rw::Material::MakeLit(glm::vec4(1)))
      ->CastShadows = false;
  auto* box = grill->AddComponent<rw::BoxCollider>();
  box->Size = {0.62f, 0.12f, 0.26f};
  auto* body = grill->AddComponent<rw::Rigidbody>();
  body->IsKinematic = true;
  body->UseGravity = false;
  return grill->AddComponent<WaterGrill>();
}

rw::MeshPtr AimerMesh() {
  MeshBuilder b;
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.0f;
    b.Cube({0.05f, 0.01f, 0.018f}, Teal, MeshBuilder::At({0, 0, 0}, {0, a, 0}) * MeshBuilder::At({0, 0, 0.11f}));
  }
  b.Cube({0.02f, 0.01f, 0.02f}, Teal);
  return b.Build("SprayAimer");
}

// While a spray bottle is in hand: a ring on the rug under the finger, with a fine mist
// falling onto it, so the player sees where the spray lands.
target* AddSprayAimer() {
  rw::SceneObject* link = rw::CreateObject("SprayAim");
  rw::SceneObject* aimer = rw::CreateObject("Aimer", link);
  aimer->SetLayer(Layer("IgnoreRaycast"));
  aimer->GetTransform().SetPosition({0, 0.03f, 0});
  auto mat = rw::Material::MakeUnlit(glm::vec4(1), "SprayAimer");
  aimer->AddComponent<rw::MeshRenderer>(AimerMesh(), mat)->CastShadows = false;
  rw::SceneObject* mist = rw::CreateObject("Mist", aimer);
  mist->GetTransform().LocalPosition = {0, 0.7f, -0.1f};
  auto* ps = mist->AddComponent<rw::ParticleSystem>();
  effects::SprayMist(*ps, {0.92f, 0.96f, 1.0f, 0.35f});
  ps->Collision = false;
  ps->RateOverTime = 40;
  mist->SetActive(false);
  auto* aim = aimer->AddComponent<target>();
  aim->spray.Reset(mist);
  // A tenth of it is the ring's height over the rug.
  aim->ModelHeight = 0.3f;
  auto* hand = link->AddComponent<ToolInHandLink>();
  hand->Tools = {TType::PetStainSpotter,  TType::SweatFighting,     TType::MildewSpotter,  TType::SolventSpotter,
                 TType::CoffeeStainSpotter, TType::MudStainRemoval, TType::ProteinSpotter, TType::DelicateSoap,
                 TType::FabricSafeSolvent, TType::ScotchGuard,      TType::MothCleaner,    TType::Deodorant,
                 TType::VictoryMusk};
  hand->Shown.Reset(aimer);
  return aim;
}

// A bottle of soap left on the boards, a drop hanging from its spout over the puddle it
// made; while the drop is there the puddle takes no paint, so a tool passing over it
// does not wipe the soap away under a drip that is still falling.
rw::PaintableTexture* AddDrippingSoap() {
  rw::SceneObject* bottle = rw::CreateObject("SoapBottle");
  bottle->GetTransform().SetPosition(SoapBottleAt);
  bottle->SetLayer(Layer("IgnoreRaycast"));
  const glm::vec4 soap{0.35f, 0.55f, 0.90f, 1};
  bottle->AddComponent<rw::MeshRenderer>(MeshBuilder()
                                             .Cylinder(0.07f, 0.24f, 14, soap, MeshBuilder::At({0, 0.12f, 0}))
                                             .Cylinder(0.03f, 0.05f, 10, glm::vec4(0.95f, 0.95f, 0.95f, 1),
                                                       MeshBuilder::At({0, 0.265f, 0}))
                                             .Cube({0.012f, 0.012f, 0.07f}, glm::vec4(0.95f, 0.95f, 0.95f, 1),
                                                   MeshBuilder::At({0, 0.285f, 0.04f}))
                                             .FlatShade()
                                             .Build("SoapBottle"),
                                         rw::Material::MakeLit(glm::vec4(1)));
  rw::SceneObject* puddle = rw::CreateObject("SoapPuddle", bottle);
  puddle->GetTransform().LocalPosition = {0, 0, 0.12f};
  rw::PaintableTexture* patch = FloorPatch(*puddle, "Puddle", {0.22f, 0.18f}, {0.45f, 0.62f, 0.95f, 0.55f},
                                           Layer("Floor"));
  rw::SceneObject* drop = rw::CreateObject("Drip", bottle);
  drop->GetTransform().LocalPosition = {0, 0.25f, 0.075f};
  drop->AddComponent<rw::MeshRenderer>(MeshBuilder().Sphere(0.012f, 8, 6, soap).Build("SoapDrip"),
                                       rw::Material::MakeLit(glm::vec4(1)))
      ->CastShadows = false;
  drop->SetActive(false);
  drop->AddComponent<DripSoap>()->Fade.Reset(patch);
  // Shown once the scene is up, so its enable hook meets a puddle already awake.
  drop->SetActive(true);
  return patch;
}

}  // namespace

void AddWaterCorner() {
  WaterBallControll* balls = nullptr;
  WaterBender* bender = AddBucket(balls);
  WaterGrill* grill = AddGrill();
  target* aimer = AddSprayAimer();
  rw::PaintableTexture* puddle = AddDrippingSoap();
  rw::CreateObject("WaterCorner", nullptr, [&](rw::SceneObject& o) {
    auto* dump = o.AddComponent<WaterCornerDump>();
    dump->Grill.Reset(grill);
    dump->Bender.Reset(bender);
    dump->Balls.Reset(balls);
    dump->Aimer.Reset(aimer);
    dump->SoapPuddle.Reset(puddle);
  });
}

}  // namespace content
