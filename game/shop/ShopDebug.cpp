/*
 * Turns the live shop hub into JSON for the state dump and lets developer commands drive the
 * queue's seed and the intake panel. Register hands Section to the dump; Section then reads the
 * hub, spawner, panel and catalogue singletons, leaving the queue and the panel to their own
 * helpers. Objects that do not exist show up as null, an empty string or false, so a reader can
 * tell what was there when the dump was taken.
 */
#include "game/shop/ShopDebug.h"

#include <nlohmann/json.hpp>

#include "engine/app/DevCommands.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/shop/Canvasmanager.h"
#include "game/shop/CleanedCarModel.h"
#include "game/shop/CleanedCarpetCatalogue.h"
#include "game/shop/Consumer.h"
#include "game/shop/CustomerRugInfoPanel.h"
#include "game/shop/CustomerSpawnner.h"
#include "game/shop/RugRequirementRows.h"

namespace ShopDebug {
namespace {
using json = nlohmann::json;

// The rug's place in the player's Rugs list, matched by pointer and not by name; -1 when there is
// no player or no match.
int RugIndex(const CarpetToolLayerHandlers* rug) {
  if (GameHandler* p = GameHandler::instance.Get())
    for (size_t i = 0; i < p->Rugs.size(); ++i)
      if (p->Rugs[i].Get() == rug) return static_cast<int>(i);
  return -1;
}

json Queue(const CustomerSpawnner& q) {
  json customers = json::array();
  for (const auto& h : q.activeCustomers) {
    // Empty handles are passed over here, but "spawned" below counts the raw list. With three
    // entries, one of them empty, "spawned" is 3 while "customers" holds two.
    if (!h) continue;
    const Consumer& c = *h.Get();
    const glm::vec3 p = c.GetTransform().Position();
    customers.push_back({{"name", c.Object().Name()},
                         {"line", q.LineIndex(c)},
                         {"waiting", c.waiting},
                         {"rejected", c.RejectedCus},
                         {"rug", RugIndex(c.CustomerCarpet.Get())},
                         {"x", p.x},
                         {"z", p.z}});
  }
  // Having no current customer is normal: the name then becomes JSON null, not an empty string.
  const Consumer* current = q._currentCustomer.Get();
  return {{"maxCustomers", q.maxCustomers},
          {"spawned", q.activeCustomers.size()},
          {"line", q.CustomersList.size()},
          {"customers", customers},
          {"current", current ? json(current->Object().Name()) : json()},
          {"FisrtCamChanged", q.FisrtCamChanged}};
}

json Panel(const CustomerRugInfoPanel& p) {
  // An unset handle and an inactive object both read as false, so the flags cannot tell a missing
  // panel from a hidden one.
  auto on = [](const rw::Handle<rw::SceneObject>& o) { return o && o->ActiveSelf(); };
  json out = {{"CarpetName", p.CarpetName ? p.CarpetName->text : ""},
              {"story", on(p.StoryPanel)},
              {"details", on(p.DetailsPanel)},
              {"defectsTab", on(p.DefectsPanel)},
              {"toolsTab", on(p.ToolsRequiredPanel)},
              {"warning", on(p.WarningText)}};
  // Merges the row members into this same object. update() overwrites, so a key returned by Shown
  // must not reuse one of the names above.
  out.update(RugRequirementRows::Shown(p.DefetcPrefabContent.Get(), p.ToolsRequiredPrefabContent.Get()));
  return out;
}

std::optional<json> Section() {
  Canvasmanager* hub = Canvasmanager::Instance.Get();
  // No hub means no shop state, so the result is no value at all and not an object full of nulls.
  if (!hub) return std::nullopt;
  json out;
  const rw::Button* active = hub->ActiveButton.Get();
  // "main" stands for having no active button; otherwise the view goes by the name of the button's
  // object.
  out["view"] = active ? json(active->Object().Name()) : json("main");
  out["T"] = hub->T;
  out["CustomerButton"] = hub->CustomerButton && hub->CustomerButton->ActiveSelf();
  out["GoBackMainCamButton"] = hub->GoBackMainCamButton && hub->GoBackMainCamButton->ActiveSelf();
  out["coins"] = hub->CoinsShow ? hub->CoinsShow->text : "";
  out["level"] = hub->PlayerCurrentLevel ? hub->PlayerCurrentLevel->text : "";
  out["experience"] = hub->PlayerExpReqired ? hub->PlayerExpReqired->text : "";
  // Null means that no spawner exists. A spawner with nobody in line still gives an object, with
  // an empty "customers" array.
  out["queue"] = CustomerSpawnner::Instance ? Queue(*CustomerSpawnner::Instance.Get()) : json();
  out["panel"] = CustomerRugInfoPanel::instance ? Panel(*CustomerRugInfoPanel::instance.Get()) : json();
  // Declared outside the catalogue check so that "stands" is an array even without a catalogue,
  // while "showing" is then left out entirely.
  json stands = json::array();
  if (CleanedCarpetCatalogue* cat = CleanedCarpetCatalogue::instance.Get()) {
    for (const auto& s : cat->DisplayModels)
      if (s) {
        // The rug's name sits in a CarpetHandler on the rug's own object. A stand with no rug, or
        // a rug lacking that component, reports an empty name.
        const CarpetHandler* surface = s->Rug ? s->Rug->Object().GetComponent<CarpetHandler>() : nullptr;
        stands.push_back({{"stand", s->Object().Name()},
                          {"rug", RugIndex(s->Rug.Get())},
                          {"name", surface ? surface->CarpetName : ""},
                          {"score", s->RugScore ? s->RugScore->text : ""}});
      }
    out["showing"] = cat->CurrentRugDisplayed ? json(cat->CurrentRugDisplayed->Object().Name()) : json();
  }
  out["stands"] = stands;
  return out;
}

// Wraps a panel method as a command. The panel is looked up on each call, not at registration, so
// commands registered before a panel exists reach whichever one is open later. Arguments are
// ignored, and an empty reply means the method was called.
rw::DevCommands::Call OnPanel(void (CustomerRugInfoPanel::*f)()) {
  return [f](const std::vector<std::string>&) -> std::string {
    CustomerRugInfoPanel* p = CustomerRugInfoPanel::instance.Get();
    if (!p) return "no intake panel is open";
    (p->*f)();
    return {};
  };
}
}  // namespace

void Register() {
  rw::DebugDump::AddSection("shop", Section);
  rw::DevCommands::AddCall("shop.Seed", [](const std::vector<std::string>& a) -> std::string {
    if (a.size() != 1) return "shop.Seed needs one whole number";
    // stoul throws on text that does not begin with a number and on values too large for unsigned
    // long; both end in the same message as a wrong argument count.
    try {
      CustomerSpawnner::RandomSeed = static_cast<uint32_t>(std::stoul(a[0]));
    } catch (...) {
      return "shop.Seed needs one whole number";
    }
    return {};
  });
  rw::DevCommands::AddCall("shop.Reject", OnPanel(&CustomerRugInfoPanel::Reject));
  rw::DevCommands::AddCall("shop.Accept", OnPanel(&CustomerRugInfoPanel::CleanButton));
  rw::DevCommands::AddCall("shop.Details", OnPanel(&CustomerRugInfoPanel::ShowDetailsPanel));
}

}  // namespace ShopDebug
