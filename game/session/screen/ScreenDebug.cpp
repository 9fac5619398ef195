/*
 * Builds a JSON snapshot of the live session screen and registers it under the name "screen". The
 * registered function looks the screen up afresh on each call, so it holds no state of its own and
 * can be registered before a screen exists. A screen part that is not set turns into null, false,
 * zero or empty text, so the members are the same in each snapshot.
 */
#include "game/session/screen/ScreenDebug.h"

#include <nlohmann/json.hpp>

#include "engine/debug/DebugDump.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/session/screen/ToolButtonScript.h"
#include "game/session/screen/WallTools.h"

namespace {
using nlohmann::json;

// True only if the object and its parents are active; an unset handle counts as not shown.
bool Shown(const rw::Handle<rw::SceneObject>& o) { return o && o->ActiveInHierarchy(); }
template <typename T>
bool Shown(const rw::Handle<T>& c) {
  return c && c->Object().ActiveInHierarchy();
}

// Returning nullopt, not an empty object, is how the section says there is no session screen.
std::optional<json> ScreenSection() {
  GamePlayCanvas* s = GamePlayCanvas::instance.Get();
  if (!s) return std::nullopt;
  json d;
  d["ToolSelectionAllowed"] = s->ToolSelectionAllowed;
  d["CurrentWallTool"] = s->CurrentWallTool ? json(s->CurrentWallTool->ToolNum) : json(nullptr);
  // A current tool alone is not enough: its camera view must be switched on too.
  d["presented"] = s->CurrentWallTool && s->CurrentWallTool->VirtualCam && s->CurrentWallTool->VirtualCam->ActiveSelf();
  d["wallView"] = Shown(s->ToolSelectionCamera);
  d["rugView"] = Shown(s->CarpetCleaningCamera);
  d["ToolSelectionUI"] = Shown(s->ToolSelectionUI);
  d["GamePlayUI"] = Shown(s->GamePlayUI);
  d["GamePlayUiThings"] = Shown(s->GamePlayUiThings);
  d["ButtonScroll"] = Shown(s->ButtonScroll);
  d["ProgressBar"] = Shown(s->ProgressBar);
  d["CompleteToolSideBar"] = Shown(s->CompleteToolSideBar);
  d["ToolDetailsPanel"] = Shown(s->ToolDetailsPanel);
  d["Opened"] = s->Opened;
  d["ShowUnShow"] = s->ShowUnShow;
  d["eyePicture"] = s->ShowUnShowButton && s->ShowUnShowButton->sprite ? s->ShowUnShowButton->sprite->Name : "";
  d["RevealHintsCOunt"] = s->RevealHintsCOunt;
  json list = json::array();
  // Keeps the order of the list; empty entries are skipped.
  for (const auto& b : s->TempAvailable)
    if (b) list.push_back(b->ToolNum);
  d["TempAvailable"] = list;
  json wall = json::array();
  for (const auto& w : s->WallTools)
    if (w && w->Object().ActiveSelf()) wall.push_back(w->ToolNum);
  d["WallToolsShown"] = wall;
  json details;
  details["ToolNameText"] = s->ToolNameText ? s->ToolNameText->text : "";
  details["ToolAmountPtext"] = s->ToolAmountPtext ? s->ToolAmountPtext->text : "";
  details["captionShown"] = s->ToolAmountPtext && s->ToolAmountPtext->Object().ActiveSelf();
  details["ToolAmounttext"] = s->ToolAmounttext ? s->ToolAmounttext->text : "";
  // The box is the parent of the amount text, the same object WallTools::SetToolData switches.
  // ActiveSelf reads its own switch, even while the panel around it is closed.
  rw::SceneObject* box = s->ToolAmounttext ? s->ToolAmounttext->Object().Parent() : nullptr;
  details["boxShown"] = box && box->ActiveSelf();
  d["details"] = details;
  d["CoinsShow"] = s->CoinsShow ? s->CoinsShow->text : "";
  d["WaterLevel"] = s->WaterLevel ? s->WaterLevel->fillAmount : 0.0f;
  rw::SceneObject* gauge = s->WaterLevel ? s->WaterLevel->Object().Parent() : nullptr;
  d["waterGaugeShown"] = gauge && gauge->ActiveSelf();
  return d;
}
}  // namespace

void ScreenDebug::Register() { rw::DebugDump::AddSection("screen", ScreenSection); }
