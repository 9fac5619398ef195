/*
 * Mirrors the game's colliders into a Bullet world and turns Bullet's contacts back into enter,
 * stay and exit hooks. Each collider has an Entry that remembers the Config its Bullet object was
 * built from; Sync compares this with what the components ask for now and rebuilds, places or
 * removes as needed. Step syncs, simulates, writes dynamic poses back to the transforms and then
 * sends events. Ray casts sync first as well, unless a QueryBatch is open. Entries stay sorted by
 * id and pairs by key, which the binary searches and the merge in Events rely on.
 */
#include "engine/physics/PhysicsServer.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScreenRay.h"

namespace rw {
namespace {

PhysicsServer* CurrentServer = nullptr;

// Trigger pairs count as touching once the shapes interpenetrate; Bullet keeps points a
// little before that. Solid contacts jitter around zero at rest, so they get a margin
// (a strict test flickered enter/exit many times a second).
constexpr float TriggerTouch = 0.0f;
constexpr float SolidTouch = 0.01f;
constexpr float MinHalfExtent = 1e-4f;  // a box shrunk to nothing still needs a shape

enum class BodyKind { Static, Kinematic, Dynamic };

// Everything that decides how the Bullet object is built. SyncEntry compares it with == and
// rebuilds on any difference, so a new property that affects building must go into the operator as
// well, or changes to it pass unnoticed.
struct Config {
  BodyKind Kind = BodyKind::Static;
  bool Trigger = false;
  ShapeDesc Desc;
  glm::vec3 Scale{1};
  float Mass = 0;
  bool Gravity = true;
  const SceneObject* BodyOwner = nullptr;  // the object whose Rigidbody moves this collider
  bool operator==(const Config& o) const {
    return Kind == o.Kind && Trigger == o.Trigger && Desc == o.Desc && Scale == o.Scale && Mass == o.Mass &&
           Gravity == o.Gravity && BodyOwner == o.BodyOwner;
  }
};

// Whether two colliders may report events at all; applied in the broadphase, so pairs
// that never report (a static zone over the static rug) cost nothing.
bool Meets(const Config& a, const Config& b) {
  // Two kinematic solids do not meet, since neither could be pushed. A kinematic tool and a static
  // trigger zone do, and so do a dynamic body and a static floor.
  bool movingA = a.Kind != BodyKind::Static, movingB = b.Kind != BodyKind::Static;
  if (!movingA && !movingB) return false;
  if (a.BodyOwner && a.BodyOwner == b.BodyOwner) return false;  // parts of one body never meet
  if (a.Trigger || b.Trigger) return true;
  return a.Kind == BodyKind::Dynamic || b.Kind == BodyKind::Dynamic;
}

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// One collider's presence in the Bullet world. Its address is stored as the Bullet object's user
// pointer, so entries live behind unique_ptr and do not move when the vector grows or shrinks.
struct Entry {
  uint32_t Id = 0;
  Handle<Collider> Col;
  Handle<Rigidbody> Body;  // only for dynamic and kinematic bodies with their own Rigidbody
  Config Built;
  bool HasBuilt = false;
  bool InWorld = false;
  bool Broken = false;  // shape could not be built; retried when the config changes
  std::unique_ptr<btCollisionShape> Shape;
  std::unique_ptr<btTriangleMesh> Triangles;
  std::unique_ptr<btDefaultMotionState> Motion;
  std::unique_ptr<btCollisionObject> Object;
  btRigidBody* Rigid = nullptr;  // Object, when it is a body
  // The transform as the server last wrote or read it; for a dynamic body a difference from it
  // means that game code moved the object.
  glm::vec3 WrittenPos{0};
  glm::quat WrittenRot{1, 0, 0, 0};
  // What the last sync found, so an unchanged collider costs a few comparisons: the
  // Rigidbodies that move it (kept while ComponentLayoutEpoch stands still) and the
  // transform version and centre it was last placed at.
  uint64_t LookupEpoch = 0;
  // Raw pointers, good only while LookupEpoch matches, so LookUpBodies must run before they are
  // used.
  Rigidbody* OwnBody = nullptr;
  Rigidbody* ParentBody = nullptr;
  bool FirstCollider = false;
  uint64_t PlacedVersion = 0;
  glm::vec3 PlacedCenter{0};
};

// A contact that lasts from step to step. Names and tags are copied when it begins, so that the
// exit can still describe an object destroyed in the meantime.
struct Pair {
  uint64_t Key = 0;
  Handle<Collider> Lo, Hi;
  Handle<SceneObject> LoObj, HiObj;
  std::string LoName, LoTag, HiName, HiTag;
  bool Trigger = false;
  glm::vec3 Point{0};
  glm::vec3 Normal{0};  // out of Hi's surface, toward Lo
};

// One contact found in the current step. The entry pointers are plain, so touches must not be used
// after the next sync, which may delete entries.
struct Touch {
  uint64_t Key;
  Entry* Lo;
  Entry* Hi;
  float Depth;
  glm::vec3 Point, Normal;
};

// Gives the same key whichever way round the ids come: 7 and 3 put 3 in the high half and 7 in the
// low half, so keys sort by the lower id first.
uint64_t KeyOf(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

Entry* EntryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Entry* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    Entry* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    // Objects without an entry pair with nothing, which is why Rebuild sets the user pointer
    // before it adds the object to the world.
    if (!a || !b) return false;
    return Meets(a->Built, b->Built);
  }
};

// Ray casts see what the game sees now: no triggers, nothing switched off, only the
// layers of the mask.
bool RayAccepts(const btCollisionObject* o, LayerMask mask) {
  Entry* e = EntryOf(o);
  if (!e) return false;
  Collider* c = e->Col.Get();
  // Asks the collider itself and not Built, so a switch made inside an open batch counts at once
  // although no sync has run.
  if (!c || c->IsTrigger || !c->IsActiveAndEnabled()) return false;
  return Layers::Contains(mask, c->Object().Layer());
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  LayerMask Mask;
  ClosestRay(const btVector3& from, const btVector3& to, LayerMask mask)
      : ClosestRayResultCallback(from, to), Mask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), Mask);
  }
};

