#include "content/cleaning/RugDressing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GameData.h"
#include "content/anim/UiAndRugClips.h"
#include "content/cleaning/SceneLife.h"
#include "content/art/RugPictures.h"
#include "content/fx/EffectPresets.h"
#include "content/fx/MeshDeformation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/BendDeformer.h"
#include "engine/fx/DeformedMesh.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/paint/ChannelCounter.h"
#include "engine/paint/PaintFade.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/session/CarpetHandler.h"
#include "game/session/PaintedSurface.h"
#include "game/session/profiles/AbandonedWarehouse.h"
#include "game/session/profiles/AntiqueShopScript.h"
#include "game/session/profiles/DesignerStudioScript.h"
#include "game/session/profiles/DogKennelCarpetScript.h"
#include "game/session/profiles/ForestClearing.h"
#include "game/session/profiles/LocalPubScript.h"
#include "game/session/profiles/MountainCabin.h"
#include "game/session/profiles/RecordingStudioScript.h"
#include "game/session/profiles/TutorialRugScript.h"
#include "game/session/profiles/WrestlingArenaLockerRoom.h"

namespace content {
namespace {

using Zones = std::vector<rw::Handle<rw::SceneObject>>;

// Paints the copy's pictures when it wakes in the cleaning scene. Templates never wake,
// so the rug list costs no pixels until a rug is actually cleaned.
class RugDresser : public rw::Component {
  RW_COMPONENT(RugDresser)
  RugLook Look;
  uint32_t Seed = 1;
  rw::Handle<rw::PaintableTexture> Base;

  void Awake() override {
    auto* surface = Object().GetComponent<CarpetHandler>();
    if (!surface) return;
    const int w = std::max(16, static_cast<int>(std::lround(Look.Width * RugTexelsPerMetre)));
    const int h = std::max(16, static_cast<int>(std::lround(Look.Length * RugTexelsPerMetre)));
    if (Base) Base->SetTexture(art::RugPattern(Look, w, h, Seed));
    surface->DirtPic.clear();
    for (size_t s = 0; s < Look.Dirt.size(); ++s)
      surface->DirtPic.push_back(art::DirtPicture(Look, Look.Dirt[s], w, h, Seed * 31u + static_cast<uint32_t>(s)));
    if (surface->FloorPaintableDirt) {
      const rw::PaintLayer& floor = surface->FloorPaintableDirt->Layer();
      surface->DirtFloorPic = art::FloorDirt(floor.Width(), floor.Height(), Seed * 7u);
    }
  }
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Base); }
};

rw::AnimationClipPtr UnrollClip() {
  auto c = std::make_shared<rw::AnimationClip>("RugUnroll", clips::RugLandingSeconds);
  c->FloatTrack("", "Angle", {{0, 540}, {0.35f, 540, rw::Ease::InOutSine}, {1.6f, 0}});
  return c;
}

// A flat painted layer of the rug: a plane mesh showing a paintable texture.
rw::SceneObject* PaintedLayer(rw::SceneObject& parent, const std::string& name, int sceneLayer, const RugLook& look,
                              float height, bool transparent, bool bends) {
  rw::SceneObject* o = rw::CreateObject(name, &parent);
  o->SetLayer(sceneLayer);
  o->GetTransform().LocalPosition = {0, height, 0};
  auto* p = o->AddComponent<rw::PaintableTexture>();
  p->PlaneSize = {look.Width, look.Length};
  p->Width = std::max(16, static_cast<int>(std::lround(look.Width * RugTexelsPerMetre)));
  p->Height = std::max(16, static_cast<int>(std::lround(look.Length * RugTexelsPerMetre)));
  auto mat = rw::Material::MakeLit(glm::vec4(1), name);
  mat->Transparent = transparent;
  const int rows = bends ? 24 : 1;
  auto* r = o->AddComponent<rw::MeshRenderer>(
      rw::MeshBuilder().Plane({look.Width, look.Length}, 1, rows).Build(name), mat);
  r->CastShadows = !transparent;
  o->AddComponent<PaintedSurface>();
  if (bends) {
    MakeDeformable(*o);
    auto* bend = o->AddComponent<rw::BendDeformer>();
    bend->Axis = 2;
    bend->Up = 1;
    bend->From = -look.Length / 2;
    bend->To = look.Length / 2;
    bend->Angle = 540;  // rolled up until the landing unrolls it
    auto* anim = o->AddComponent<rw::Animator>();
    anim->AddState("RugUnroll", UnrollClip());
    anim->SetDefaultState("RugUnroll");
    anim->SetEnabled(false);  // the rug surface starts it once the rug has dropped
  }
  return o;
}

