/*
 * Turns a mouse press on the tool wall into GamePlayCanvas::PresentWallTool. The cheap checks on
 * the press, the screen state and the interface come first, so a ray is cast only for a press
 * meant for the wall.
 */
#include "game/session/screen/WallToolPicker.h"

#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/ui/UISystem.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/session/screen/WallTools.h"

void WallToolPicker::Update() {
  if (!rw::Input::GetMouseButtonDown(0)) return;
  GamePlayCanvas* screen = GamePlayCanvas::instance.Get();
  if (!screen || !screen->ToolSelectionAllowed || !screen->ToolSelectionUI ||
      !screen->ToolSelectionUI->ActiveInHierarchy())
    return;
  if (rw::UI::IsStarted() && rw::UI::IsPointerOverUI()) return;
  const int layer = rw::Layers::FromName(ToolLayer);
  // An unknown layer name gives no usable bit to shift for the mask.
  if (layer < 0) return;
  rw::RaycastHit hit;
  if (!rw::Physics::RaycastFromScreen(rw::Input::MousePosition(), hit, rw::RayInfinity, rw::Layers::Bit(layer))) return;
  for (rw::SceneObject* o = hit.Object.Get(); o; o = o->Parent())
    if (auto* wall = o->GetComponent<WallTools>()) {
      // A tool already in view is not presented again.
      if (screen->CurrentWallTool.Get() != wall || !wall->VirtualCam || !wall->VirtualCam->ActiveSelf())
        screen->PresentWallTool(wall->ToolNum);
      return;
    }
}
