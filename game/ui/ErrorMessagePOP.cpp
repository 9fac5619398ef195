/*
 * Runs one message popup from opening to closing. ShowUI stores the kind on the new popup, and
 * Start later calls ShowPopUp, which activates the matching message object, fades it in and, for
 * kinds with a delay, finds it a free row and schedules Goback. The button handlers act through
 * GameManager or UiSeams and then close through Goback too. GOTOTLeaderboard differs: it keeps the
 * popup, waits for the camera and runs ShowPopUp a second time with kind 6.
 */
#include "game/ui/ErrorMessagePOP.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/GameManager.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

ErrorMessagePOP* ErrorMessagePOP::ShowUI(int32_t a) {
  ErrorMessagePOP* popup = PanelPattern::Open(instance, TemplateName, "MainCanvas");
  // The kind arrives after the copy exists, so Awake must not depend on errorID; ShowPopUp, called
  // from Start, is the first to read it.
  if (popup) popup->errorID = a;
  return popup;
}

bool ErrorMessagePOP::AnyOpen() {
  if (!rw::World::HasCurrent()) return false;
  return !rw::World::Current().FindObjectsOfType<ErrorMessagePOP>(true).empty();
}

float ErrorMessagePOP::CloseDelay(int kind) {
  // Zero doubles as "no timer": ShowPopUp then skips both the stacking and the scheduled Goback.
  // Unknown kinds also get 0.
  switch (kind) {
    case 0: return 1.5f;
    case 1:
    case 2:
    case 3:
    case 4: return 2.0f;
    case 7:
    case 10: return 4.0f;
    default: return 0.0f;
  }
}

rw::Handle<rw::SceneObject>& ErrorMessagePOP::Slot(int kind) {
  // The kinds in order; the fields keep the names the rest of the game knows them by.
  static constexpr rw::Handle<rw::SceneObject> ErrorMessagePOP::*Fields[KindCount] = {
      &ErrorMessagePOP::NotEnoughCusMsg,          &ErrorMessagePOP::NotEnoughLevelMsg,
      &ErrorMessagePOP::NotEnoughLevelForCityMsg, &ErrorMessagePOP::NotCarpetsCleanedYet,
      &ErrorMessagePOP::NotEnoughCoins,           &ErrorMessagePOP::LeaderBoardActive,
      &ErrorMessagePOP::LeaderBoardActiveDetails, &ErrorMessagePOP::GameEndWarning,
      &ErrorMessagePOP::AreSureWantToEnd,         &ErrorMessagePOP::NotEnoughWater,
      &ErrorMessagePOP::NoEnoughtAmount};
  // No range check here: callers must pass 0 to KindCount - 1. Message() tests first, and
  // RemapReferences loops within the range.
  return this->*Fields[kind];
}

rw::SceneObject* ErrorMessagePOP::Message(int kind) const {
  if (kind < 0 || kind >= KindCount) return nullptr;
  // Slot is non-const because RemapReferences needs a handle it can change; here the handle is
  // only read.
  return const_cast<ErrorMessagePOP*>(this)->Slot(kind).Get();
}

// Reads the objects' active flags, not errorID, so it gives -1 between Awake and Start although a
// kind is already set.
int ErrorMessagePOP::ShownKind() const {
  for (int k = 0; k < KindCount; ++k)
    if (rw::SceneObject* m = Message(k); m && m->ActiveSelf()) return k;
  return -1;
}

void ErrorMessagePOP::Awake() {
  instance.Reset(this);
  // Every message starts hidden, whatever the template left shown.
  for (int k = 0; k < KindCount; ++k)
    if (rw::SceneObject* m = Message(k)) m->SetActive(false);
}

void ErrorMessagePOP::Start() { ShowPopUp(); }

void ErrorMessagePOP::RemapReferences(const rw::CloneMap& map) {
  // Going through Slot covers the whole table, so a kind added there and counted in KindCount is
  // remapped as well.
  for (int k = 0; k < KindCount; ++k) map.Remap(Slot(k));
}