struct AllRay : btCollisionWorld::AllHitsRayResultCallback {
  LayerMask Mask;
  AllRay(const btVector3& from, const btVector3& to, LayerMask mask) : AllHitsRayResultCallback(from, to), Mask(mask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), Mask);
  }
};

template <typename F>
void Guarded(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("physics: {}.{}: {}", c->TypeName(), hook, e.what());
  }
}

enum class EventKind { Enter, Stay, Exit };

}  // namespace

// Member order matters: the dispatcher and the world take the addresses of members above them, and
// destruction runs the other way, so the world goes before its dispatcher, broadphase and solver.
struct PhysicsServer::Impl {
  btDefaultCollisionConfiguration CollisionConfig;
  btCollisionDispatcher Dispatcher{&CollisionConfig};
  btDbvtBroadphase Broadphase;
  btSequentialImpulseConstraintSolver Solver;
  btDiscreteDynamicsWorld Dynamics{&Dispatcher, &Broadphase, &Solver, &CollisionConfig};
  PairFilter Filter;
  uint32_t NextId = 1;
  std::vector<std::unique_ptr<Entry>> Entries;  // by id, ascending
  std::vector<Pair> Pairs;                      // by key, ascending
  std::vector<Touch> Touches;                   // scratch
  int BatchDepth = 0;                           // open QueryBatches

  Impl() {
    Dynamics.setGravity(btVector3(0, -9.81f, 0));
    Dynamics.getPairCache()->setOverlapFilterCallback(&Filter);
  }
  // Objects must leave Dynamics while it still exists; if the entries were simply freed, the world
  // would be left holding pointers to them.
  ~Impl() {
    for (auto& e : Entries) Destroy(*e);
  }

