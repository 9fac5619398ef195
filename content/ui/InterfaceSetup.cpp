/*
 * Hooks popups, the developer panel and the assistant into the game, the state dump and the
 * developer calls. SetUpInterface registers the two templates, then installs the popup seams, dump
 * sections and calls. Each call checks its arguments or the scene and answers with an empty string
 * on success, or else with a sentence saying what was lacking.
 */
#include "content/ui/InterfaceSetup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/ui/DeveloperPanelTemplate.h"
#include "content/ui/MessagePopupTemplate.h"
#include "content/ui/PanelLook.h"
#include "engine/app/DevCommands.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/ui/Text.h"
#include "game/session/SessionSeams.h"
#include "game/ui/AvatarConsole.h"
#include "game/ui/DeveloperPanelScript.h"
#include "game/ui/ErrorMessagePOP.h"

namespace content {
namespace {

// Accepts only a string that is a number to its end: "12" gives 12, while "12a" and an empty
// string fail. On failure out keeps its value, which lets callers preset a default. errno is
// cleared first because strtol sets it on overflow but does not reset it.
bool ParseInt(const std::string& s, int& out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Lists each popup found in the current world, and an empty array when there is none. A popup with
// no message showing gets a null "shown" and an empty text.
nlohmann::json PopupsDump() {
  nlohmann::json list = nlohmann::json::array();
  for (ErrorMessagePOP* p : rw::World::Current().FindObjectsOfType<ErrorMessagePOP>()) {
    const int kind = p->ShownKind();
    rw::SceneObject* shown = p->Message(kind);
    rw::Text* text = shown ? look::BodyText(*shown) : nullptr;
    list.push_back({{"errorID", p->errorID},
                    {"shown", shown ? nlohmann::json(shown->Name()) : nlohmann::json()},
                    {"text", text ? text->text : std::string()},
                    {"timetoDestroy", p->timetoDestroy},
                    {"lvlRequired", p->lvlRequired},
                    {"newest", ErrorMessagePOP::instance.Get() == p}});
  }
  return list;
}

}  // namespace

void InstallInterfaceSeams() {
  SessionSeams::ShowPopup = [](int kind) { ErrorMessagePOP::ShowUI(kind); };
  SessionSeams::IsMessagePopupOpen = [] { return ErrorMessagePOP::AnyOpen(); };
}

void SetUpInterface(rw::World& world) {
  RegisterMessagePopupTemplate(world);
  RegisterDeveloperPanelTemplate(world);
  InstallInterfaceSeams();
  rw::DebugDump::AddSection("popups", []() -> std::optional<nlohmann::json> { return PopupsDump(); });
  rw::DevCommands::AddCall("ui.ShowPopup", [](const std::vector<std::string>& args) -> std::string {
    int kind = 0, level = 99;
    // The order matters: the count is checked before args[0] and args[1] are read. With one
    // argument the level stays at 99.
    if (args.empty() || args.size() > 2 || !ParseInt(args[0], kind) || (args.size() == 2 && !ParseInt(args[1], level)) ||
        kind < 0 || kind >= ErrorMessagePOP::KindCount)
      return "needs a popup kind (0 to " + std::to_string(ErrorMessagePOP::KindCount - 1) +
             ") and, for kind 1, an optional reputation level";
    ErrorMessagePOP* p = ErrorMessagePOP::ShowUI(kind);
    if (!p) return "this scene has no MainCanvas to show a popup on";
    // Set after ShowUI because the popup exists only from then on; the level is stored for
    // whichever kind was asked for.
    p->lvlRequired = level;
    return "";
  });
  rw::DebugDump::AddSection("assistant", []() -> std::optional<nlohmann::json> {
    AvatarConsole* a = AvatarConsole::Instance.Get();
    // No assistant in the scene means no value for this section, unlike the popups section, which
    // always gives a list.
    if (!a) return std::nullopt;
    return nlohmann::json{{"MsgShowing", a->MsgShowing}, {"j", a->j}, {"audioplayed", a->audioplayed}};
  });
  rw::DevCommands::AddCall("ui.AssistantMessage", [](const std::vector<std::string>& args) -> std::string {
    int n = 0;
    if (args.size() != 1 || !ParseInt(args[0], n)) return "needs a message number";
    if (!AvatarConsole::Instance) return "no assistant in this scene";
    AvatarConsole::Instance->ShowMsg(n);
    return "";
  });
  rw::DevCommands::AddCall("ui.DeveloperPanel", [](const std::vector<std::string>& args) -> std::string {
    DeveloperPanelScript* p = DeveloperPanelScript::ShowUI();
    if (!p) return "this scene has no MainCanvas to show the panel on";
    std::string text;
    // Puts the arguments back together with single spaces, so "new" and "rugs" become "new rugs".
    // Without arguments the panel opens with empty text.
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    if (p->NotificationDetails) p->NotificationDetails->text = text;
    return "";
  });
}

}  // namespace content