// A trigger zone tagged "CleaningArea", tall enough to meet a tool's model above the rug.
rw::SceneObject* Zone(rw::SceneObject& parent, const std::string& name, glm::vec3 at, glm::vec2 size) {
  rw::SceneObject* z = rw::CreateObject(name, &parent);
  z->SetTag("CleaningArea");
  z->SetLayer(rw::Layers::FromName("IgnoreRaycast"));
  z->GetTransform().LocalPosition = at;
  auto* box = z->AddComponent<rw::BoxCollider>();
  box->IsTrigger = true;
  box->Size = {size.x, 0.5f, size.y};
  return z;
}

glm::vec3 RugPoint(const RugLook& look, float u, float v) {
  return {(u - 0.5f) * look.Width, 0.15f, (v - 0.5f) * look.Length};
}

std::string MarkerName(const std::string& list) { return "Stain:" + list; }

}  // namespace

Zones* StainList(CarpetToolLayerHandlers& p, const std::string& list) {
  struct Entry {
    const char* Name;
    Zones* (*Get)(CarpetToolLayerHandlers&);
  };
#define RW_STAIN(Profile, Field) \
  {#Field, [](CarpetToolLayerHandlers& x) -> Zones* { auto* q = dynamic_cast<Profile*>(&x); return q ? &q->Field : nullptr; }}
  static const Entry entries[] = {
      RW_STAIN(AntiqueShopScript, GreaseStainsColliders),
      RW_STAIN(DesignerStudioScript, GlueSpillsStainsColliders),
      RW_STAIN(DesignerStudioScript, CoffeStainsColliders),
      RW_STAIN(DogKennelCarpetScript, DogStainsColliders),
      RW_STAIN(DogKennelCarpetScript, MudStainsColliders),
      RW_STAIN(ForestClearing, FishGutsStainsColliders),
      RW_STAIN(ForestClearing, MudStainsColliders),
      RW_STAIN(MountainCabin, MudStainsColliders),
      RW_STAIN(RecordingStudioScript, CoffeeStainsColliders),
      RW_STAIN(RecordingStudioScript, MakeUpStainsColliders),
      RW_STAIN(WrestlingArenaLockerRoom, FootstepStainsColliders),
      RW_STAIN(WrestlingArenaLockerRoom, sweatStainsColliders),
      RW_STAIN(LocalPubScript, BearSpillsStainsColliders),
      RW_STAIN(TutorialRugScript, MudStainsColliders),
  };
#undef RW_STAIN
  for (const Entry& e : entries)
    if (list == e.Name)
      if (Zones* z = e.Get(p)) return z;
  return nullptr;
}

void DressRugTemplate(rw::SceneObject& rug, CarpetHandler& surface, CarpetToolLayerHandlers& profile,
                      const RugData& data, int seed) {
  const RugLook& look = data.Look;
  // Lying on the boards, a hair above them so the two never fight over a pixel.
  rug.GetTransform().LocalPosition.y = 0.012f;
  // The pointer ray lands on the rug: a thin solid box tagged "Dirt" (set on the root).
  auto* solid = rug.AddComponent<rw::BoxCollider>();
  solid->Size = {look.Width, 0.02f, look.Length};

  rw::SceneObject* model = rw::CreateObject("Model", &rug);
  // Held where the landing starts: up in the air, rolled up.
  model->GetTransform().LocalPosition.y = 1.5f;
  auto* drop = model->AddComponent<rw::Animator>();
  drop->AddState("RugLanding", clips::RugLanding());
  drop->SetDefaultState("RugLanding");
  drop->SetEnabled(false);
  surface.Model.Reset(model);

  // The base pattern sits on a layer no tool paints on.
  rw::SceneObject* base = PaintedLayer(*model, "Base", rw::Layers::FromName("TransparentFX"), look, 0.0f, false, true);
  surface.DefaultLayer.Reset(base->GetComponent<rw::PaintableTexture>());
  auto* dresser = rug.AddComponent<RugDresser>();
  dresser->Look = look;
  dresser->Seed = static_cast<uint32_t>(seed);
  dresser->Base.Reset(base->GetComponent<rw::PaintableTexture>());

  surface.DirtAmount = static_cast<int>(look.Dirt.size());
  for (size_t s = 0; s < look.Dirt.size(); ++s) {
    const RugDirtLayer& d = look.Dirt[s];
    rw::SceneObject* layer = PaintedLayer(*model, "Dirt" + std::to_string(s) + " " + d.Kind,
                                          rw::Layers::FromName(d.Layer), look, 0.003f * static_cast<float>(s + 1), true, true);
    auto* paintable = layer->GetComponent<rw::PaintableTexture>();
    surface.PaintableDirt.emplace_back(paintable);
    auto* counter = layer->AddComponent<rw::ChannelCounter>();
    counter->Target.Reset(paintable);
    profile.QxChannels.emplace_back(counter);
    layer->SetActive(false);  // SetDirt shows the layers in use
  }

  // The cleaning stages: every stage starts the water tools on the rug's general dirt; the
  // profile's rule adds what each rug allows. One fade per stage softens that dirt while
  // a tool works. The stage can rise once per required entry; one more for the start.
  const int stages = static_cast<int>(data.ALLToolRequiredToCleanCarpet.size()) + 1;
  rw::PaintableTexture* general = nullptr;
  for (size_t s = 0; s < look.Dirt.size(); ++s)
    if (look.Dirt[s].Layer == "DefaultLayer") general = surface.PaintableDirt[s].Get();
  if (!general && !surface.PaintableDirt.empty()) general = surface.PaintableDirt.front().Get();
  for (int s = 0; s < stages; ++s) {
    surface.DirtLayer.push_back(rw::Layers::Mask({"DefaultLayer"}));
    for (auto* list : {&surface.DirtFade, &surface.DirtFlow}) {
      rw::SceneObject* host = general ? &general->Object() : model;
      auto* fade = host->AddComponent<rw::PaintFade>();
      fade->Target.Reset(general);
      fade->BlendColor = {1, 1, 1, 0};
      fade->SetEnabled(false);
      list->emplace_back(fade);
    }
  }

  // The dirty floor patch around the rug, on the layer the tools clean over the floor.
  RugLook floorLook = look;
  floorLook.Width += 1.2f;
  floorLook.Length += 1.2f;
  rw::SceneObject* floor = PaintedLayer(rug, "FloorDirt", rw::Layers::FromName("Default"), floorLook, -0.004f, true, false);
  surface.FloorPaintableDirt.Reset(floor->GetComponent<rw::PaintableTexture>());
  auto* floorFade = floor->AddComponent<rw::PaintFade>();
  floorFade->SetEnabled(false);
  surface.DirtFloorFlow.Reset(floorFade);
  surface.DirtFloorFade.Reset(floorFade);

  // Measured zones over the whole rug, on a grid fitted to its size.
  rw::SceneObject* zones = rw::CreateObject("Zones", &rug);
  const int nx = std::max(1, static_cast<int>(std::lround(look.Width / ZoneSize)));
  const int nz = std::max(1, static_cast<int>(std::lround(look.Length / ZoneSize)));
  const glm::vec2 cell{look.Width / nx, look.Length / nz};
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) {
      const float u = (ix + 0.5f) / nx, v = (iz + 0.5f) / nz;
      // A zone over a stain is named like the stain's marker: it needs the stain threshold.
      std::string name = "Zone" + std::to_string(iz * nx + ix);
      for (const auto& [list, patches] : look.Stains)
        for (const RugRect& r : patches)
          if (u >= r.X && u <= r.X + r.W && v >= r.Y && v <= r.Y + r.H) name = MarkerName(list);
      surface.CarpetColliders.emplace_back(Zone(*zones, name, RugPoint(look, u, v), cell));
    }

  // Each stain list: zones over its patches, and one marker object per list.
  rw::SceneObject* markers = rw::CreateObject("StainMarkers", &rug);
  for (const auto& [list, patches] : look.Stains) {
    Zones* target = StainList(profile, list);
    if (!target) {
      rw::Log::Warning("content: rug '{}' has stain patches '{}' its profile has no list for", data.CarpetName, list);
      continue;
    }
    rw::SceneObject* group = rw::CreateObject(list, &rug);
    for (const RugRect& r : patches) {
      const int sx = std::max(1, static_cast<int>(std::lround(r.W * look.Width / (ZoneSize / 2)))),
                sz = std::max(1, static_cast<int>(std::lround(r.H * look.Length / (ZoneSize / 2))));
      const glm::vec2 stainCell{r.W * look.Width / sx, r.H * look.Length / sz};
      for (int iz = 0; iz < sz; ++iz)
        for (int ix = 0; ix < sx; ++ix)
          target->emplace_back(Zone(*group, MarkerName(list), RugPoint(look, r.X + r.W * (ix + 0.5f) / sx, r.Y + r.H * (iz + 0.5f) / sz),
                                    stainCell));
    }
    rw::SceneObject* marker = rw::CreateObject(MarkerName(list), markers);
    surface.StainsColliders.emplace_back(marker);
  }

  // Dust hanging over the rug until a dust tool was used, and the burst of its landing.
  rw::SceneObject* dust = rw::CreateObject("DustParticles", &rug);
  effects::DustHanging(*dust->AddComponent<rw::ParticleSystem>(), look.Width, look.Length);
  surface.DustParticles.Reset(dust);
  rw::SceneObject* splash = rw::CreateObject("SplashDustParticle", &rug);
  effects::LandingDust(*splash->AddComponent<rw::ParticleSystem>());
  splash->SetActive(false);
  surface.SplashDustParticle.Reset(splash);

  AddSceneLife(rug, data, seed);
}

}  // namespace content
