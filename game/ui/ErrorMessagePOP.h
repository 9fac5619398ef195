#pragma once
// The message popup: how the game tells the player why something was refused, and asks
// before ending a session. Eleven kinds, each a message object of the "ErrorMessagePOP"
// template, shown when the popup starts (its first frame, so a caller may still set
// lvlRequired on the popup it got back):
//
//   kind  message                    closes      buttons
//   0     NotEnoughCusMsg            after 1.5 s
//   1     NotEnoughLevelMsg          after 2 s   (text names lvlRequired unless it is 99)
//   2     NotEnoughLevelForCityMsg   after 2 s
//   3     NotCarpetsCleanedYet       after 2 s
//   4     NotEnoughCoins             after 2 s
//   5     LeaderBoardActive          stays       GOTOTLeaderboard, CloseLeaderboardActive
//   6     LeaderBoardActiveDetails   stays       CloseLeaderboardActive
//   7     GameEndWarning             after 4 s   EndWarningClose
//   8     AreSureWantToEnd           stays       EndYesClose, Goback
//   9     NotEnoughWater             stays       BuyWater, Goback
//   10    NoEnoughtAmount            after 4 s   ChooseTool
//
// ShowUI(kind) always makes a new popup (they stack; `instance` is the newest). Callers
// that must not stack test AnyOpen() first. A kind outside 0..10 is a caller's mistake:
// it is logged and the popup closes at once instead of staying invisible, because an
// invisible popup that never closes would block every later no-stacking caller.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class ErrorMessagePOP : public rw::Component {
  RW_COMPONENT(ErrorMessagePOP)

  inline static rw::Handle<ErrorMessagePOP> instance;

  rw::Handle<rw::SceneObject> NotEnoughCusMsg;
  rw::Handle<rw::SceneObject> NotEnoughLevelMsg;
  rw::Handle<rw::SceneObject> NotEnoughLevelForCityMsg;
  rw::Handle<rw::SceneObject> NotCarpetsCleanedYet;
  rw::Handle<rw::SceneObject> NotEnoughCoins;
  rw::Handle<rw::SceneObject> LeaderBoardActive;
  rw::Handle<rw::SceneObject> LeaderBoardActiveDetails;
  rw::Handle<rw::SceneObject> GameEndWarning;
  rw::Handle<rw::SceneObject> AreSureWantToEnd;
  rw::Handle<rw::SceneObject> NotEnoughWater;
  rw::Handle<rw::SceneObject> NoEnoughtAmount;
  int32_t errorID = 0;
  float timetoDestroy = 0;
  int32_t lvlRequired = 99;

  static constexpr int KindCount = 11;
  // The camera rig's own default, for scenes whose camera has no rig.
  static constexpr float DefaultCameraBlend = 2.0f;
  static constexpr const char* TemplateName = "ErrorMessagePOP";
  static constexpr const char* Kind1Text =
      "Not Enough Reputation to accept this task. Minimum required Reputation level for this house is ";

  // A new popup of kind `a` under "MainCanvas"; null (logged) when the scene has no root.
  static ErrorMessagePOP* ShowUI(int32_t a);
  // Whether any message popup is open (not only the newest).
  static bool AnyOpen();
  // Seconds kind `kind` stays before closing itself; 0 for the kinds that stay.
  static float CloseDelay(int kind);

  void Awake() override;
  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void ShowPopUp();
  void Goback();
  void EndWarningClose();
  void EndYesClose();
  void CloseLeaderboardActive();
  void GOTOTLeaderboard();
  void ChooseTool();
  void BuyWater();

  // The row a timed notice took among the notices shown with it (0 lowest; -1 none).
  int StackRow() const { return StackRow_; }
  // The message object of a kind (null outside 0..10), and the one now shown.
  rw::SceneObject* Message(int kind) const;
  int ShownKind() const;

 private:
  rw::Routine LeaderboardRoutine();
  rw::Handle<rw::SceneObject>& Slot(int kind);
  void StackAbove(rw::SceneObject& shown);
  void FadeIn(rw::SceneObject& shown);
  static constexpr float FadeSeconds = 0.2f;
  static constexpr float StackGap = 12;
  bool Closing_ = false;
  int StackRow_ = -1;  // row of a shown timed notice, -1 for none
};
