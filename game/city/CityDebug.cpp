/*
 * Reports the city's state to the debug dump and adds developer calls that work its screens.
 * Register hooks both in: Section gathers the report from the live city objects whenever it runs,
 * and the calls go through the same handlers that the interface uses. The city objects are looked
 * up at the time of each call and not at registration, so the calls can be registered before the
 * city is open. A call returns an empty string once it has run its handler, and a sentence when it
 * could not.
 */
#include "game/city/CityDebug.h"

#include <nlohmann/json.hpp>

#include "engine/app/DevCommands.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDump.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMovementCity.h"
#include "game/city/CityCarpetInfoPanelScript.h"
#include "game/city/CityHouseInstance.h"
#include "game/city/CitySceneCanvasManager.h"
#include "game/city/HosueHandler.h"
#include "game/city/TutorialCityScene.h"
#include "game/city/TutorialHouseInstance.h"
#include "game/shop/RugRequirementRows.h"
#include "game/tutorial/TutorialCardFrame.h"

namespace CityDebug {
namespace {
using json = nlohmann::json;

// Reads the object's own active flag, and an empty handle counts as off. A mark missing from the
// scene therefore looks the same in the dump as a hidden one.
bool On(const rw::Handle<rw::SceneObject>& o) { return o && o->ActiveSelf(); }

json Houses() {
  json out = json::array();
  HosueHandler* handler = HosueHandler::instance.Get();
  if (!handler) return out;
  for (const HousesData& h : handler->houses) {
    const CityHouseInstance* house = h.CityHouse.Get();
    json row = {{"HouseName", h.HouseName},
                {"HouseIndex", h.HouseIndex},
                {"RequiredLevel", h.RequiredLevel},
                {"HouseCleaned", h.HouseCleaned}};
    // The record's own fields are written even when its house object is missing; such a row simply
    // lacks the keys below, which come from the live house.
    if (house) {
      row["Locked"] = house->Locked;
      row["WorkRequired"] = house->WorkRequired;
      row["HouseNo"] = house->HouseNo;
      row["mark"] = On(house->ExclaimationObj);
      row["lock"] = On(house->LockedObj);
      row["cam"] = On(house->Cam);
    }
    out.push_back(row);
  }
  return out;
}

// An empty handle gives -1, which keeps its place in the list of houses to clean.
int Number(const CityHouseInstance* house) { return house ? house->HouseNo : -1; }

json JobPanel(const CityCarpetInfoPanelScript& p) {
  json out = {{"CarpetName", p.CarpetName ? p.CarpetName->text : ""},
              {"defectsTab", On(p.DefectsPanel)},
              {"toolsTab", On(p.ToolsRequiredPanel)},
              {"warning", On(p.WarningText)},
              {"picture", p.DirtyRugImage && p.DirtyRugImage->texture != nullptr}};
  // Merges the row data into the same object as the fields above, so a key of the same name would
  // replace one already set.
  out.update(RugRequirementRows::Shown(p.DefetcPrefabContent.Get(), p.ToolsRequiredPrefabContent.Get()));
  return out;
}

// The panel number is always written, but the frame keys appear only when the shown panel exists
// and has a TutorialCardFrame among its components or its children's.
json Tutorial(const TutorialCityScene& t) {
  json out = {{"panel", t.ShownPanel()}};
  if (rw::SceneObject* p = t.Panel(t.ShownPanel()))
    if (auto* h = p->GetComponentInChildren<TutorialCardFrame>()) {
      out["frames"] = h->Target;
      rw::UIRect r;
      // The rectangle is read only if the frame has found its target; otherwise r stays as
      // constructed, and "fits" is still reported beside it.
      if (auto* rt = h->Object().GetComponent<rw::RectTransform>(); rt && h->Found()) r = rt->ScreenRect();
      out["frame"] = {{"x", r.X}, {"y", r.Y}, {"w", r.W}, {"h", r.H}, {"fits", h->FramesTarget()}};
    }
  return out;
}

// Having no city screen means the section has nothing to report, so it returns no value at all.
// Once the screen exists, parts that are absent are written as null, false or empty text, which
// keeps most keys present for a reader of the dump.
std::optional<json> Section() {
  CitySceneCanvasManager* screen = CitySceneCanvasManager::Instance.Get();
  if (!screen) return std::nullopt;
  json out;
  out["houses"] = Houses();
  json toClean = json::array();
  for (const auto& h : screen->housesToClean) toClean.push_back(Number(h.Get()));
  out["housesToClean"] = toClean;
  out["Inspecting"] = screen->Inspecting;
  // The explicit json() writes null for no selection, so it cannot be confused with house 0.
  out["SelectedHouse"] = screen->SelectedHouse ? json(Number(screen->SelectedHouse.Get())) : json();
  out["InfoPanel"] = On(screen->InfoPanel);
  out["LetsGoButton"] = On(screen->LetsGoButton);
  out["story"] = screen->CarpetDescrition ? screen->CarpetDescrition->text : "";
  out["coins"] = screen->Coins ? screen->Coins->text : "";
  out["level"] = screen->PlayerCurrentLevel ? screen->PlayerCurrentLevel->text : "";
  out["experience"] = screen->PlayerExpRequired ? screen->PlayerExpRequired->text : "";
  out["navigation"] = On(screen->HouseNavigation);
  if (screen->MainCam) {
    const glm::vec3 p = screen->MainCam->GetTransform().Position();
    json cam = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    // The movement fields are added only if the overview camera carries the component; its
    // position is written either way.
    if (auto* move = screen->MainCam->GetComponent<CameraMovementCity>()) {
      cam["enabled"] = move->Enabled();
      cam["zoom"] = move->currentZoomLevel;
      cam["target"] = {{"x", move->targetPosition.x}, {"y", move->targetPosition.y}, {"z", move->targetPosition.z}};
    }
    out["overview"] = cam;
  }
  out["tutorialHouseCam"] =
      screen->TutorialHouse && screen->TutorialHouse->Cam && screen->TutorialHouse->Cam->ActiveSelf();
  out["tutorialHouseMark"] = screen->TutorialHouse && On(screen->TutorialHouse->ExclaimationObj);
  out["panel"] = CityCarpetInfoPanelScript::instance ? JobPanel(*CityCarpetInfoPanelScript::instance.Get()) : json();
  out["tutorial"] = TutorialCityScene::instance ? Tutorial(*TutorialCityScene::instance.Get()) : json();
  return out;
}

// Wraps a screen method that takes no arguments as a developer call. The returned function keeps
// only the method pointer and fetches the screen each time, so it holds no reference to a screen
// that a scene change has destroyed.
rw::DevCommands::Call OnScreen(void (CitySceneCanvasManager::*f)()) {
  return [f](const std::vector<std::string>&) -> std::string {
    CitySceneCanvasManager* s = CitySceneCanvasManager::Instance.Get();
    if (!s) return "the city is not open";
    (s->*f)();
    return {};
  };
}

// Accepts exactly one argument that std::stoi consumes to its end: "12" passes, while "12abc"
// stops after 2 of 5 characters and fails. Text without a number and values too large for int make
// stoi throw, which also counts as failure. Negative numbers pass, so callers check the range
// themselves. Use n only when the result is true, since "12abc" still leaves 12 in it.
bool WholeNumber(const std::vector<std::string>& a, int& n) {
  if (a.size() != 1) return false;
  try {
    size_t used = 0;
    n = std::stoi(a[0], &used);
    return used == a[0].size();
  } catch (...) {
    return false;
  }
}
}  // namespace

void Register() {
  rw::DebugDump::AddSection("city", Section);
  rw::DevCommands::AddCall("city.Select", [](const std::vector<std::string>& a) -> std::string {
    int n = 0;
    if (!WholeNumber(a, n)) return "city.Select needs a house number";
    HosueHandler* handler = HosueHandler::instance.Get();
    // n is a position in the houses list. The checks run left to right, so the list is indexed
    // only after n is known to be in range, and the house handle is tested before it is used.
    if (!handler || n < 0 || n >= static_cast<int>(handler->houses.size()) ||
        !handler->houses[static_cast<size_t>(n)].CityHouse)
      return "no house " + a[0];
    // Goes through OnPress like a real tap, so the call has no effect while another house is being
    // inspected.
    handler->houses[static_cast<size_t>(n)].CityHouse->OnPress();
    return {};
  });
  rw::DevCommands::AddCall("city.Next", [](const std::vector<std::string>&) -> std::string {
    if (auto* s = CitySceneCanvasManager::Instance.Get()) {
      // The argument picks the direction: 1 for the next house, 0 for the previous one in
      // city.Prev below.
      s->NextOrPrevHouseButtons(1);
      return {};
    }
    return "the city is not open";
  });
  rw::DevCommands::AddCall("city.Prev", [](const std::vector<std::string>&) -> std::string {
    if (auto* s = CitySceneCanvasManager::Instance.Get()) {
      s->NextOrPrevHouseButtons(0);
      return {};
    }
    return "the city is not open";
  });
  rw::DevCommands::AddCall("city.Back", OnScreen(&CitySceneCanvasManager::BackToMainCam));
  rw::DevCommands::AddCall("city.Go", [](const std::vector<std::string>&) -> std::string {
    CitySceneCanvasManager* s = CitySceneCanvasManager::Instance.Get();
    if (!s) return "the city is not open";
    // Both handlers are called, the ordinary one first, without testing here whether the tutorial
    // runs.
    s->LetsGoButtonFunc();
    s->LetsGoTutorialButton();
    return {};
  });
  rw::DevCommands::AddCall("city.Tutorial", [](const std::vector<std::string>& a) -> std::string {
    int n = 0;
    if (!WholeNumber(a, n) || n < 1 || n > 8) return "city.Tutorial needs a panel number 1 to 8";
    TutorialCityScene* t = TutorialCityScene::instance.Get();
    if (!t) return "the city tutorial is not open";
    // Panel numbers start at 1 and the table at 0, so city.Tutorial 3 calls entry 2, Obj3Button.
    // The range check above keeps the index within the 8 entries; a ninth panel would need both
    // changed.
    void (TutorialCityScene::*buttons[8])() = {&TutorialCityScene::Obj1Button, &TutorialCityScene::Obj2Button,
                                               &TutorialCityScene::Obj3Button, &TutorialCityScene::Obj4Button,
                                               &TutorialCityScene::Obj5Button, &TutorialCityScene::Obj6Button,
                                               &TutorialCityScene::Obj7Button, &TutorialCityScene::Obj8Button};
    (t->*buttons[n - 1])();
    return {};
  });
}

}  // namespace CityDebug
