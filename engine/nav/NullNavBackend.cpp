// The backend of scenes without a walkable surface: agents walk in straight lines at
// their speed, through anything, and stop on their target. Enough for scenes whose
// figures only need to get somewhere, and for tests of game code that moves them.

#include <glm/geometric.hpp>
#include <map>

#include "engine/nav/NavBackend.h"

namespace rw {
namespace {

// Keeps one record per agent and moves it only in Update. Calls that change or read an agent look
// its id up first, so an unknown or removed id does nothing or reads as zero.
class NullNavBackend final : public NavBackend {
 public:
  // NavService::Rebuild compares this string to keep a null backend it already has, so the two
  // must stay equal.
  const char* Name() const override { return "null"; }
  bool Build(const NavGeometry&, const NavBuildSettings&, std::string& error) override {
    error = "the null backend builds no mesh";
    return false;
  }
  bool HasMesh() const override { return false; }

  // Placing cannot fail: the agent starts at rest exactly where it was asked for. Ids count up and
  // are not reused, so an old id cannot reach a newer agent.
  int AddAgent(const glm::vec3& position, const NavAgentParams& params) override {
    Agents_[Next_] = {position, position, glm::vec3(0), params, false};
    return Next_++;
  }
  void RemoveAgent(int id) override { Agents_.erase(id); }
  void SetAgentParams(int id, const NavAgentParams& params) override {
    if (auto* a = Find(id)) a->Params = params;
  }
  void SetTarget(int id, const glm::vec3& target) override {
    if (auto* a = Find(id)) {
      a->Target = target;
      a->Moving = true;
    }
  }
  void SetVelocity(int, const glm::vec3&) override {}
  void SetHolding(int, bool) override {}
  void Stop(int id) override {
    if (auto* a = Find(id)) {
      a->Moving = false;
      a->Velocity = glm::vec3(0);
    }
  }
  glm::vec3 Position(int id) const override {
    auto it = Agents_.find(id);
    return it == Agents_.end() ? glm::vec3(0) : it->second.Position;
  }
  glm::vec3 Velocity(int id) const override {
    auto it = Agents_.find(id);
    return it == Agents_.end() ? glm::vec3(0) : it->second.Velocity;
  }
  bool PathEnded(int) const override { return false; }
  // Distance is measured in 3D, height included. At speed 1.5 and dt 0.1 a step is 0.15: from 0.4
  // away the agent has 0.25 left, then 0.10, then lands.
  void Update(float dt) override {
    for (auto& [id, a] : Agents_) {
      if (!a.Moving) continue;
      const glm::vec3 to = a.Target - a.Position;
      const float d = glm::length(to);
      const float step = a.Params.Speed * dt;
      // Landing when no more than a step is left prevents overshooting, and keeps `d` above zero
      // for the divisions below.
      if (d <= step || d < 1e-5f) {
        a.Position = a.Target;
        a.Velocity = glm::vec3(0);
        a.Moving = false;
      } else {
        a.Velocity = to / d * a.Params.Speed;
        a.Position += to / d * step;
      }
    }
  }
  // The goal comes back unchanged, so SetDestination sees no gap to warn about.
  bool Reachable(const glm::vec3&, const glm::vec3& target, glm::vec3& nearest) const override {
    nearest = target;
    return true;
  }
  bool NearestPoint(const glm::vec3& p, float, glm::vec3& nearest) const override {
    nearest = p;
    return true;
  }
  bool RandomPoint(float (*)(void*), void*, glm::vec3&) const override { return false; }

 private:
  struct Agent {
    glm::vec3 Position, Target, Velocity;
    NavAgentParams Params;
    bool Moving;
  };
  Agent* Find(int id) {
    auto it = Agents_.find(id);
    return it == Agents_.end() ? nullptr : &it->second;
  }
  std::map<int, Agent> Agents_;
  int Next_ = 0;
};

}  // namespace

std::unique_ptr<NavBackend> MakeNullNavBackend() { return std::make_unique<NullNavBackend>(); }

}  // namespace rw