  // Binary search, which works because Register hands out rising ids and appends, and erasing
  // keeps the order.
  Entry* Find(uint32_t id) {
    auto it = std::lower_bound(Entries.begin(), Entries.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint32_t v) { return e->Id < v; });
    return it != Entries.end() && (*it)->Id == id ? it->get() : nullptr;
  }

  static void LookUpBodies(Entry& e, Collider& c) {
    if (e.LookupEpoch == ComponentLayoutEpoch) return;
    SceneObject& o = c.Object();
    e.OwnBody = o.GetComponent<Rigidbody>();
    e.FirstCollider = o.GetComponent<Collider>() == &c;
    e.ParentBody = !e.OwnBody && o.Parent() ? o.Parent()->GetComponentInParent<Rigidbody>() : nullptr;
    e.LookupEpoch = ComponentLayoutEpoch;
  }

  // Works out how the collider should exist now. Without a Rigidbody on the object or above it the
  // defaults stay: static, no owner. Mass and gravity are filled in for dynamic bodies alone, so
  // changing them on a kinematic one causes no rebuild.
  static Config Desired(Entry& e, Collider& c) {
    SceneObject& o = c.Object();
    LookUpBodies(e, c);
    Config d;
    d.Trigger = c.IsTrigger;
    d.Desc = c.Shape();
    d.Scale = o.GetTransform().LossyScale();
    if (Rigidbody* rb = e.OwnBody) {
      // Meets keeps colliders with the same owner apart, so the kinematic shapes that ride along
      // do not collide with the dynamic body they belong to.
      d.BodyOwner = &o;
      d.Kind = rb->IsDynamic() ? BodyKind::Dynamic : BodyKind::Kinematic;
      if (d.Kind == BodyKind::Dynamic && !e.FirstCollider) {
        // One simulated shape per body; further colliders of the object ride along.
        d.Kind = BodyKind::Kinematic;
      }
      if (d.Kind == BodyKind::Dynamic) {
        d.Mass = rb->Mass;
        d.Gravity = rb->UseGravity;
        if (d.Desc.Kind == ShapeKind::Mesh) d.Desc.Convex = true;  // concave bodies cannot move
      }
    } else if (Rigidbody* parentBody = e.ParentBody) {
      d.Kind = BodyKind::Kinematic;
      d.BodyOwner = &parentBody->Object();
    }
    return d;
  }

  // Creates e.Shape for the config, or returns false if the mesh data cannot be used. The scale is
  // baked into the shape, so a change of scale means a new one. Boxes, spheres and capsules take
  // its absolute value; mesh vertices take the signed scale, so a mirrored object gets a mirrored
  // mesh.
  bool BuildShape(Entry& e, const Config& d, const std::string& name) {
    const ShapeDesc& s = d.Desc;
    glm::vec3 sc = glm::abs(d.Scale);
    e.Triangles.reset();
    switch (s.Kind) {
      case ShapeKind::Box: {
        // Bullet wants half extents: Size 2 at scale 3 gives 3.
        glm::vec3 h = glm::max(glm::abs(s.Size) * sc * 0.5f, glm::vec3(MinHalfExtent));
        e.Shape = std::make_unique<btBoxShape>(ToBt(h));
        break;
      }
      case ShapeKind::Sphere:
        e.Shape = std::make_unique<btSphereShape>(std::max(s.Radius * std::max({sc.x, sc.y, sc.z}), MinHalfExtent));
        break;
      case ShapeKind::Capsule: {
        int axis = std::clamp(s.Axis, 0, 2);
        float across = axis == 0 ? std::max(sc.y, sc.z) : axis == 1 ? std::max(sc.x, sc.z) : std::max(sc.x, sc.y);
        float r = std::max(s.Radius * across, MinHalfExtent);
        // Bullet measures a capsule's height between the cap centres: radius 0.5 and height 2 give
        // 1, while height 0.8 gives -0.2, clamped to 0, which is a sphere.
        float mid = std::max(0.0f, s.Height * sc[axis] - 2 * r);
        if (axis == 0)
          e.Shape = std::make_unique<btCapsuleShapeX>(r, mid);
        else if (axis == 1)
          e.Shape = std::make_unique<btCapsuleShape>(r, mid);
        else
          e.Shape = std::make_unique<btCapsuleShapeZ>(r, mid);
        break;
      }
      case ShapeKind::Mesh: {
        if (!s.Mesh || s.Mesh->Vertices.empty() || (!s.Convex && s.Mesh->Indices.size() < 3)) {
          Log::Error("physics: mesh collider on '{}' has no triangles; it is left out", name);
          return false;
        }
        if (s.Convex) {
          auto hull = std::make_unique<btConvexHullShape>();
          for (const glm::vec3& v : s.Mesh->Vertices) hull->addPoint(ToBt(v * d.Scale), false);
          hull->recalcLocalAabb();
          hull->setMargin(0.005f);  // hulls grow by their margin; keep small tools exact
          e.Shape = std::move(hull);
        } else {
          auto tris = std::make_unique<btTriangleMesh>();
          const auto& idx = s.Mesh->Indices;
          const auto& vs = s.Mesh->Vertices;
          for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= vs.size() || idx[i + 1] >= vs.size() || idx[i + 2] >= vs.size()) {
              Log::Error("physics: mesh collider on '{}' has an index past its vertices; it is left out", name);
              return false;
            }
            tris->addTriangle(ToBt(vs[idx[i]] * d.Scale), ToBt(vs[idx[i + 1]] * d.Scale),
                              ToBt(vs[idx[i + 2]] * d.Scale));
          }
          // The BVH shape reads the triangle data in place and does not own it, so the entry keeps
          // the triangles alive as long as the shape.
          e.Shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
          e.Triangles = std::move(tris);
        }
        break;
      }
    }
    return true;
  }

  // Center is in local units, so it is scaled and rotated before it is added: at scale 2 a centre
  // of (0, 1, 0) puts an unrotated shape 2 above its object. WriteBack undoes exactly this.
  static btTransform PoseOf(Collider& c, const glm::vec3& scale) {
    Transform& t = c.GetTransform();
    glm::quat rot = t.Rotation();
    glm::vec3 pos = t.Position() + rot * (c.Center * scale);
    return btTransform(ToBt(rot), ToBt(pos));
  }

  void RemoveFromWorld(Entry& e) {
    if (!e.InWorld) return;
    if (e.Rigid)
      Dynamics.removeRigidBody(e.Rigid);
    else
      Dynamics.removeCollisionObject(e.Object.get());
    e.InWorld = false;
  }

  void AddToWorld(Entry& e) {
    if (e.InWorld || !e.Object) return;
    if (e.Rigid) {
      Dynamics.addRigidBody(e.Rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      if (e.Built.Kind == BodyKind::Dynamic && !e.Built.Gravity) e.Rigid->setGravity(btVector3(0, 0, 0));
    } else {
      Dynamics.addCollisionObject(e.Object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    e.InWorld = true;
  }

  // Order counts: the object leaves the world, then goes ahead of the motion state and shape it
  // points to, and the shape goes ahead of its triangles. The entry itself stays and can be built
  // again.
  void Destroy(Entry& e) {
    RemoveFromWorld(e);
    e.Object.reset();
    e.Rigid = nullptr;
    e.Motion.reset();
    e.Shape.reset();
    e.Triangles.reset();
  }

  void Rebuild(Entry& e, Collider& c, const Config& d) {
    // Velocities are carried over, so that changing mass or shape in flight does not stop the
    // body.
    btVector3 linVel(0, 0, 0), angVel(0, 0, 0);
    if (e.Rigid) {
      linVel = e.Rigid->getLinearVelocity();
      angVel = e.Rigid->getAngularVelocity();
    }
    Destroy(e);
    // Recorded even if the shape then fails: SyncEntry sees no difference afterwards and does not
    // try, or log, the same failure at every step.
    e.Built = d;
    e.HasBuilt = true;
    e.Broken = !BuildShape(e, d, c.Object().Name());
    if (e.Broken) return;
    btTransform pose = PoseOf(c, d.Scale);
    if (d.Kind == BodyKind::Static) {
      e.Object = std::make_unique<btCollisionObject>();
      e.Object->setCollisionShape(e.Shape.get());
      e.Object->setWorldTransform(pose);
    } else {
      btVector3 inertia(0, 0, 0);
      float mass = d.Kind == BodyKind::Dynamic ? d.Mass : 0.0f;
      if (mass > 0) e.Shape->calculateLocalInertia(mass, inertia);
      // A kinematic body is driven through its motion state, which Bullet reads during a step. A
      // dynamic body has none; WriteBack reads its world transform directly.
      if (d.Kind == BodyKind::Kinematic) e.Motion = std::make_unique<btDefaultMotionState>(pose);
      btRigidBody::btRigidBodyConstructionInfo info(mass, e.Motion.get(), e.Shape.get(), inertia);
      info.m_startWorldTransform = pose;
      auto body = std::make_unique<btRigidBody>(info);
      if (d.Kind == BodyKind::Kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body left to sleep is never read again and stops touching anything.
        body->setActivationState(DISABLE_DEACTIVATION);
      } else {
        if (!d.Gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setLinearVelocity(linVel);
        body->setAngularVelocity(angVel);
      }
      e.Rigid = body.get();
      e.Object = std::move(body);
    }
    // Contacts are still found and reported, but the solver does not push on them.
    if (d.Trigger)
      e.Object->setCollisionFlags(e.Object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    e.Object->setUserPointer(&e);
    e.Body.Reset(d.Kind == BodyKind::Static ? nullptr : e.OwnBody);
    e.PlacedVersion = 0;
    e.WrittenPos = c.GetTransform().Position();
    e.WrittenRot = c.GetTransform().Rotation();
    AddToWorld(e);
  }

  // Static and kinematic shapes are placed again only when their transform or centre
  // changed: the pose would be the same numbers.
  static bool SamePlace(Entry& e, Collider& c, uint64_t version) {
    return e.PlacedVersion == version && std::memcmp(&e.PlacedCenter, &c.Center, sizeof c.Center) == 0;
  }

  // Carries poses and velocities set by game code into Bullet without touching the shape. A
  // dynamic body takes the transform's pose only when it differs from what was last written,
  // because otherwise the simulation owns the pose.
  void Place(Entry& e, Collider& c) {
    switch (e.Built.Kind) {
      case BodyKind::Static:
      case BodyKind::Kinematic: {
        uint64_t version = c.GetTransform().WorldVersion();
        if (SamePlace(e, c, version)) break;
        btTransform pose = PoseOf(c, e.Built.Scale);
        if (e.Built.Kind == BodyKind::Static) {
          e.Object->setWorldTransform(pose);
          // The broadphase box is otherwise brought along only by the next step, and a
          // ray cast before it would miss the shape at its new place.
          if (e.PlacedVersion != 0) Dynamics.updateSingleAabb(e.Object.get());
        } else {
          e.Motion->setWorldTransform(pose);
        }
        e.PlacedVersion = version;
        e.PlacedCenter = c.Center;
        break;
      }
      case BodyKind::Dynamic: {
        Transform& t = c.GetTransform();
        glm::vec3 p = t.Position();
        glm::quat q = t.Rotation();
        if (p != e.WrittenPos || q != e.WrittenRot) {  // game code moved it: teleport
          btTransform pose = PoseOf(c, e.Built.Scale);
          e.Rigid->setWorldTransform(pose);
          e.Rigid->setInterpolationWorldTransform(pose);
          Dynamics.updateSingleAabb(e.Rigid);  // found by rays at once, as a moved static shape
          // Bullet does not simulate a sleeping body, which would otherwise hang in the air at its
          // new place.
          e.Rigid->activate(true);
          e.WrittenPos = p;
          e.WrittenRot = q;
        }
        if (Rigidbody* rb = e.Body.Get()) {
          // A velocity set by the game waits as pending until here; clearing the flag lets
          // WriteBack report Bullet's values again.
          if (rb->VelocityPending_) {
            e.Rigid->setLinearVelocity(ToBt(rb->Velocity_));
            e.Rigid->activate(true);
            rb->VelocityPending_ = false;
          }
          if (rb->AngularPending_) {
            e.Rigid->setAngularVelocity(ToBt(rb->AngularVelocity_));
            e.Rigid->activate(true);
            rb->AngularPending_ = false;
          }
        }
        break;
      }
    }
  }

  // Brings one entry up to date with its collider; false when the collider is gone.
  bool SyncEntry(Entry& e) {
    Collider* c = e.Col.Get();
    if (!c) {
      Destroy(e);
      return false;
    }
    if (!c->IsActiveAndEnabled()) {
      RemoveFromWorld(e);
      return true;
    }
    Config d = Desired(e, *c);
    if (!e.HasBuilt || !(d == e.Built)) {
      Rebuild(e, *c, d);
    } else if (!e.Broken) {
      AddToWorld(e);
    }
    if (!e.Broken && e.InWorld) Place(e, *c);
    return true;
  }

  void Sync() {
    bool anyGone = false;
    // The |= runs SyncEntry for every entry, where || would stop at the first one gone. Erasing
    // waits until the loop is over, so the vector does not change while it is walked.
    for (auto& ep : Entries) anyGone |= !SyncEntry(*ep);
    if (anyGone) std::erase_if(Entries, [](const std::unique_ptr<Entry>& e) { return !e->Col; });
  }

  // Casts sync first, unless a batch already did.
  void SyncForQuery() {
    if (BatchDepth == 0) Sync();
  }

  // Copies the simulated state out to the game. Dynamic bodies drive their object's transform;
  // velocities are reported to the entry's Rigidbody unless the game has set one that is still
  // pending.
  void WriteBack() {
    for (auto& ep : Entries) {
      Entry& e = *ep;
      if (!e.InWorld || !e.Rigid) continue;
      Rigidbody* rb = e.Body.Get();
      if (e.Built.Kind == BodyKind::Dynamic) {
        Collider* c = e.Col.Get();
        if (!c) continue;
        const btTransform& w = e.Rigid->getWorldTransform();
        glm::quat q = ToGlm(w.getRotation());
        // The reverse of PoseOf: an unrotated body at y = 3 with centre (0, 1, 0) and scale 2 puts
        // its object at y = 1.
        glm::vec3 p = ToGlm(w.getOrigin()) - q * (c->Center * e.Built.Scale);
        Transform& t = c->GetTransform();
        t.SetRotation(q);
        t.SetPosition(p);
        // Read back instead of kept from p and q, because the trip through the transform may
        // round; Place compares exactly and would take the rounding for a teleport.
        e.WrittenPos = t.Position();
        e.WrittenRot = t.Rotation();
      }
      if (rb && !rb->VelocityPending_) rb->Velocity_ = ToGlm(e.Rigid->getLinearVelocity());
      if (rb && !rb->AngularPending_) rb->AngularVelocity_ = ToGlm(e.Rigid->getAngularVelocity());
    }
  }

  // Reduces Bullet's manifolds to one Touch per pair, sorted by key and carrying the deepest
  // contact point.
  void GatherTouches() {
    Touches.clear();
    int n = Dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = Dispatcher.getManifoldByIndexInternal(i);
      int points = m->getNumContacts();
      if (points == 0) continue;  // AABBs overlap, shapes do not
      Entry* a = EntryOf(m->getBody0());
      Entry* b = EntryOf(m->getBody1());
      if (!a || !b) continue;
      bool trigger = a->Built.Trigger || b->Built.Trigger;
      float limit = trigger ? TriggerTouch : SolidTouch;
      int best = -1;
      // Distances below zero mean overlap. Starting from the limit picks the deepest point within
      // it: for solids 0.02, 0.004 and -0.003 give -0.003, while a trigger pair whose smallest
      // distance is 0.004 does not touch.
      float bestDist = limit;
      for (int j = 0; j < points; ++j) {
        float dist = m->getContactPoint(j).getDistance();
        if (dist <= bestDist) {
          bestDist = dist;
          best = j;
        }
      }
      if (best < 0) continue;
      const btManifoldPoint& pt = m->getContactPoint(best);
      // normalWorldOnB points from body 1 toward body 0.
      glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
      Touch t{KeyOf(a->Id, b->Id), a, b, bestDist, ToGlm(pt.getPositionWorldOnB()), normal};
      // Lo must be the entry with the lower id; a swap therefore also turns the normal round, to
      // keep it pointing toward Lo.
      if (a->Id > b->Id) {
        std::swap(t.Lo, t.Hi);
        t.Normal = -normal;
      }
      Touches.push_back(t);
    }
    // Should a pair turn up in several manifolds, depth orders them within the key and unique
    // keeps the first, which is the deepest.
    std::sort(Touches.begin(), Touches.end(),
              [](const Touch& x, const Touch& y) { return x.Key != y.Key ? x.Key < y.Key : x.Depth < y.Depth; });
    Touches.erase(
        std::unique(Touches.begin(), Touches.end(), [](const Touch& x, const Touch& y) { return x.Key == y.Key; }),
        Touches.end());
  }

  static Pair MakePair(const Touch& t) {
    Pair p;
    p.Key = t.Key;
    p.Lo = t.Lo->Col;
    p.Hi = t.Hi->Col;
    Collider* lo = p.Lo.Get();
    Collider* hi = p.Hi.Get();
    if (lo) {
      p.LoObj.Reset(&lo->Object());
      p.LoName = lo->Object().Name();
      p.LoTag = lo->Object().Tag();
    }
    if (hi) {
      p.HiObj.Reset(&hi->Object());
      p.HiName = hi->Object().Name();
      p.HiTag = hi->Object().Tag();
    }
    p.Trigger = t.Lo->Built.Trigger || t.Hi->Built.Trigger;
    return p;
  }

  // Calls the hook on the object's enabled components. They are copied as handles first, since a
  // hook may add or destroy components: destroyed ones are skipped and new ones do not hear of
  // this event. An inactive object gets nothing, not even an exit.
  static void SendTo(SceneObject* o, EventKind kind, bool trigger, const Contact& contact) {
    if (!o || !o->ActiveInHierarchy()) return;
    std::vector<Handle<Component>> targets;
    targets.reserve(o->Components().size());
    for (auto& c : o->Components()) targets.emplace_back(c.get());
    for (auto& h : targets) {
      Component* c = h.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (trigger) {
        switch (kind) {
          case EventKind::Enter: Guarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(contact); }); break;
          case EventKind::Stay: Guarded(c, "OnTriggerStay", [&] { c->OnTriggerStay(contact); }); break;
          case EventKind::Exit: Guarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(contact); }); break;
        }
      } else {
        switch (kind) {
          case EventKind::Enter: Guarded(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(contact); }); break;
          case EventKind::Stay: break;
          case EventKind::Exit: Guarded(c, "OnCollisionExit", [&] { c->OnCollisionExit(contact); }); break;
        }
      }
    }
  }

  // Tells both objects about the pair, each with the opposite one as Other and the normal flipped
  // for Hi. Returns false if the event was withheld, which makes Events forget a pair whose enter
  // was not sent.
  static bool Deliver(EventKind kind, const Pair& p, float dt) {
    if (kind != EventKind::Exit) {
      // Switched off by an earlier hook of this step: no more events but the exit.
      if (!p.Lo || !p.Hi || !p.Lo->IsActiveAndEnabled() || !p.Hi->IsActiveAndEnabled()) return false;
    }
    Contact toLo;
    toLo.Other = p.HiObj;
    toLo.OtherCollider = p.Hi;
    toLo.OtherName = p.HiObj ? p.HiObj->Name() : p.HiName;
    toLo.OtherTag = p.HiObj ? p.HiObj->Tag() : p.HiTag;
    toLo.Point = p.Point;
    toLo.Normal = p.Normal;
    toLo.StepTime = dt;
    Contact toHi;
    toHi.Other = p.LoObj;
    toHi.OtherCollider = p.Lo;
    toHi.OtherName = p.LoObj ? p.LoObj->Name() : p.LoName;
    toHi.OtherTag = p.LoObj ? p.LoObj->Tag() : p.LoTag;
    toHi.Point = p.Point;
    toHi.Normal = -p.Normal;
    toHi.StepTime = dt;
    SendTo(p.LoObj.Get(), kind, p.Trigger, toLo);
    SendTo(p.HiObj.Get(), kind, p.Trigger, toHi);
    return true;
  }

  void Forget(uint64_t key) {
    auto it = std::lower_bound(Pairs.begin(), Pairs.end(), key, [](const Pair& p, uint64_t k) { return p.Key < k; });
    if (it != Pairs.end() && it->Key == key) Pairs.erase(it);
  }

  // Finds what began, went on or ended by merging the last step's pairs with this step's touches,
  // both ascending by key. With pairs 3 and 5 and touches 5 and 8, 3 exits, 5 stays and 8 enters.
  // Hooks run after the merge: enters, then stays, then exits.
  void Events(float dt) {
    GatherTouches();
    std::vector<Pair> next;
    next.reserve(Touches.size());
    std::vector<size_t> entered, stayed;
    std::vector<Pair> exited;
    size_t i = 0, j = 0;
    while (i < Pairs.size() || j < Touches.size()) {
      if (j == Touches.size() || (i < Pairs.size() && Pairs[i].Key < Touches[j].Key)) {
        exited.push_back(std::move(Pairs[i++]));
      } else if (i == Pairs.size() || Touches[j].Key < Pairs[i].Key) {
        next.push_back(MakePair(Touches[j]));
        next.back().Point = Touches[j].Point;
        next.back().Normal = Touches[j].Normal;
        entered.push_back(next.size() - 1);
        ++j;
      } else {
        // The pair moves over whole, so Trigger keeps its value from the start and the exit goes
        // to the same kind of hook as the enter.
        next.push_back(std::move(Pairs[i++]));
        next.back().Point = Touches[j].Point;
        next.back().Normal = Touches[j].Normal;
        if (next.back().Trigger) stayed.push_back(next.size() - 1);
        ++j;
      }
    }
    Pairs = std::move(next);
    // Hooks may create, destroy or switch colliders; they work on copies of the pairs,
    // and what they change is seen at the next sync.
    std::vector<Pair> enterList, stayList;
    for (size_t k : entered) enterList.push_back(Pairs[k]);
    for (size_t k : stayed) stayList.push_back(Pairs[k]);
    for (const Pair& p : enterList)
      if (!Deliver(EventKind::Enter, p, dt)) Forget(p.Key);  // never began: no exit later
    for (const Pair& p : stayList) Deliver(EventKind::Stay, p, dt);
    for (const Pair& p : exited) Deliver(EventKind::Exit, p, dt);
  }
};

