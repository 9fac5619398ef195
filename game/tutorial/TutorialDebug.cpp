/*
 * Lets scripts watch and drive the tutorials through a dump section and developer calls, both
 * added by Register(). Section() reads the chain's stage and, for each tutorial that is open, its
 * current card, which Describe() completes with the shown buttons and the frame's target. The
 * calls parse their argument through Number() and pass it to the open gameplay tutorial, answering
 * with a message when the number is refused or no such tutorial is open.
 */
#include "game/tutorial/TutorialDebug.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/DevCommands.h"
#include "engine/debug/DebugDump.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorailScript.h"
#include "game/tutorial/TutorialChain.h"
#include "game/tutorial/TutorialGameplay.h"
#include "game/tutorial/TutorialCardFrame.h"
#include "game/tutorial/TutorialSteps.h"

namespace TutorialDebug {
namespace {
using json = nlohmann::json;

// Builds the path from the leaf up, putting each parent's name in front: NextButton under Card
// gives "Card/NextButton", then the names above Card follow.
std::string PathOf(const rw::SceneObject& o) {
  std::string path = o.Name();
  for (const rw::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// The shown buttons of a card and what its frame points at.
void Describe(rw::SceneObject* card, json& out) {
  // These defaults are written even for a null card, so a reader finds the same keys each time: an
  // empty list, null for button and target, and false for both flags.
  json buttons = json::array();
  json target = nullptr;
  bool found = false, frames = false;
  if (card) {
    if (rw::SceneObject* box = card->FindChild("Card"))
      for (const char* name : {"NextButton", "VideoButton", "FreeButton"})
        if (rw::SceneObject* b = box->FindChild(name); b && b->ActiveSelf()) buttons.push_back(PathOf(*b));
    if (auto* h = card->GetComponentInChildren<TutorialCardFrame>(true)) {
      target = h->Target;
      found = h->Found();
      frames = h->FramesTarget();
    }
  }
  out["buttons"] = buttons;
  // The first shown button in the search order, so NextButton comes before VideoButton and
  // FreeButton.
  out["button"] = buttons.empty() ? json(nullptr) : buttons[0];
  out["target"] = target;
  out["targetFound"] = found;
  out["framesTarget"] = frames;
}

std::optional<json> Section() {
  json out = {{"chain", static_cast<int>(TutorialChain::Read())},
              {"gameplayOpen", static_cast<bool>(TutorialGameplay::instance)},
              {"introOpen", static_cast<bool>(TutorailScript::instance)}};
  if (TutorialGameplay* t = TutorialGameplay::instance.Get()) {
    json shown = json::array();
    // Lists each active objective, while Current() gives just the lowest, so two cards up at once
    // can be seen in the dump.
    for (int n = 1; n <= TutorialSteps::Count; ++n)
      if (rw::SceneObject* o = t->Objective(n); o && o->ActiveSelf()) shown.push_back(n);
    json g = {{"objective", t->Current()},
              {"shown", shown},
              {"awaiting", t->Awaiting()},
              {"busy", t->Busy()},
              {"takeHeld", t->HoldsTakeButtons()},
              {"blocker", t->DynamicBlocker && t->DynamicBlocker->ActiveSelf()},
              {"bgImage", t->BgImage && t->BgImage->ActiveSelf()}};
    // During the wait of a timed step no card may be up; Current() is then 0 and Objective(0) is
    // null, which Describe() accepts.
    Describe(t->Objective(t->Current()), g);
    out["gameplay"] = g;
  }
  if (TutorailScript* intro = TutorailScript::instance.Get()) {
    json i = {{"panel", intro->Current()},
              {"bgImage", intro->BgImage && intro->BgImage->Object().ActiveSelf()},
              {"bgAlpha", intro->BgImage ? intro->BgImage->color.a : 0.0f},
              {"greeting", intro->Obj1WelcomeText ? intro->Obj1WelcomeText->text : std::string()}};
    Describe(intro->Panel(intro->Current()), i);
    out["intro"] = i;
  }
  return out;
}

int Number(const std::vector<std::string>& a, std::string& error) {
  int n = 0;
  // std::stoi throws on text that is no number or does not fit an int; n then stays 0, the same
  // value a wrong argument count gives, and 0 lies outside the range asked for.
  try {
    n = a.size() == 1 ? std::stoi(a[0]) : 0;
  } catch (...) {
  }
  if (!TutorialSteps::Valid(n)) error = "wants one objective number from 1 to 92";
  return n;
}
}  // namespace

void Register() {
  rw::DebugDump::AddSection("tutorial", Section);
  // As the session screen and the rug surface report a tool opened or a rug covered.
  rw::DevCommands::AddCall("tutorial.Report", [](const std::vector<std::string>& a) -> std::string {
    std::string error;
    const int n = Number(a, error);
    if (!error.empty()) return "tutorial.Report " + error;
    TutorialGameplay* t = TutorialGameplay::instance.Get();
    if (!t) return "tutorial.Report: the gameplay tutorial is not open";
    // The empty answer below means only that the number was passed on: Report() ignores an
    // objective that is not the awaited one and just logs it.
    t->Report(n);
    return {};
  });
  // An objective's own button, as a click on it would.
  rw::DevCommands::AddCall("tutorial.Press", [](const std::vector<std::string>& a) -> std::string {
    std::string error;
    const int n = Number(a, error);
    if (!error.empty()) return "tutorial.Press " + error;
    TutorialGameplay* t = TutorialGameplay::instance.Get();
    if (!t) return "tutorial.Press: the gameplay tutorial is not open";
    // Press() can decline as well: while a timed step is running it logs the press and changes
    // nothing.
    t->Press(n);
    return {};
  });
}

}  // namespace TutorialDebug
