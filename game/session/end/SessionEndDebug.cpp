/*
 * Exposes the end of a session to the state dump and the developer commands. Register adds one
 * dump section, one setter and four calls. These look up the live instances when they are used, so
 * they can be registered before a session exists. The setter and the calls answer with an empty
 * string on success and with a readable reason when they refuse.
 */
#include "game/session/end/SessionEndDebug.h"

#include <nlohmann/json.hpp>

#include "engine/app/DevCommands.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugDump.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/session/end/EndPicture.h"
#include "game/session/end/SessionEnd.h"
#include "game/session/screen/GamePlayCanvas.h"

using nlohmann::json;

namespace {
// A missing label dumps as null, which keeps it apart from a label that is there but empty.
json Label(const rw::Handle<rw::Text>& t) { return t ? json(t->text) : json(nullptr); }

std::optional<json> EndSection() {
  SessionEnd* end = SessionEnd::instance.Get();
  if (!end) return std::nullopt;
  json s;
  s["Started"] = end->Started;
  s["Collected"] = end->Collected;
  s["ClampedScore"] = end->ClampedScore;
  s["FinalScore"] = end->FinalScore;
  s["Marks"] = end->Marks;
  s["Experience"] = end->Experience;
  s["tempCOinsgained"] = end->tempCOinsgained;
  s["RemainingHints"] = SessionEnd::RemainingHints();
  // Without a session driver this key is left out, not written as null.
  if (GameManager::instance) s["rewardMultiplyer"] = GameManager::instance->rewardMultiplyer;
  s["marksObtained"] = Label(end->marksObtained);
  s["CoinsGained"] = Label(end->CoinsGained);
  s["ExpGained"] = Label(end->ExpGained);
  s["TotalCoins"] = Label(end->TotalCoins);
  const rw::Button* reward = end->RewardButton();
  s["RewardButtonUsable"] = reward && reward->interactable;
  s["CollectButtonUsable"] = end->CollectButton && end->CollectButton->interactable;
  s["EndCameraOn"] = end->GameEndCamera && end->GameEndCamera->ActiveInHierarchy();
  // LiveView has three outcomes: absent without a main camera or a CameraRig on it, null when the
  // rig has no live view, otherwise the name of the view's object.
  if (rw::Camera* main = rw::Camera::Main())
    if (auto* rig = main->Object().GetComponent<rw::CameraRig>())
      s["LiveView"] = rig->LiveView() ? json(rig->LiveView()->Object().Name()) : json(nullptr);
  if (EndPicture* p = end->Picture.Get()) {
    s["PanelShown"] = p->EndGamePlanel && p->EndGamePlanel->ActiveInHierarchy();
    s["DirtyFill"] = p->DirtydisplayImage ? json(p->DirtydisplayImage->fillAmount) : json(nullptr);
    s["WipeStage"] = p->WipeStage;
    s["WipePaused"] = p->WipePaused;
    s["BeforePicture"] = p->HasBeforePicture();
    s["AfterPicture"] = p->HasAfterPicture();
  }
  return s;
}

std::string SetEnd(const std::string& path, const json& value) {
  if (!SessionEnd::instance) return "no cleaning session is running";
  if (path != "/RemainingHints") return "only /end/RemainingHints can be set";
  // A JSON 2.0 counts as a float, so it is refused too.
  if (!value.is_number_integer()) return "RemainingHints is a whole number";
  // The screen holds the value; without one, SessionEnd::RemainingHints falls back to a constant
  // and a set value would have nowhere to go.
  if (!GamePlayCanvas::instance) return "this session has no session screen to keep RemainingHints";
  GamePlayCanvas::instance->RemainingHints = value.get<int>();
  return "";
}

// A call that needs a running session and its end.
rw::DevCommands::Call OnEnd(void (*action)(SessionEnd&, GameManager&)) {
  // The lambda keeps a plain function pointer, so actions passed to OnEnd cannot capture anything.
  // An empty answer means that the action was called, not that it had an effect.
  return [action](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "takes no arguments";
    if (!SessionEnd::instance || !GameManager::instance) return "no cleaning session is running";
    action(*SessionEnd::instance, *GameManager::instance);
    return "";
  };
}
}  // namespace

void SessionEndDebug::Register() {
  rw::DebugDump::AddSection("end", EndSection);
  rw::DevCommands::AddSetter("end", SetEnd);
  rw::DevCommands::AddCall("session.EndGameFunc", OnEnd([](SessionEnd&, GameManager& gm) { gm.EndGameFunc(); }));
  rw::DevCommands::AddCall("session.TutorialEndButton",
                           OnEnd([](SessionEnd&, GameManager& gm) { gm.TutorialEndButton(); }));
  // Calls the handler directly, so the button's interactable flag is not consulted on the way.
  rw::DevCommands::AddCall("session.RewardVideo", OnEnd([](SessionEnd& e, GameManager&) { e.RewardVideo(); }));
  rw::DevCommands::AddCall("session.EndGame", OnEnd([](SessionEnd& e, GameManager&) { e.EndGame(); }));
}