// ---- front ----------------------------------------------------------------------

PhysicsServer::PhysicsServer(World& world) : Impl_(std::make_unique<Impl>()), World_(world) {
  Previous_ = CurrentServer;
  CurrentServer = this;
  world.SetPhysicsStep([this](float dt) { Step(dt); });
  for (Collider* c : world.FindObjectsOfType<Collider>(true)) Register(c);
}

PhysicsServer::~PhysicsServer() {
  // The step function captures this server, so it has to go first; World_ is touched only while it
  // is the current world.
  if (World::HasCurrent() && &World::Current() == &World_) World_.SetPhysicsStep({});
  if (CurrentServer == this) CurrentServer = Previous_;
}

PhysicsServer* PhysicsServer::Current() { return CurrentServer; }

void PhysicsServer::Register(Collider* c) {
  if (!c) return;
  // The id alone proves nothing, as every server counts from 1; the entry found must also point to
  // this very collider.
  if (c->PhysicsId_ != 0)
    if (Entry* e = Impl_->Find(c->PhysicsId_); e && e->Col.Get() == c) return;
  auto e = std::make_unique<Entry>();
  e->Id = Impl_->NextId++;
  e->Col.Reset(c);
  c->PhysicsId_ = e->Id;
  Impl_->Entries.push_back(std::move(e));
}

