/*
 * Switches a flying camera view on and off with one key. The FreeView handle is the state that
 * decides which way a press goes: while it refers to an object, Toggle destroys it; otherwise
 * Toggle creates one.
 */
#include "game/camera/FreeCameraKey.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/CameraControllerMain.h"

void FreeCameraKey::Awake() { rw::KeyBindings::Define(Action, "F10", "Free camera (developer)"); }

void FreeCameraKey::Update() {
  if (rw::KeyBindings::Down(Action)) Toggle();
}

void FreeCameraKey::Toggle() {
  if (FreeView) {
    rw::Destroy(FreeView.Get());
    FreeView.Reset(nullptr);
    rw::Log::Info("camera: free camera off");
    return;
  }
  // Without an object tagged MainCamera there is no pose to copy, so the press leaves everything
  // as it was. Copying the pose lets the flight begin from the view already on screen.
  rw::SceneObject* main = rw::FindWithTag("MainCamera");
  if (!main) return;
  FreeView.Reset(rw::CreateObject("FreeCamera", nullptr, [main](rw::SceneObject& o) {
    o.GetTransform().SetPosition(main->GetTransform().Position());
    o.GetTransform().SetRotation(main->GetTransform().Rotation());
    o.AddComponent<rw::VirtualCamera>()->Priority = Priority;
    o.AddComponent<CameraControllerMain>();
  }));
  rw::Log::Info("camera: free camera on (W A S D to fly, hold the right button to turn)");
}
