/*
 * Keeps the current World's collision query, particle sink and deformed-mesh sink in one service
 * object. Setters replace a slot and getters look it up through World::Current() at every call, so
 * the answer depends on which World is current.
 */
#include "engine/core/WorldService.h"
#include "engine/fx/ParticleCollision.h"
#include "engine/fx/ParticleDrawing.h"

namespace rw {
namespace {
// The World's effect slots; nothing to do per frame.
struct FxSlots {
  std::shared_ptr<ParticleCollisionQuery> Query;
  ParticleDrawSink Sink;
  DeformedMeshSink MeshSink;
  void Tick() {}
};
FxSlots& Slots() { return WorldService<FxSlots>(World::Current(), World::Phase::FrameEnd); }
}  // namespace

void SetParticleCollisionQuery(std::shared_ptr<ParticleCollisionQuery> query) { Slots().Query = std::move(query); }
// The slot keeps its share of the ownership; the raw pointer must not outlive it.
ParticleCollisionQuery* GetParticleCollisionQuery() { return Slots().Query.get(); }

void SetParticleDrawSink(ParticleDrawSink sink) { Slots().Sink = std::move(sink); }
const ParticleDrawSink& GetParticleDrawSink() { return Slots().Sink; }

void SetDeformedMeshSink(DeformedMeshSink sink) { Slots().MeshSink = std::move(sink); }
const DeformedMeshSink& GetDeformedMeshSink() { return Slots().MeshSink; }

}  // namespace rw