void PhysicsServer::SetGravity(const glm::vec3& g) { Impl_->Dynamics.setGravity(ToBt(g)); }
glm::vec3 PhysicsServer::Gravity() const { return ToGlm(Impl_->Dynamics.getGravity()); }

void PhysicsServer::SyncTransforms() { Impl_->Sync(); }

void PhysicsServer::Step(float dt) {
  // Sync comes first so that the simulation sees the game's changes, and events last so that hooks
  // find the transforms at their new poses.
  if (dt <= 0) return;
  Impl_->Sync();
  // At most one substep, as long as dt itself, so Bullet does not split the step.
  Impl_->Dynamics.stepSimulation(dt, 1, dt);
  Impl_->WriteBack();
  Impl_->Events(dt);
}

bool PhysicsServer::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
  float len = glm::length(ray.Direction);
  if (len <= 0 || maxDistance <= 0) return false;
  // With a unit direction the hit fraction turns straight into a world distance: maxDistance 10
  // and fraction 0.25 give 2.5, whatever the length of ray.Direction.
  glm::vec3 dir = ray.Direction / len;
  maxDistance = std::min(maxDistance, RayInfinity);
  Impl_->SyncForQuery();
  btVector3 from = ToBt(ray.Origin), to = ToBt(ray.Origin + dir * maxDistance);
  ClosestRay cb(from, to, mask);
  Impl_->Dynamics.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  Entry* e = EntryOf(cb.m_collisionObject);
  hit.Point = ToGlm(cb.m_hitPointWorld);
  hit.Normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  hit.Distance = cb.m_closestHitFraction * maxDistance;
  hit.HitCollider = e->Col;
  hit.Object.Reset(e->Col ? &e->Col->Object() : nullptr);
  return true;
}