void ErrorMessagePOP::ShowPopUp() {
  if (errorID < 0 || errorID >= KindCount) {
    rw::Log::Error("ui: message popup kind {} does not exist (0 to 10); closing it", errorID);
    Goback();
    return;
  }
  // Sets the state of all the messages, not just the chosen one, because LeaderboardRoutine runs
  // this again on a popup that has already shown another kind.
  for (int k = 0; k < KindCount; ++k)
    if (rw::SceneObject* m = Message(k)) m->SetActive(k == errorID);
  rw::SceneObject* shown = Message(errorID);
  if (!shown) rw::Log::Warning("ui: the message popup template has no message object for kind {}", errorID);
  // 99 is the field's initial value and stands for "no level given", which leaves the template's
  // own wording. With lvlRequired 5 the text ends in "for this house is 5."
  if (errorID == 1 && lvlRequired != 99 && shown && shown->GetTransform().ChildCount() > 0) {
    if (auto* text = shown->GetTransform().Child(0)->Object().GetComponent<rw::Text>())
      text->text = std::string(Kind1Text) + std::to_string(lvlRequired) + ".";
  }
  if (shown) FadeIn(*shown);
  timetoDestroy = CloseDelay(errorID);
  // The timer does not depend on `shown`: a timed kind whose message object is missing still
  // closes, so it cannot linger unseen.
  if (timetoDestroy > 0) {
    if (shown) StackAbove(*shown);
    Invoke("Goback", timetoDestroy, [this] { Goback(); });
  }
}

void ErrorMessagePOP::FadeIn(rw::SceneObject& shown) {
  // A popup that appears softly reads as part of the game, not as a glitch. It takes taps
  // from its first frame, and fades on unscaled time so it shows while the game is paused.
  auto* group = shown.GetComponent<rw::CanvasGroup>();
  // A group already on the object is reused, so the message never gets a second one.
  if (!group) group = shown.AddComponent<rw::CanvasGroup>();
  group->alpha = 0;
  // The tween calls back over 0.2 s, and the popup may be closed before that ends; the handle is
  // tested at each step instead of trusting a bare pointer.
  rw::Handle<rw::CanvasGroup> h(group);
  rw::Tweens::Value(*group, 0, 1, FadeSeconds, [h](float a) {
    if (h) h->alpha = a;
  }).SetUnscaled();
}

void ErrorMessagePOP::StackAbove(rw::SceneObject& shown) {
  // Notices shown together go one above the other, the first in the lowest free row,
  // so none hides another's text.
  std::vector<int> taken;
  for (ErrorMessagePOP* other : rw::World::Current().FindObjectsOfType<ErrorMessagePOP>())
    if (other != this && other->StackRow_ >= 0) taken.push_back(other->StackRow_);
  // Takes the smallest row not in use: with rows 0 and 2 taken, this notice gets row 1.
  StackRow_ = 0;
  while (std::find(taken.begin(), taken.end(), StackRow_) != taken.end()) ++StackRow_;
  // Subtracting from y raises the message. At a height of 60, row 2 lifts it by 2 * (60 + 12) =
  // 144.
  if (auto* rt = shown.GetComponent<rw::RectTransform>())
    rt->AnchoredPosition.y -= static_cast<float>(StackRow_) * (rt->SizeDelta.y + StackGap);
}

void ErrorMessagePOP::Goback() {
  // A button can close the popup before its timer fires, or be pressed twice; the first call wins
  // and later ones do nothing.
  if (Closing_) return;
  Closing_ = true;
  PanelPattern::Close(*this);
}

void ErrorMessagePOP::EndWarningClose() { Goback(); }

void ErrorMessagePOP::EndYesClose() {
  // Without a session the popup still closes below, so the player is not left with a question that
  // cannot be answered.
  if (GameManager::instance)
    GameManager::instance->EndGameFunc();
  else
    rw::Log::Warning("ui: no cleaning session to end");
  Goback();
}

void ErrorMessagePOP::CloseLeaderboardActive() {
  Invoke("Goback", 0, [this] { Goback(); });
}

void ErrorMessagePOP::GOTOTLeaderboard() { StartRoutine(LeaderboardRoutine()); }

// Turns kind 5 into kind 6 within the same popup. During the wait no message is visible, yet the
// popup exists and AnyOpen() still counts it.
rw::Routine ErrorMessagePOP::LeaderboardRoutine() {
  if (LeaderBoardActive) LeaderBoardActive->SetActive(false);
  UiSeams::PressLeaderboardButton();
  // The hub's camera moves to the leaderboard; the details follow once it is there.
  float blend = DefaultCameraBlend;
  // The wait takes its length from the rig, so changing the blend time there needs no change here.
  if (rw::Camera* cam = rw::Camera::Main())
    if (auto* rig = cam->Object().GetComponent<rw::CameraRig>()) blend = rig->DefaultBlendTime;
  co_await rw::WaitSeconds(blend);
  errorID = 6;
  // Kind 6 has a delay of 0, so this second run fades the details in without setting a timer.
  ShowPopUp();
}

void ErrorMessagePOP::ChooseTool() {
  UiSeams::OpenToolWall();
  Goback();
}

void ErrorMessagePOP::BuyWater() {
  UiSeams::OpenToolShop(true, BaseToolType::Water);
  Goback();
}
