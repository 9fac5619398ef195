/*
 * Holds the current World's particle collision query. The slot shares ownership, while callers
 * borrow a raw pointer that is null when no query is set.
 */
#include "engine/fx/ParticleCollision.h"

#include "engine/core/WorldService.h"

namespace rw {
namespace {
struct CollisionSlot {
  std::shared_ptr<ParticleCollisionQuery> Query;
  void Tick() {}
};
CollisionSlot& Slot() { return WorldService<CollisionSlot>(World::Current(), World::Phase::FrameEnd); }
}  // namespace

void SetParticleCollisionQuery(std::shared_ptr<ParticleCollisionQuery> query) { Slot().Query = std::move(query); }
ParticleCollisionQuery* GetParticleCollisionQuery() { return Slot().Query.get(); }

}  // namespace rw
