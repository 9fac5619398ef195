/*
 * Owns the scene objects and drives their components through waking, starting, per-frame hooks and
 * destruction. Objects enter through CreateObject or CloneTree and are woken once their subtree is
 * complete; enabling a component puts it in the hook lists and queues its Start. Tick runs one
 * frame in a fixed order: clock, starts, fixed steps, updates, scheduled work, drawing, then
 * destruction and a pending scene load. Destroy only marks and queues, and ProcessDestroys later
 * runs the closing hooks and frees the memory. Hooks may re-enter nearly any of this, which is why
 * flags are set before hooks are called and lists are not shortened while they run.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"

namespace rw {
namespace {
World* CurrentWorld = nullptr;
// Marks objects that outlive scene loads. PendingScene_ also uses negative values for "none", so
// scenes loaded through LoadScene need an index of 0 or more.
constexpr int PersistentScene = -1;
constexpr int MaxFixedStepsPerFrame = 8;

// A hook that throws loses its frame, not the game.
template <typename F>
void Guarded(Component* c, const char* hook, F&& f) {
  // Only exceptions derived from std::exception stop here; anything else thrown passes on to the
  // caller.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{}.{}: {}", c->TypeName(), hook, e.what());
  }
}
}  // namespace

World::World() {
  // Worlds nest: the newest is current and its destructor restores the one before, so they must be
  // destroyed in the reverse order of their creation.
  Previous_ = CurrentWorld;
  CurrentWorld = this;
  SeamNotes::NewScene();
}

World::~World() {
  // Tear down without hooks: the game is gone, nothing may run any more.
  Scheduler_.Clear();
  for (auto& o : Objects_) o->Transform_.Children_.clear();
  Objects_.clear();
  CurrentWorld = Previous_;
}

World& World::Current() {
  RW_ASSERT(CurrentWorld, "no World exists; create one before touching scene objects");
  return *CurrentWorld;
}
bool World::HasCurrent() { return CurrentWorld != nullptr; }

// ---- creation -------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, SceneObject* parent, const BuildFn& build) {
  auto obj = std::make_unique<SceneObject>(std::move(name));
  SceneObject* o = obj.get();
  o->SceneIndex_ = ActiveScene_;
  Objects_.push_back(std::move(obj));
  // While this is set, IsWakeSuspended holds back the object and everything below it, so the
  // builder can add components and children before any Awake runs. Without a builder there is
  // nothing to wait for, and components attached later may wake at once.
  o->Constructing_ = static_cast<bool>(build);
  if (parent) {
    // Linked directly and not through SetParent: the new object keeps its default local values, so
    // it sits at the parent's origin, and OnParentChanged is not called.
    o->Transform_.Parent_ = &parent->Transform_;
    parent->Transform_.Children_.push_back(&o->Transform_);
    o->SceneIndex_ = parent->SceneIndex_;
    o->ActiveInHierarchy_ = parent->ActiveInHierarchy_;
  }
  if (build) {
    build(*o);
    o->Constructing_ = false;
    // The builder may have destroyed or deactivated the object. If an ancestor is still being
    // built, waking is left to that ancestor, whose own Wake comes down to this object.
    if (o->IsAlive() && o->ActiveInHierarchy_ && !IsWakeSuspended(o)) Wake(o);
  }
  return o;
}

// Copies one object and, by recursion, its living descendants, without waking anything. Each
// original and its copy go into the map, but references inside the copies are not adjusted until
// Instantiate has the whole tree.
SceneObject* World::CloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map) {
  SceneObject* o = CreateObject(src.Name_, parent);
  o->Constructing_ = true;
  o->Tag_ = src.Tag_;
  o->Layer_ = src.Layer_;
  o->ActiveSelf_ = src.ActiveSelf_;
  // CreateObject only took over the parent's flag; the source's own switch has to be added. A
  // switched-off source under an active parent gives an inactive copy. Parents are copied before
  // children, so the parent's flag is already final here.
  o->ActiveInHierarchy_ = src.ActiveSelf_ && (!parent || parent->ActiveInHierarchy_);
  o->Transform_.LocalPosition = src.Transform_.LocalPosition;
  o->Transform_.LocalRotation = src.Transform_.LocalRotation;
  o->Transform_.LocalScale = src.Transform_.LocalScale;
  map.Add(&src, o);
  for (auto& c : src.Components_) {
    if (!c->IsAlive()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    map.Add(c.get(), copy.get());
    copy->Owner_ = o;
    o->Components_.push_back(std::move(copy));
    ++ComponentLayoutEpoch;
  }
  for (Transform* child : src.Transform_.Children_)
    if (child->Object().IsAlive()) CloneTree(child->Object(), o, map);
  o->Constructing_ = false;
  return o;
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
  CloneMap map;
  SceneObject* root = CloneTree(original, parent, map);
  if (!parent) root->SceneIndex_ = ActiveScene_;
  std::vector<SceneObject*> all;
  CollectSubtree(root, all);
  // Remapping waits until the whole tree is copied, because a component may refer to an object
  // cloned after it. It also comes before Wake, so that no Awake sees a reference that still needs
  // remapping.
  for (SceneObject* o : all)
    for (auto& c : o->Components_) c->RemapReferences(map);
  if (root->ActiveInHierarchy_ && !IsWakeSuspended(root)) Wake(root);
  return root;
}

void World::OnAttached(Component* c) {
  SceneObject* o = c->Owner_;
  // Components turned away here are not lost: Wake picks them up when the object becomes active or
  // its construction ends.
  if (!o->ActiveInHierarchy_ || IsWakeSuspended(o) || !o->IsAlive()) return;
  WakeComponent(c);
}

bool World::IsWakeSuspended(const SceneObject* object) const {
  // The object itself and its ancestors are all asked, since one unfinished ancestor suspends the
  // whole branch.
  for (const SceneObject* o = object; o; o = o->Parent())
    if (o->Constructing_) return true;
  return false;
}

void World::WakeComponent(Component* c) {
  if (!c->Awoken_) {
    // Set before the call, so a hook that leads back here cannot run Awake a second time. Awake
    // does not depend on Enabled_; only the enabling below does.
    c->Awoken_ = true;
    Guarded(c, "Awake", [&] { c->Awake(); });
  }
  // Tested after Awake, which may have destroyed or disabled the component or deactivated its
  // object.
  if (c->IsAlive() && c->Enabled_ && c->Owner_->ActiveInHierarchy_) EnableComponent(c);
}

// Wakes an object's components in order, then its children, so parents awake before what hangs
// below them. Components that are already awake are only enabled again, which is how reactivation
// works.
void World::Wake(SceneObject* object) {
  // Components see the whole hierarchy: every object of it is active in hierarchy before
  // the first Awake runs (PropagateActive set the flags).
  for (size_t i = 0; i < object->Components_.size(); ++i) {
    // Asked again for each component, as the previous one's hooks may have destroyed or
    // deactivated the object.
    if (!object->IsAlive() || !object->ActiveInHierarchy_) return;
    Component* c = object->Components_[i].get();
    if (c->IsAlive()) WakeComponent(c);
  }
  auto children = object->Transform_.Children_;  // hooks may reparent
  for (Transform* t : children) {
    SceneObject& child = t->Object();
    // A child still under construction is skipped; CreateObject wakes it when its builder returns.
    if (child.IsAlive() && child.ActiveInHierarchy_ && !child.Constructing_) Wake(&child);
  }
}

// Applies a change of the active state to an object and its descendants. A child whose own switch
// is off is not entered: its branch is inactive before and after, whatever happens above it.
void World::PropagateActive(SceneObject* object, bool active) {
  std::vector<SceneObject*> subtree;
  // Set the flags of the whole subtree first, then run hooks, so hooks see a consistent tree.
  std::vector<SceneObject*> stack{object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->ActiveInHierarchy_ = active;
    subtree.push_back(o);
    for (Transform* t : o->Transform_.Children_)
      if (t->Object().ActiveSelf_) stack.push_back(&t->Object());
  }
  if (active) {
    // If construction is still going on, only the flags change now and the hooks follow when the
    // builder is done.
    if (!IsWakeSuspended(object)) Wake(object);
    return;
  }
  for (SceneObject* o : subtree) {
    for (auto& c : o->Components_) {
      Scheduler_.StopAll(c.get());  // deactivation ends routines; delayed calls stay
      if (c->Live_) DisableComponent(c.get());
    }
  }
}

void World::EnableComponent(Component* c) {
  if (c->Live_ || !c->IsAlive()) return;
  // Live_ is set and the lists are joined before OnEnable, so an OnEnable that disables its own
  // component finds a complete state to undo.
  c->Live_ = true;
  AddLive(c);
  // Start is queued at most once at a time: a component switched off and on before its first frame
  // is still in the queue, and one that has started does not go back in.
  if (!c->Started_ && !c->StartQueued_) {
    c->StartQueued_ = true;
    StartQueue_.emplace_back(c);
  }
  Guarded(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::DisableComponent(Component* c) {
  if (!c->Live_) return;
  c->Live_ = false;
  RemoveLive(c);
  Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::AddLive(Component* c) {
  // Bit n of the mask stands for list n: 0 is Update, 1 LateUpdate, 2 FixedUpdate. A mask of 5
  // joins lists 0 and 2. Slot_ keeps the position in each list so that removal needs no search.
  unsigned mask = c->HookMask();
  for (int l = 0; l < 3; ++l)
    if (mask & (1u << l)) {
      c->Slot_[l] = static_cast<int>(Lists_[l].size());
      Lists_[l].push_back(c);
    }
}

void World::RemoveLive(Component* c) {
  for (int l = 0; l < 3; ++l)
    if (c->Slot_[l] >= 0) {
      // Emptied, not erased: RunList may be walking this list by index, and erasing would shift
      // later components under it. The slot is then set to -1, so a second removal does nothing.
      Lists_[l][static_cast<size_t>(c->Slot_[l])] = nullptr;
      c->Slot_[l] = -1;
      ++NullsInLists_;
    }
}

void World::CompactLists() {
  if (NullsInLists_ == 0) return;
  for (int l = 0; l < 3; ++l) {
    auto& v = Lists_[l];
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    // Removing the gaps moves entries, so their slots are written again: in [A, null, B], B goes
    // from slot 2 to 1. A stale slot would make RemoveLive blank another component.
    for (size_t i = 0; i < v.size(); ++i) v[i]->Slot_[l] = static_cast<int>(i);
  }
  NullsInLists_ = 0;
}

// ---- destruction ----------------------------------------------------------------

void World::CollectSubtree(SceneObject* root, std::vector<SceneObject*>& out) {
  // Added before its children, so in the result a parent comes ahead of its descendants.
  out.push_back(root);
  for (Transform* t : root->Transform_.Children_) CollectSubtree(&t->Object(), out);
}

// Marks the whole subtree as gone at once, yet leaves the memory in place: handles empty and
// routines stop now, while the closing hooks and the freeing wait for ProcessDestroys. Null or an
// object already marked is ignored.
void World::Destroy(SceneObject* object) {
  if (!object || object->Doomed_) return;
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) {
    if (o->Doomed_) continue;
    o->Doomed_ = true;
    ++DoomedCount_;
    o->KillToken();  // handles test empty from now on
    ++ComponentLayoutEpoch;
    for (auto& c : o->Components_) {
      c->KillToken();
      RemoveLive(c.get());  // keeps Live_ so OnDisable still runs at the end of the frame
      Scheduler_.StopAll(c.get());
      Scheduler_.CancelInvoke(c.get(), nullptr);
    }
  }
  // Only the top object is queued; ProcessDestroys collects the subtree again from there.
  DestroyQueue_.push_back(object);
}

void World::Destroy(SceneObject* object, float delay) {
  if (!object) return;
  if (delay <= 0) return Destroy(object);
  // Due in scaled time: at time 10 a delay of 2.5 is due at 12.5, and a time scale of 0 holds it
  // back. The handle lets the object be destroyed earlier by other means without leaving a
  // dangling entry.
  DelayedDestroys_.push_back({Handle<SceneObject>(object), Clock_.Time + delay});
}

void World::Destroy(Component* c) {
  if (!c || !c->IsAlive()) return;
  c->KillToken();
  ++ComponentLayoutEpoch;
  RemoveLive(c);
  Scheduler_.StopAll(c);
  Scheduler_.CancelInvoke(c, nullptr);
  ComponentDestroyQueue_.push_back(c);
}

void World::ProcessDelayedDestroys() {
  for (auto& d : DelayedDestroys_)
    if (d.Target && Clock_.Time >= d.Due) {
      Destroy(d.Target.Get());
      d.Target.Reset();
    }
  // Drops the entries just carried out as well as those whose target went away earlier.
  std::erase_if(DelayedDestroys_, [](const DelayedDestroy& d) { return !d.Target; });
}

// Runs the closing hooks for what has been queued, single components first and then object trees,
// and frees the objects at the end. Within a batch of trees every OnDisable comes before the first
// OnDestroy, so OnDestroy sees the whole batch already disabled.
void World::ProcessDestroys() {
  // Hooks may destroy more; loop until the queues are empty.
  while (!DestroyQueue_.empty() || !ComponentDestroyQueue_.empty()) {
    // The queue is taken over whole, so hooks can add to the member without disturbing this loop;
    // the outer loop picks up what they add.
    auto comps = std::move(ComponentDestroyQueue_);
    ComponentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (!c->Owner_ || c->Owner_->Doomed_) continue;  // goes with its object
      if (c->Live_) {
        c->Live_ = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
      }
      // A component that never awoke gets no OnDestroy, as it had no Awake to undo.
      if (c->Awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
      auto& v = c->Owner_->Components_;
      // This deletes the component, so c must not be used after it.
      std::erase_if(v, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }

    auto roots = std::move(DestroyQueue_);
    DestroyQueue_.clear();
    std::vector<SceneObject*> all;
    for (SceneObject* r : roots) CollectSubtree(r, all);
    for (SceneObject* o : all)
      for (auto& c : o->Components_)
        if (c->Live_) {
          c->Live_ = false;
          Guarded(c.get(), "OnDisable", [&] { c->OnDisable(); });
        }
    for (SceneObject* o : all)
      for (auto& c : o->Components_)
        if (c->Awoken_) Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    for (SceneObject* r : roots) {
      // Only the roots of the batch can have a surviving parent. Without this, that parent's child
      // list would keep a pointer to freed memory.
      if (Transform* p = r->Transform_.Parent_) {
        auto& s = p->Children_;
        s.erase(std::remove(s.begin(), s.end(), &r->Transform_), s.end());
        r->Transform_.Parent_ = nullptr;
        ++ComponentLayoutEpoch;
      }
    }
  }
  // Counted, not searched for: a frame without destruction must not touch every object.
  if (DoomedCount_ > 0) {
    // Freed only after both queues are empty, so pointers in them stay valid while hooks run.
    std::erase_if(Objects_, [](const std::unique_ptr<SceneObject>& o) { return o->Doomed_; });
    DoomedCount_ = 0;
  }
}

void World::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  // The whole tree is marked, not just the given object, because DoSceneLoad decides by the root.
  // Children created later take the mark from their parent.
  SceneObject* root = object->Root();
  std::vector<SceneObject*> all;
  CollectSubtree(root, all);
  for (SceneObject* o : all) o->SceneIndex_ = PersistentScene;
}

// ---- templates and lookups ------------------------------------------------------

void World::RegisterTemplate(const std::string& name, BuildFn build) { Templates_[name] = std::move(build); }
bool World::HasTemplate(const std::string& name) const { return Templates_.count(name) > 0; }

SceneObject* World::InstantiateTemplate(const std::string& name, SceneObject* parent) {
  auto it = Templates_.find(name);
  if (it == Templates_.end()) {
    Log::Error("templates: no template named '{}'", name);
    return nullptr;
  }
  BuildFn build = it->second;  // a builder may register templates
  return CreateObject(name, parent, build);
}

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> out;
  for (auto& o : Objects_)
    if (o->IsAlive() && !o->Parent()) out.push_back(o.get());
  return out;
}

// A plain name matches an object at any depth, while a path must begin at a root: "A/B/C" looks
// for a root "A" and asks it for "B/C". Inactive objects are passed over, and the earliest created
// match wins.
SceneObject* World::Find(const std::string& nameOrPath) const {
  auto slash = nameOrPath.find('/');
  std::string head = nameOrPath.substr(0, slash);
  for (auto& o : Objects_) {
    if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
    if (slash == std::string::npos) {
      if (o->Name() == nameOrPath) return o.get();
    } else if (!o->Parent() && o->Name() == head) {
      SceneObject* c = o->FindChild(nameOrPath.substr(slash + 1));
      // A missing or inactive child does not end the search; another root of the same name may
      // still have it.
      if (c && c->ActiveInHierarchy()) return c;
    }
  }
  return nullptr;
}

SceneObject* World::FindWithTag(const std::string& tag) const {
  for (auto& o : Objects_)
    if (o->IsAlive() && o->ActiveInHierarchy() && o->Tag() == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : Objects_)
    if (o->IsAlive() && o->ActiveInHierarchy() && o->Tag() == tag) out.push_back(o.get());
  return out;
}

// ---- scenes ---------------------------------------------------------------------

void World::RegisterScene(int index, std::string name, std::function<void()> build) {
  Scenes_[index] = SceneInfo{index, std::move(name), std::move(build)};
}

void World::LoadScene(int index) {
  if (!Scenes_.count(index)) {
    Log::Error("scenes: no scene with index {}", index);
    return;
  }
  // Only noted here and carried out at the end of Tick, when no component hook is running. A later
  // request in the same frame replaces this one.
  PendingScene_ = index;
}

void World::LoadScene(const std::string& name) {
  for (auto& [i, s] : Scenes_)
    if (s.Name == name) return LoadScene(i);
  Log::Error("scenes: no scene named '{}'", name);
}

std::string World::ActiveSceneName() const {
  auto it = Scenes_.find(ActiveScene_);
  return it == Scenes_.end() ? std::string() : it->second.Name;
}

// Loads within the call, so the old scene's objects are freed by the time it returns. Code running
// inside one of their hooks needs LoadScene, which waits for the end of the frame.
void World::LoadSceneNow(int index) {
  if (!Scenes_.count(index)) {
    Log::Error("scenes: no scene with index {}", index);
    return;
  }
  DoSceneLoad(index);
}

void World::DoSceneLoad(int index) {
  // Roots are enough, since Destroy takes the subtree along.
  for (auto& o : Objects_)
    if (!o->Parent() && o->SceneIndex_ != PersistentScene) Destroy(o.get());
  // The old objects must be gone before ActiveScene_ changes and the new scene is built, so their
  // closing hooks still run under the old scene's index.
  ProcessDestroys();
  ActiveScene_ = index;
  SeamNotes::NewScene();
  Log::Info("scenes: loading {} '{}'", index, Scenes_[index].Name);
  if (Scenes_[index].Build) Scenes_[index].Build();
}

// ---- the frame ------------------------------------------------------------------

int World::AddPhaseHook(Phase phase, std::function<void()> hook) {
  // Hooks of one phase run in the order they were added.
  PhaseHooks_.push_back({NextHookId_, phase, std::move(hook)});
  return NextHookId_++;
}

void World::RemovePhaseHook(int id) {
  std::erase_if(PhaseHooks_, [id](const PhaseHook& h) { return h.Id == id; });
}

void World::RunStarts() {
  // Components enabled by a Start go into the emptied member queue and start on the next frame.
  auto queue = std::move(StartQueue_);
  StartQueue_.clear();
  for (auto& h : queue) {
    Component* c = h.Get();
    if (!c) continue;
    if (!c->Live_) {  // disabled before its first frame: starts when enabled again
      // StartQueued_ stays true, so enabling the component again does not queue it twice.
      StartQueue_.push_back(h);
      continue;
    }
    c->StartQueued_ = false;
    if (c->Started_) continue;
    c->Started_ = true;
    Guarded(c, "Start", [&] { c->Start(); });
  }
}

void World::RunList(int list) {
  // One loop per hook, so the per-component body is a test and a virtual call.
  auto run = [this](int l, const char* hook, auto call) {
    auto& v = Lists_[l];
    // Walked by index up to this count because a hook may enable components and make the vector
    // grow, which would invalidate iterators.
    const size_t count = v.size();  // components made live now start next frame
    for (size_t i = 0; i < count; ++i) {
      Component* c = v[i];
      // Skips the gaps left by RemoveLive and components still waiting for their Start.
      if (c && c->Started_) Guarded(c, hook, [&] { call(c); });
    }
  };
  switch (list) {
    case 0: run(0, "Update", [](Component* c) { c->Update(); }); break;
    case 1: run(1, "LateUpdate", [](Component* c) { c->LateUpdate(); }); break;
    default: run(2, "FixedUpdate", [](Component* c) { c->FixedUpdate(); }); break;
  }
}

void World::Tick(float unscaledDelta) {
  auto runHooks = [this](Phase p) {
    for (size_t i = 0; i < PhaseHooks_.size(); ++i)
      if (PhaseHooks_[i].P == p) {
        // Copied before the call, so a hook that adds or removes hooks does not pull the running
        // function away.
        auto fn = PhaseHooks_[i].Fn;
        fn();
      }
  };
  Clock& k = Clock_;
  // A negative delta becomes 0 and a long stall counts as at most MaximumDeltaTime, before
  // scaling.
  float dtU = std::clamp(unscaledDelta, 0.0f, k.MaximumDeltaTime);
  ++k.FrameCount;
  k.UnscaledDeltaTime = dtU;
  k.UnscaledTime += dtU;
  k.DeltaTime = dtU * k.TimeScale;
  k.Time += k.DeltaTime;

  runHooks(Phase::FrameStart);
  // Starts come ahead of the fixed steps, so a component has started before its first FixedUpdate
  // or Update.
  RunStarts();

  k.FixedAccumulator += k.DeltaTime;
  int steps = 0;
  // Spends scaled time in equal steps and carries the remainder over: a 0.05 s frame with steps of
  // 0.02 runs two and keeps about 0.01. A frame may therefore run no step at all.
  while (k.FixedAccumulator >= k.FixedDeltaTime && steps < MaxFixedStepsPerFrame) {
    k.FixedAccumulator -= k.FixedDeltaTime;
    k.FixedTime += k.FixedDeltaTime;
    // Covers the physics step too, so Time answers the fixed delta and fixed time to code called
    // from it.
    k.InFixedStep = true;
    RunList(2);
    if (PhysicsStep_) PhysicsStep_(k.FixedDeltaTime);
    k.InFixedStep = false;
    ++steps;
  }
  // At the cap the backlog is dropped, or slow frames would ask for ever more steps. A frame of
  // 1/3 s leaves about 0.173 after 8 steps of 0.02, and this cuts it to 0.02, one step for the
  // next frame.
  if (steps == MaxFixedStepsPerFrame) k.FixedAccumulator = std::min<double>(k.FixedAccumulator, k.FixedDeltaTime);

  RunList(0);
  Scheduler_.Resume(k, false);
  Scheduler_.FireInvokes(k);
  ProcessDelayedDestroys();
  runHooks(Phase::AfterUpdate);
  RunList(1);
  runHooks(Phase::Draw);
  InEndPhase_ = true;
  Scheduler_.Resume(k, true);
  InEndPhase_ = false;
  runHooks(Phase::FrameEnd);
  // Late in the frame, so objects destroyed during it stay in memory for code that still holds
  // plain pointers to them.
  ProcessDestroys();
  if (PendingScene_ >= 0) {
    int index = PendingScene_;
    // Cleared before the load, so a scene whose build calls LoadScene keeps its request for the
    // next frame.
    PendingScene_ = -1;
    DoSceneLoad(index);
  }
  // Last, when no hook list is being walked and the gaps from this frame's destruction are all
  // there.
  CompactLists();
}

template <typename F>
void World::ForEachAwake(F f) {
  // Handles are gathered first because a callback may create or destroy objects; a target
  // destroyed on the way tests empty and is skipped. Disabled components are included as long as
  // they have awoken.
  std::vector<Handle<Component>> targets;
  for (auto& o : Objects_)
    for (auto& c : o->Components_)
      if (c->IsAlive() && c->Awoken_) targets.emplace_back(c.get());
  for (auto& h : targets)
    if (Component* c = h.Get()) f(c);
}

void World::SendApplicationFocus(bool focused) {
  ForEachAwake([&](Component* c) { Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}
void World::SendApplicationPause(bool paused) {
  ForEachAwake([&](Component* c) { Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}
void World::SendApplicationQuit() {
  ForEachAwake([&](Component* c) { Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

// ---- free functions -------------------------------------------------------------

SceneObject* CreateObject(std::string name, SceneObject* parent, const BuildFn& build) {
  // Like the other free functions, this acts on the newest World and asserts that there is one.
  return World::Current().CreateObject(std::move(name), parent, build);
}
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
  return World::Current().Instantiate(original, parent);
}
SceneObject* Instantiate(const std::string& templateName, SceneObject* parent) {
  return World::Current().InstantiateTemplate(templateName, parent);
}
void Destroy(SceneObject* object) { World::Current().Destroy(object); }
void Destroy(SceneObject* object, float delay) { World::Current().Destroy(object, delay); }
void Destroy(Component* component) { World::Current().Destroy(component); }
void DontDestroyOnLoad(SceneObject* object) { World::Current().DontDestroyOnLoad(object); }
SceneObject* Find(const std::string& nameOrPath) { return World::Current().Find(nameOrPath); }
SceneObject* FindWithTag(const std::string& tag) { return World::Current().FindWithTag(tag); }

}  // namespace rw
