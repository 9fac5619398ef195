/*
 * Creates the physics and paint servers for the app's World and aims the pointer ray through
 * whichever camera is main when a ray is asked for.
 */
#include "content/Services.h"

#include <memory>

#include "engine/app/App.h"
#include "engine/paint/PaintServer.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/ScreenRay.h"
#include "engine/render/Camera.h"

namespace content {

void StartGameServices(rw::App& app) {
  auto physics = std::make_shared<rw::PhysicsServer>(app.GetWorld());
  auto paint = std::make_shared<rw::PaintServer>(app.GetWorld());
  rw::MainCameraRay::SetSource([](glm::vec2 screen, rw::Ray& out) {
    rw::Camera* camera = rw::Camera::Main();
    if (!camera) return false;
    out = camera->ScreenPointToRay(screen);
    return true;
  });
  // The captured copies keep both servers alive after this function returns; mutable lets the hook
  // reset them.
  app.AddShutdownHook([physics, paint]() mutable {
    rw::MainCameraRay::SetSource({});
    paint.reset();
    physics.reset();
  });
}

}  // namespace content
