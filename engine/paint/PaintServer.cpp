/*
 * Keeps four lists of handles to paint components and drives them once a frame from the world's
 * AfterUpdate hook. The constructor gathers components that already exist; later ones add
 * themselves through Current(). Frame prunes dead handles first, because its loops dereference
 * without a check, and hands the same list of active targets to decals and painters. Servers nest:
 * each remembers its predecessor and puts it back when destroyed.
 */
#include "engine/paint/PaintServer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintFade.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/TouchPainter.h"

namespace rw {
namespace {
PaintServer* CurrentServer = nullptr;

// Ignores null and repeats, since a component may come both from the constructor's scan and from
// its own wake-up.
template <typename T>
void AddOnce(std::vector<Handle<T>>& list, T* item) {
  if (!item) return;
  if (std::none_of(list.begin(), list.end(), [item](const Handle<T>& h) { return h.Get() == item; }))
    list.emplace_back(item);
}
}  // namespace

PaintServer::PaintServer(World& world) : World_(world) {
  Previous_ = CurrentServer;
  CurrentServer = this;
  HookId_ = world.AddPhaseHook(World::Phase::AfterUpdate, [this] { Frame(World_.GetClock().DeltaTime); });
  for (auto* p : world.FindObjectsOfType<PaintableTexture>(true)) Add(p);
  for (auto* d : world.FindObjectsOfType<PaintDecal>(true)) Add(d);
  for (auto* t : world.FindObjectsOfType<TouchPainter>(true)) Add(t);
  for (auto* f : world.FindObjectsOfType<PaintFade>(true)) Add(f);
}

PaintServer::~PaintServer() {
  // The hook is taken back only while World_ is still the current world; otherwise the reference
  // is not touched.
  if (World::HasCurrent() && &World::Current() == &World_) World_.RemovePhaseHook(HookId_);
  if (CurrentServer == this) CurrentServer = Previous_;
}

PaintServer* PaintServer::Current() { return CurrentServer; }

void PaintServer::Add(PaintableTexture* p) { AddOnce(Paintables_, p); }
void PaintServer::Add(PaintDecal* d) { AddOnce(Decals_, d); }
void PaintServer::Add(TouchPainter* t) { AddOnce(Painters_, t); }
void PaintServer::Add(PaintFade* f) { AddOnce(Fades_, f); }

template <typename T>
void PaintServer::Prune(std::vector<Handle<T>>& list) {
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

std::vector<PaintableTexture*> PaintServer::ActivePaintables() const {
  std::vector<PaintableTexture*> out;
  for (auto& h : Paintables_)
    if (PaintableTexture* p = h.Get(); p && p->IsActiveAndEnabled()) out.push_back(p);
  return out;
}

void PaintServer::Frame(float dt) {
  Prune(Paintables_);
  Prune(Decals_);
  Prune(Painters_);
  Prune(Fades_);
  std::vector<PaintableTexture*> targets = ActivePaintables();
  int stamps = 0;
  for (auto& d : Decals_) stamps += d->PaintFrame(targets);
  for (auto& t : Painters_) stamps += t->PaintFrame(targets);
  // With time stopped (dt 0) decals and painters still stamp, but fades stand still.
  if (dt > 0)
    for (auto& f : Fades_) f->Advance(dt);
  // Hidden layers may have been given new pictures; they upload too.
  for (auto& p : Paintables_) p->FlushUploads();
  StampsLastFrame_ = stamps;
}

}  // namespace rw
