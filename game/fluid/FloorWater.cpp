#include "game/fluid/FloorWater.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/fluid/FluidMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/fluid/Solver.h"
#include "game/player/TType.h"
#include "game/player/ToolClen.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"
#include "game/tools/ATool.h"

namespace {

constexpr const char* DumpMember = "floorWater";
// The side of a poured sheet, in particles (the push's kernel places m x m).
constexpr int SheetSide = 4;
// Water leaves the rug this far outside its edge, metres, and drops onto the boards from
// a hand's breadth up.
constexpr float EdgeGap = 0.04f;
constexpr float PourHeight = 0.1f;
// Rinse water stands no higher than this on the rug's block; above it, nothing stops it.
constexpr float RugBlockHeight = 0.08f;

TType CurrentKind(ATool** tool) {
  GameManager* session = GameManager::instance.Get();
  if (!session || !session->CurrentTool || !session->CurrentToolProperties) return TType::WaterCapacity;
  if (tool) *tool = session->CurrentTool.Get();
  return session->CurrentToolProperties->ToolType;
}

float Unit(unsigned& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

bool FloorWater::WaterToolWorking(glm::vec3* where) {
  ATool* tool = nullptr;
  const TType kind = CurrentKind(&tool);
  if (kind != TType::WaterPipe && kind != TType::JetSpray) return false;
  // A tool marks the time it works by its model's collider (see ATool).
  const rw::Collider* c = tool ? tool->ModelCollider() : nullptr;
  if (!c || !c->Enabled() || !tool->Model->ActiveInHierarchy()) return false;
  if (where) *where = tool->ModelPosition();
  return true;
}

bool FloorWater::SqueegeeInHand() {
  const TType kind = CurrentKind(nullptr);
  return kind == TType::Wiper || kind == TType::PlasticSqueegy || kind == TType::MetalSqueegee;
}

int FloorWater::Particles() const {
  const Solver* s = Water.Get();
  return s && s->IsRunning() ? s->ActiveCount() : 0;
}

bool FloorWater::Running() const {
  const Solver* s = Water.Get();
  return s && s->IsRunning() && s->IsActiveAndEnabled();
}

void FloorWater::Awake() {
  rw::Handle<FloorWater> self(this);
  rw::DebugDump::AddSection(DumpMember, [self]() -> std::optional<nlohmann::json> {
    const FloorWater* w = self.Get();
    if (!w) return std::nullopt;
    nlohmann::json out = {{"particles", w->Particles()},
                          {"running", w->Running()},
                          {"pouring", w->Pouring()},
                          {"wiper", w->Water ? w->Water->Wiper : false},
                          {"capacity", w->Capacity}};
    if (w->Particles() > 0) {
      // Read back only when asked: the solver never reads its particles in play.
      std::vector<Solver::Particle> all = w->Water->particlesBuffer.GetData<Solver::Particle>();
      glm::vec3 sum(0), lo(1e9f), hi(-1e9f);
      const int n = w->Particles();
      for (int i = 0; i < n; ++i) {
        const glm::vec3 p(all[static_cast<size_t>(i)].pos);
        sum += p;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      const glm::vec3 c = sum / static_cast<float>(n);
      out["centre"] = {{"x", c.x}, {"y", c.y}, {"z", c.z}};
      out["min"] = {{"x", lo.x}, {"y", lo.y}, {"z", lo.z}};
      out["max"] = {{"x", hi.x}, {"y", hi.y}, {"z", hi.z}};
    }
    return out;
  });
}

void FloorWater::OnDestroy() { rw::DebugDump::RemoveSection(DumpMember); }

Solver* FloorWater::MakeSolver() {
  Solver* s = nullptr;
  rw::CreateObject("Water", &Object(), [&](rw::SceneObject& o) {
    s = o.AddComponent<Solver>();
    Configure(*s);
  });
  Water.Reset(s);
  return s;
}

void FloorWater::Configure(Solver& solver) const {
  Solver* s = &solver;
  s->numParticles = std::max(SheetSide * SheetSide, Capacity);
  s->activeParticles = 0;
  // Room scale: the plain kernel radius of 1 becomes Radius metres. Mass and rest
  // density are water's (1000 kg/m^3, a particle the water of a cube half a radius on
  // a side); the stiffness gives a sound speed of about 3 m/s, three times the speed
  // cap, which one step of deltaTime keeps stable (0.4 h / c = 0.013 s > deltaTime).
  // A step per frame of 0.012 s runs the water at about 0.7 x real time at 60 frames
  // a second: it spreads calmly rather than racing.
  s->radius = Radius;
  s->unitScale = Radius;
  s->particleRenderSize = 0.5f * Radius;
  s->restDensity = 1000;
  s->mass = 1000 * std::pow(0.5f * Radius, 3.0f);
  s->gasConstant = 9;
  s->viscosity = 0.2f;
  s->deltaTime = 0.012f;
  s->initSize = Radius;
  s->minBounds = FloorMin;
  s->maxBounds = FloorMax;
  s->wallsMin = FloorMin;
  s->wallsMax = FloorMax;
  // Rinse water on honey boards: clear, darkening the wood as wet wood darkens, a
  // little bluer where it stands deeper; the light it mirrors does the rest.
  s->primaryColor = {0.22f, 0.25f, 0.28f, 0.3f};
  s->secondaryColor = {0.12f, 0.2f, 0.3f, 0.45f};
  s->moveParticles = 6;
  // Six-sided low domes instead of spheres: pass 0 only lays down depth for the
  // smoothing, and with 192-triangle spheres it was two thirds of the surface's time on
  // a software renderer.
  s->sphereMesh = std::make_shared<rw::FluidMesh>(rw::FluidMesh::Dome(1, 6));
  // Boards are not glass: the water slows and stops as it spreads. Water poured onto
  // water overlaps for a step; the speed cap keeps that from flinging it about.
  s->planeFriction = 0.3f;
  s->maxSpeed = 1.0f;
  // A soft surface stretched from 480 pixels wide still looks like water at 1280, and
  // costs half of what 640 does.
  s->surfaceMaxWidth = 480;
}

void FloorWater::FollowRug(Solver& s) {
  bool has = false;
  glm::vec3 lo(0), hi(0);
  if (CarpetHandler* rug = CarpetHandler::instance.Get())
    if (auto* box = rug->Object().GetComponent<rw::BoxCollider>()) {
      const glm::vec3 c = rug->GetTransform().Position() + box->Center;
      const glm::vec3 half = box->Size * 0.5f;
      lo = {c.x - half.x, -1.0f, c.z - half.z};
      hi = {c.x + half.x, RugBlockHeight, c.z + half.z};
      has = true;
    }
  if (has == HasRug_ && lo == RugMin_ && hi == RugMax_ && s.keepOut == has) return;
  HasRug_ = has;
  RugMin_ = lo;
  RugMax_ = hi;
  s.keepOut = has;
  s.keepOutMin = lo;
  s.keepOutMax = hi;
  s.SendKeepOut();
}

void FloorWater::RunOff(const glm::vec3& tool, glm::vec3& at, glm::vec3& direction) {
  // Spread along the edge so that one frame's sheet does not land on the last one.
  const float spread = (Unit(Jitter_) - 0.5f) * 0.8f;
  const bool onRug = HasRug_ && tool.x > RugMin_.x && tool.x < RugMax_.x && tool.z > RugMin_.z && tool.z < RugMax_.z;
  if (!onRug) {
    // Straight onto the boards under the stream.
    at = {tool.x + spread * 0.3f, PourHeight, tool.z};
    direction = {0, 0, 0};
    return;
  }
  // Off the nearest edge, across from where the stream lands, spread along the edge.
  const float toLoX = tool.x - RugMin_.x, toHiX = RugMax_.x - tool.x;
  const float toLoZ = tool.z - RugMin_.z, toHiZ = RugMax_.z - tool.z;
  const float nearest = std::min(std::min(toLoX, toHiX), std::min(toLoZ, toHiZ));
  const float sheet = 0.5f * Radius * (SheetSide - 1) * 0.5f + EdgeGap;
  if (nearest == toLoX || nearest == toHiX) {
    const float side = nearest == toLoX ? -1.0f : 1.0f;
    at = {side < 0 ? RugMin_.x - sheet : RugMax_.x + sheet, PourHeight,
          std::clamp(tool.z + spread, RugMin_.z, RugMax_.z)};
    direction = {side, 0, 0};
  } else {
    const float side = nearest == toLoZ ? -1.0f : 1.0f;
    at = {std::clamp(tool.x + spread, RugMin_.x, RugMax_.x), PourHeight,
          side < 0 ? RugMin_.z - sheet : RugMax_.z + sheet};
    direction = {0, 0, side};
  }
}

void FloorWater::Update() {
  const float dt = rw::Time::DeltaTime();
  glm::vec3 tool(0);
  Pouring_ = WaterToolWorking(&tool);
  Solver* s = Water.Get();

  if (Pouring_) {
    SincePour_ = 0;
    Owed_ = std::min(Owed_ + PourRate * dt, static_cast<float>(Capacity));
    if (!s) s = MakeSolver();
    if (!s->Object().ActiveSelf()) s->Object().SetActive(true);  // starts afresh
  } else {
    SincePour_ += dt;
    Owed_ = 0;
  }
  if (!s || !s->IsRunning()) return;  // the solver starts in its first frame

  FollowRug(*s);
  s->Wiper = SqueegeeInHand();
  const int block = SheetSide * SheetSide;
  while (Owed_ >= static_cast<float>(block)) {
    glm::vec3 at, direction;
    RunOff(tool, at, direction);
    s->Pour(at, direction * RunOffSpeed + glm::vec3(0, -0.2f, 0), SheetSide);
    Owed_ -= static_cast<float>(block);
  }

  if (!Pouring_ && SincePour_ > DrainDelay && s->ActiveCount() > 0) {
    Drained_ += static_cast<float>(Capacity) / std::max(DrainTime, 0.1f) * dt;
    const int whole = static_cast<int>(Drained_);
    Drained_ -= static_cast<float>(whole);
    s->Drain(whole);
  }
  if (s->ActiveCount() == 0 && !Pouring_ && s->Object().ActiveSelf()) {
    // Dry again: the buffers go and the frame is the room's alone.
    s->Object().SetActive(false);
    Drained_ = 0;
  }
}