bool PhysicsServer::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                            LayerMask mask) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, mask);
}

std::vector<RaycastHit> PhysicsServer::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  std::vector<RaycastHit> out;
  float len = glm::length(ray.Direction);
  if (len <= 0 || maxDistance <= 0) return out;
  glm::vec3 dir = ray.Direction / len;
  maxDistance = std::min(maxDistance, RayInfinity);
  Impl_->SyncForQuery();
  btVector3 from = ToBt(ray.Origin), to = ToBt(ray.Origin + dir * maxDistance);
  AllRay cb(from, to, mask);
  Impl_->Dynamics.rayTest(from, to, cb);
  for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
    Entry* e = EntryOf(cb.m_collisionObjects[i]);
    if (!e || !e->Col) continue;
    RaycastHit h;
    h.Point = ToGlm(cb.m_hitPointWorld[i]);
    h.Normal = glm::normalize(ToGlm(cb.m_hitNormalWorld[i]));
    h.Distance = cb.m_hitFractions[i] * maxDistance;
    h.HitCollider = e->Col;
    h.Object.Reset(&e->Col->Object());
    out.push_back(h);
  }
  // Sorted so that the first hit kept for each collider below is its nearest; the result stays in
  // order of distance.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
  // A concave mesh may be crossed several times; report each collider once, nearest.
  std::vector<RaycastHit> unique;
  for (const RaycastHit& h : out)
    if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit& u) { return u.HitCollider == h.HitCollider; }))
      unique.push_back(h);
  return unique;
}

