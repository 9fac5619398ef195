#include "engine/nav/NavService.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace rw {

void NavGeometry::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
  const auto base = static_cast<uint32_t>(Vertices.size());
  Vertices.insert(Vertices.end(), {a, b, c, d});
  Indices.insert(Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

NavService::NavService() : Backend_(MakeNullNavBackend()) {}
NavService::~NavService() = default;

NavService& NavService::Of(World& world) { return WorldService<NavService>(world, World::Phase::AfterUpdate); }
NavService& NavService::Current() { return Of(World::Current()); }

bool NavService::Rebuild() {
  Dirty_ = false;
  NavGeometry g;
  World& world = World::Current();
  for (NavMeshSurface* s : world.FindObjectsOfType<NavMeshSurface>()) {
    if (!s->IsActiveAndEnabled()) continue;
    const Transform& t = s->GetTransform();
    const auto base = static_cast<uint32_t>(g.Vertices.size());
    for (const glm::vec3& v : s->Vertices) g.Vertices.push_back(t.TransformPoint(v));
    for (uint32_t i : s->Indices) g.Indices.push_back(base + i);
  }
  for (NavMeshObstacle* o : world.FindObjectsOfType<NavMeshObstacle>())
    if (o->IsActiveAndEnabled()) g.CutOuts.push_back(o->WorldBox());

  // Agents are placed again on the new mesh, where they stand now.
  for (NavMeshAgent* a : Agents_)
    if (a->Id_ >= 0) {
      Backend_->RemoveAgent(a->Id_);
      a->Id_ = -1;
    }
  ++Builds_;
  if (g.Indices.empty()) {
    if (std::string_view(Backend_->Name()) != "null") Backend_ = MakeNullNavBackend();
    return false;
  }
  auto mesh = MakeRecastNavBackend();
  std::string error;
  if (!mesh->Build(g, Settings, error)) {
    Log::Error("nav: the navigation mesh could not be built ({}); figures walk in straight lines", error);
    Backend_ = MakeNullNavBackend();
    return false;
  }
  Backend_ = std::move(mesh);
  return true;
}

void NavService::EnsureBuilt() {
  if (Dirty_) Rebuild();
}

bool NavService::NearestPoint(const glm::vec3& p, float searchRadius, glm::vec3& nearest) {
  EnsureBuilt();
  return Backend_->NearestPoint(p, searchRadius, nearest);
}

bool NavService::Reachable(const glm::vec3& from, const glm::vec3& target, glm::vec3& nearest) {
  EnsureBuilt();
  return Backend_->Reachable(from, target, nearest);
}

bool NavService::RandomPoint(std::mt19937& rng, glm::vec3& point) {
  EnsureBuilt();
  return Backend_->RandomPoint(
      [](void* s) { return std::uniform_real_distribution<float>(0, 1)(*static_cast<std::mt19937*>(s)); }, &rng,
      point);
}

void NavService::Register(NavMeshAgent* agent) {
  if (std::find(Agents_.begin(), Agents_.end(), agent) == Agents_.end()) Agents_.push_back(agent);
}

void NavService::Unregister(NavMeshAgent* agent) {
  if (agent->Id_ >= 0) Backend_->RemoveAgent(agent->Id_);
  agent->Id_ = -1;
  std::erase(Agents_, agent);
}

namespace {
NavAgentParams ParamsOf(const NavMeshAgent& a) { return {a.Radius, a.Height, a.Speed, a.Acceleration}; }
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

void NavService::Place(NavMeshAgent& a) {
  const glm::vec3 at = a.GetTransform().Position();
  a.Id_ = Backend_->AddAgent(at, ParamsOf(a));
  if (a.Id_ < 0) {
    Log::Warning("nav: {} stands off the walkable floor at ({:.2f}, {:.2f}, {:.2f}) and cannot walk", a.Object().Name(),
              at.x, at.y, at.z);
    return;
  }
  a.SentSpeed_ = a.Speed;
  a.SentRadius_ = a.Radius;
  a.SentAccel_ = a.Acceleration;
  a.GetTransform().SetPosition(Backend_->Position(a.Id_));
  if (a.HasRequest_ && a.Moving_) {
    a.HasRequest_ = false;
    a.SetDestination(a.Requested_);
  }
}

void NavService::Tick() { Step(Time::DeltaTime()); }

void NavService::Step(float dt) {
  EnsureBuilt();
  if (Agents_.empty()) return;
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(Agents_)) {
    if (a->Id_ < 0) {
      Place(*a);
      continue;
    }
    if (a->Speed != a->SentSpeed_ || a->Radius != a->SentRadius_ || a->Acceleration != a->SentAccel_) {
      Backend_->SetAgentParams(a->Id_, ParamsOf(*a));
      a->SentSpeed_ = a->Speed;
      a->SentRadius_ = a->Radius;
      a->SentAccel_ = a->Acceleration;
    }
  }
  Backend_->Update(dt);
  for (NavMeshAgent* a : Agents_) {
    if (a->Id_ < 0) continue;
    const glm::vec3 p = Backend_->Position(a->Id_);
    a->Velocity_ = Backend_->Velocity(a->Id_);
    Transform& t = a->GetTransform();
    t.SetPosition(p);
    const glm::vec2 flat(a->Velocity_.x, a->Velocity_.z);
    if (a->UpdateRotation && glm::length(flat) > 0.05f)
      t.SetRotation(glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0, 1, 0)));
    if (a->SideStep_ > 0) {
      a->SideStep_ -= dt;
      if (a->SideStep_ <= 0) Backend_->SetTarget(a->Id_, a->Target_);
      continue;
    }
    if (!a->Moving_) continue;
    if (FlatDistance(p, a->Target_) <= a->StoppingDistance) {
      // Arrived: the crowd keeps the goal, so a figure that stands in somebody's way
      // steps aside for them and comes back to its place.
      a->Moving_ = false;
      a->Stalled_ = 0;
      Backend_->SetHolding(a->Id_, true);
    } else if (Backend_->PathEnded(a->Id_)) {
      // The crowd ran out of path short of the goal (a neighbour pushed it off its
      // corridor): plan again, and give up after a few tries so nobody waits for ever.
      if (a->Replans_ < 3) {
        ++a->Replans_;
        Backend_->SetTarget(a->Id_, a->Target_);
      } else {
        Backend_->Stop(a->Id_);
        a->Moving_ = false;
      }
    } else if (glm::length(flat) < 0.1f * a->Speed) {
      a->Stalled_ += dt;
      if (a->Stalled_ > 1.0f) Unjam(*a, p);
    } else {
      a->Stalled_ = 0;
    }
  }
}

