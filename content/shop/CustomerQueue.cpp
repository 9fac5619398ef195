/*
 * Registers a builder that turns a bare object into a working customer queue. It lays out child
 * markers from the floor plan's positions, adds two camera views, then adds the queue component
 * and hands it references to them all. The markers are children of the queue object, so they
 * belong to its hierarchy.
 */
#include "content/shop/CustomerQueue.h"

#include "content/shop/CustomerFigures.h"
#include "content/shop/ShopFloorPlan.h"
#include "engine/core/World.h"
#include "engine/render/VirtualCamera.h"
#include "game/shop/CustomerSpawnner.h"

namespace content {
namespace {
namespace plan = shopplan;

rw::SceneObject* Marker(rw::SceneObject* parent, const std::string& name, glm::vec3 at) {
  rw::SceneObject* m = rw::CreateObject(name, parent);
  m->GetTransform().SetPosition(at);
  return m;
}

rw::SceneObject* View(rw::SceneObject* parent, const std::string& name, glm::vec3 at, glm::vec3 lookAt, float fov) {
  rw::SceneObject* v = Marker(parent, name, at);
  // The look direction runs from the object's position, so Marker has to place it first.
  v->GetTransform().LookAt(lookAt);
  v->AddComponent<rw::VirtualCamera>()->FieldOfView = fov;
  return v;
}
}  // namespace

void RegisterCustomerQueue(rw::World& world) {
  world.RegisterTemplate(CustomerQueueTemplate, [](rw::SceneObject& o) {
    // Markers are made first: the queue starts spawning as soon as it wakes.
    std::vector<rw::Handle<rw::SceneObject>> wait, spawn;
    for (size_t k = 0; k < plan::WaitPositions().size(); ++k)
      wait.emplace_back(Marker(&o, "WaitPos" + std::to_string(k), plan::WaitPositions()[k]));
    for (size_t k = 0; k < plan::SpawnPositions().size(); ++k)
      spawn.emplace_back(Marker(&o, "SpawnPos" + std::to_string(k), plan::SpawnPositions()[k]));
    rw::SceneObject* exit = Marker(&o, "ExitPoint", plan::ExitPoint);
    // The line from the room's left front corner; the counter from over the keeper's shoulder.
    rw::SceneObject* camPos = View(&o, "CamPos", {-3.0f, 4.6f, -4.6f}, {0.8f, 0.6f, 1.6f}, 55);
    rw::SceneObject* counterCam = View(&o, "CustomerCamPos", {3.6f, 1.75f, 4.6f}, {3.0f, 1.2f, 2.0f}, 50);
    // The counter view starts switched off, leaving the line view as the active one of the two.
    counterCam->SetActive(false);
    auto* q = o.AddComponent<CustomerSpawnner>();
    q->customerPrefabs = CustomerFigureNames();
    q->WaitPos = wait;
    q->SpawnPos = spawn;
    // The first target is the same marker as WaitPos[0], at (3.0, 0, 2.2) by the counter. front()
    // needs at least one wait position; the plan gives five.
    q->targetPos1.Reset(wait.front().Get());
    q->RejecttargetPos1.Reset(exit);
    q->CamPos.Reset(camPos);
    q->CustomerCamPos.Reset(counterCam);
  });
}

}  // namespace content