// Casts against the colliders of one object without going through the broadphase, so other objects
// in the way do not block the ray. Outside a batch it syncs just the entries it tests, not the
// whole world.
bool PhysicsServer::RaycastObject(const Ray& ray, const SceneObject& target, RaycastHit& hit, float maxDistance,
                                  LayerMask mask) {
  float len = glm::length(ray.Direction);
  if (len <= 0 || maxDistance <= 0) return false;
  glm::vec3 dir = ray.Direction / len;
  maxDistance = std::min(maxDistance, RayInfinity);
  btVector3 from = ToBt(ray.Origin), to = ToBt(ray.Origin + dir * maxDistance);
  btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  bool found = false;
  for (Collider* c : target.GetComponents<Collider>()) {
    Entry* e = c->PhysicsId_ ? Impl_->Find(c->PhysicsId_) : nullptr;
    if (!e || e->Col.Get() != c) continue;  // not registered: not in the world either
    if (Impl_->BatchDepth == 0) Impl_->SyncEntry(*e);
    // rayTestSingle does not ask needsCollision, so the filter is applied by hand.
    if (!e->InWorld || !RayAccepts(e->Object.get(), mask)) continue;
    // What RaycastAll keeps of a collider: its nearest crossing.
    AllRay cb(from, to, mask);
    btCollisionWorld::rayTestSingle(fromT, toT, e->Object.get(), e->Object->getCollisionShape(),
                                    e->Object->getWorldTransform(), cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
      float distance = cb.m_hitFractions[i] * maxDistance;
      if (found && distance >= hit.Distance) continue;
      found = true;
      hit.Point = ToGlm(cb.m_hitPointWorld[i]);
      hit.Normal = glm::normalize(ToGlm(cb.m_hitNormalWorld[i]));
      hit.Distance = distance;
      hit.HitCollider = e->Col;
      hit.Object.Reset(&c->Object());
    }
  }
  return found;
}