void NavService::Unjam(NavMeshAgent& a, const glm::vec3& p) {
  // Local steering cannot get round somebody standing at a corner, and two figures
  // meeting head-on there can hold each other still. The stuck one steps to its own right
  // (opposite sides for two facing each other) and whoever stands close by steps back
  // out of its way for a moment; all of them then walk on to their goals.
  a.Stalled_ = 0;
  const glm::vec3 to = a.Target_ - p;
  const glm::vec2 dir =
      glm::length(glm::vec2(to.x, to.z)) > 1e-4f ? glm::normalize(glm::vec2(to.x, to.z)) : glm::vec2(1, 0);
  Backend_->SetVelocity(a.Id_, glm::vec3(-dir.y, 0, dir.x) * (0.5f * a.Speed));
  a.SideStep_ = 0.5f;
  for (NavMeshAgent* b : Agents_) {
    if (b == &a || b->Id_ < 0 || b->Moving_ || b->SideStep_ > 0 || !b->HasRequest_) continue;
    const glm::vec3 q = Backend_->Position(b->Id_);
    const glm::vec2 away(q.x - p.x, q.z - p.z);
    const float d = glm::length(away);
    if (d > a.Radius + b->Radius + 0.6f || d < 1e-4f) continue;
    Backend_->SetVelocity(b->Id_, glm::vec3(away.x, 0, away.y) / d * (0.5f * b->Speed));
    b->SideStep_ = 1.5f;
    b->Moving_ = true;  // back to its place afterwards
  }
}

}  // namespace rw
