#pragma once
// The World owns every scene object and runs the frame. One World is current at a
// time (the game's, or a test's); the free functions below act on it.
//
// Frame order (Tick): starts of new components, fixed steps (FixedUpdate, then the
// physics step with its trigger and collision callbacks), Update, waiting routines
// and delayed calls, LateUpdate, drawing, end-of-frame routines, destruction of what
// was destroyed this frame (OnDisable, OnDestroy), then a requested scene load.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace rw {

using BuildFn = std::function<void(SceneObject&)>;

struct SceneInfo {
  int Index;
  std::string Name;
  std::function<void()> Build;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  // Creates an object; components added by `build` are woken together after it runs,
  // so their Awake can see each other. Awake and OnEnable run before this returns.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, const BuildFn& build = {});
  // Deep copy of an object and its children, components included.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  void Destroy(SceneObject* object);
  void Destroy(SceneObject* object, float delay);
  void Destroy(Component* component);
  void DontDestroyOnLoad(SceneObject* object);

  // Templates: named builders, copied by name.
  void RegisterTemplate(const std::string& name, BuildFn build);
  bool HasTemplate(const std::string& name) const;
  SceneObject* InstantiateTemplate(const std::string& name, SceneObject* parent = nullptr);

  // Lookups skip destroyed objects; the Find* ones also skip inactive ones.
  SceneObject* Find(const std::string& nameOrPath) const;
  SceneObject* FindWithTag(const std::string& tag) const;
  std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
  std::vector<SceneObject*> Roots() const;
  size_t ObjectCount() const { return Objects_.size(); }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : Objects_)
      if (o->IsAlive() && (includeInactive || o->ActiveInHierarchy()))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : Objects_)
      if (o->IsAlive() && (includeInactive || o->ActiveInHierarchy()))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

  // Scenes by index and name; a load takes effect at the end of the frame.
  void RegisterScene(int index, std::string name, std::function<void()> build);
  void LoadScene(int index);
  void LoadScene(const std::string& name);
  // Loads at once; for start-up, before the first frame.
  void LoadSceneNow(int index);
  int ActiveSceneIndex() const { return ActiveScene_; }
  std::string ActiveSceneName() const;
  bool IsSceneLoadPending() const { return PendingScene_ >= 0; }
  const std::map<int, SceneInfo>& Scenes() const { return Scenes_; }

  // One whole frame of `unscaledDelta` seconds.
  void Tick(float unscaledDelta);
  Clock& GetClock() { return Clock_; }
  Scheduler& GetScheduler() { return Scheduler_; }

  // Service slots. Physics runs once per fixed step, after FixedUpdate.
  void SetPhysicsStep(std::function<void(float)> step) { PhysicsStep_ = std::move(step); }
  // Frame hooks of services; the returned id removes it again.
  enum class Phase { FrameStart, AfterUpdate, Draw, FrameEnd };
  int AddPhaseHook(Phase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);

  // Application events reach every awake component.
  void SendApplicationFocus(bool focused);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // Used by SceneObject and Component.
  void OnAttached(Component* c);
  void PropagateActive(SceneObject* object, bool active);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  bool IsWakeSuspended(const SceneObject* object) const;
  bool InEndPhase() const { return InEndPhase_; }

 private:
  void Wake(SceneObject* object);
  void WakeComponent(Component* c);
  void AddLive(Component* c);
  void RemoveLive(Component* c);
  void RunStarts();
  void RunList(int list);
  void ProcessDestroys();
  void ProcessDelayedDestroys();
  void DoSceneLoad(int index);
  void CompactLists();
  void CollectSubtree(SceneObject* root, std::vector<SceneObject*>& out);
  SceneObject* CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map);
  template <typename F>
  void ForEachAwake(F f);

  std::vector<std::unique_ptr<SceneObject>> Objects_;
  std::vector<Component*> Lists_[3];
  int NullsInLists_ = 0;
  std::vector<Handle<Component>> StartQueue_;
  std::vector<SceneObject*> DestroyQueue_;
  size_t DoomedCount_ = 0;
  std::vector<Component*> ComponentDestroyQueue_;
  struct DelayedDestroy {
    Handle<SceneObject> Target;
    double Due;
  };
  std::vector<DelayedDestroy> DelayedDestroys_;
  std::map<std::string, BuildFn> Templates_;
  std::map<int, SceneInfo> Scenes_;
  int ActiveScene_ = 0;
  int PendingScene_ = -1;
  Clock Clock_;
  Scheduler Scheduler_;
  std::function<void(float)> PhysicsStep_;
  struct PhaseHook {
    int Id;
    Phase P;
    std::function<void()> Fn;
  };
  std::vector<PhaseHook> PhaseHooks_;
  int NextHookId_ = 1;
  bool InEndPhase_ = false;
  World* Previous_ = nullptr;
};

// Conveniences on the current World, as game code writes them.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, const BuildFn& build = {});
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const std::string& templateName, SceneObject* parent = nullptr);
void Destroy(SceneObject* object);
void Destroy(SceneObject* object, float delay);
void Destroy(Component* component);
void DontDestroyOnLoad(SceneObject* object);
SceneObject* Find(const std::string& nameOrPath);
SceneObject* FindWithTag(const std::string& tag);

// The singleton rule: the first instance stays; a later copy destroys its own object
// and the caller's Awake returns at once. Returns true when `self` is the instance.
template <typename T>
bool KeepFirstInstance(Handle<T>& instance, T* self, bool surviveLoads) {
  if (instance && instance.Get() != self) {
    Destroy(&self->Object());
    return false;
  }
  instance.Reset(self);
  if (surviveLoads) DontDestroyOnLoad(&self->Object());
  return true;
}

}  // namespace rw
