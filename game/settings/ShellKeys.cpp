/*
 * Checks the settings and list keys each frame and turns them into panel and scroll actions.
 * DefineActions registers the actions under the names Update asks for, so a renamed action must
 * change in both. A settings press is either left to a key row, closes the open panel or opens a
 * new one.
 */
#include "game/settings/ShellKeys.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "game/fluid/Solver.h"
#include "game/session/feedback/DirtVision.h"
#include "game/settings/SettingPanel.h"
#include "game/ui/UiSeams.h"

namespace KB = rw::KeyBindings;

void ShellKeys::DefineActions() {
  KB::Define("OpenSettings", "Escape", "Settings (open and close)");
  KB::Define("ListNext", "PageDown", "Next row of a list");
  KB::Define("ListPrevious", "PageUp", "Previous row of a list");
  DirtVision::DefineKey();
  Solver::DefineDeveloperKeys();
}

void ShellKeys::Update() {
  // A controller's buttons arrive as keys of their own, so rebinding a key never takes
  // the controller's way away.
  if (KB::Down("OpenSettings") || rw::Input::GetKeyDown("PadStart")) {
    SettingPanel* open = SettingPanel::instance.Get();
    // The frame test covers a panel that took Escape earlier in this frame and is no longer
    // listening, so the outcome does not depend on which Update ran first.
    if (open && (!open->ListeningFor().empty() || open->EscapeTaken_ == rw::Time::FrameCount())) {
      // the key row takes this press
    } else if (open) {
      open->Close();
    } else if (!AnOverlayHoldsTheScreen()) {
      UiSeams::PlayInterfaceSound(6);
      UiSeams::OpenSettings();
    }
  }
  if (KB::Down("ListNext") || rw::Input::GetKeyDown("PadRightShoulder")) ScrollListUnderPointer(1);
  if (KB::Down("ListPrevious") || rw::Input::GetKeyDown("PadLeftShoulder")) ScrollListUnderPointer(-1);
}

bool ShellKeys::AnOverlayHoldsTheScreen() {
  rw::SceneObject* mainRoot = rw::World::HasCurrent() ? rw::FindWithTag("MainCanvas") : nullptr;
  rw::Canvas* main = mainRoot ? mainRoot->GetComponent<rw::Canvas>() : nullptr;
  if (!main) return false;
  const glm::vec2 centre(rw::Screen::Width() * 0.5f, rw::Screen::Height() * 0.5f);
  // The first hit decides: its nearest enclosing canvas is compared with the main one. Sort order
  // 10 over a main canvas at 0 gives true; an equal order gives false.
  for (const rw::UIHit& hit : rw::UI::RaycastAll(centre)) {
    for (rw::SceneObject* o = hit.Object; o; o = o->Parent())
      if (rw::Canvas* c = o->GetComponent<rw::Canvas>()) return c->SortOrder > main->SortOrder;
    return false;
  }
  return false;
}

void ShellKeys::ScrollListUnderPointer(float rows) {
  for (const rw::UIHit& hit : rw::UI::RaycastAll(rw::Input::MousePosition())) {
    for (rw::SceneObject* o = hit.Object; o; o = o->Parent()) {
      rw::ScrollRect* list = o->GetComponent<rw::ScrollRect>();
      if (!list || !list->content) continue;
      // Content moves up (negative y) to show later rows.
      list->content->AnchoredPosition.y -= rows * RowStep;
      // Stopping here moves the innermost list alone; a list that encloses it stays put.
      return;
    }
  }
}