PhysicsServer::QueryBatch::QueryBatch(PhysicsServer& server) : Server_(server) {
  // The outermost batch syncs once; nested ones find the depth above 0. Casts inside do not sync,
  // so they miss moves made meanwhile unless Step or SyncTransforms runs.
  if (Server_.Impl_->BatchDepth++ == 0) Server_.Impl_->Sync();
}
PhysicsServer::QueryBatch::~QueryBatch() { --Server_.Impl_->BatchDepth; }

bool PhysicsServer::RaycastFromScreen(glm::vec2 screenPoint, RaycastHit& hit, float maxDistance, LayerMask mask) {
  Ray r;
  if (!MainCameraRay::ScreenPointToRay(screenPoint, r)) return false;
  return Raycast(r, hit, maxDistance, mask);
}

// Counts what is in the Bullet world since the last sync; disabled colliders and those whose shape
// failed are left out.
int PhysicsServer::ColliderCount() const {
  int n = 0;
  for (auto& e : Impl_->Entries) n += e->InWorld ? 1 : 0;
  return n;
}

int PhysicsServer::ActivePairCount() const { return static_cast<int>(Impl_->Pairs.size()); }

// ---- conveniences on the current server ------------------------------------------

namespace Physics {
namespace {
// Warns once per run, not at every cast, when there is no server.
PhysicsServer* Server() {
  PhysicsServer* s = PhysicsServer::Current();
  static bool warned = false;
  if (!s && !warned) {
    warned = true;
    Log::Warning("physics: no physics server is running; ray casts hit nothing");
  }
  return s;
}
}  // namespace

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
  PhysicsServer* s = Server();
  return s && s->Raycast(ray, hit, maxDistance, mask);
}
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  PhysicsServer* s = Server();
  return s ? s->RaycastAll(ray, maxDistance, mask) : std::vector<RaycastHit>{};
}
bool RaycastFromScreen(glm::vec2 screenPoint, RaycastHit& hit, float maxDistance, LayerMask mask) {
  PhysicsServer* s = Server();
  return s && s->RaycastFromScreen(screenPoint, hit, maxDistance, mask);
}
}  // namespace Physics

// ---- collider registration --------------------------------------------------------

void Collider::Register() {
  // Does nothing without a server; the constructor of a later one looks for existing colliders,
  // and OnEnable tries again.
  if (PhysicsServer* s = PhysicsServer::Current()) s->Register(this);
}

}  // namespace rw
