#pragma once
// The shop hub's screen: coins, gems, name, level and experience bar; the bottom row
// (currency shop, walk-in shop, city, tasks, leaderboard); and the buttons that switch
// the shop's camera between its views (leaderboard, top fans and their close-ups, the
// customer queue, the catalogue, the walk-in shop). One back button returns to the main
// view from all of them. Camera positions are virtual cameras: activating one blends the
// rig to it, and the customer button comes back one blend time after going back.
//
// Panels of other screens (currency shop, walk-in shop, tasks, profile, settings,
// leaderboard data) are reached through UiSeams.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Button;
class CameraRig;
class Slider;
class Text;
}  // namespace rw

class Canvasmanager : public rw::Component {
  RW_COMPONENT(Canvasmanager)

  inline static rw::Handle<Canvasmanager> Instance;
  static constexpr int32_t NoFan = 99;
  static constexpr float LevelCheckDelay = 0.5f;
  static constexpr float SelectedWidth = 250, PlainWidth = 180;

  rw::Handle<rw::CameraRig> MainCam;
  rw::Handle<rw::SceneObject> PlayerCamera;
  std::vector<rw::Handle<rw::Button>> BottomButtons;
  rw::Handle<rw::Button> CatalougeButton, TopFanButton;
  std::string NotSelectedSprite;
  rw::Handle<rw::Slider> ExpBar;
  rw::Handle<rw::Text> PlayerCurrentLevel, PlayerExpReqired, PlayerName;
  rw::Handle<rw::SceneObject> LowerBar;
  rw::Handle<rw::SceneObject> baseUiOff;
  rw::Handle<rw::Text> CoinsShow, JemsShow;
  rw::Handle<rw::SceneObject> CoinsPos;
  rw::Handle<rw::SceneObject> CoinsPlusimage, GemsPlusimage;
  std::string CustomerManager;  // the queue's template
  rw::Handle<rw::SceneObject> TopFanCam, LeaderBoardCam;
  std::vector<rw::Handle<rw::SceneObject>> TopFanCams;
  rw::Handle<rw::SceneObject> GoBackMainCamButton;
  rw::Handle<rw::SceneObject> ToolsBackButton;
  rw::Handle<rw::SceneObject> CarpetCatlogueUI;
  rw::Handle<rw::SceneObject> CustomerButton;
  rw::Handle<rw::SceneObject> Canvas;
  rw::Handle<rw::Button> ActiveButton;
  rw::Handle<rw::SceneObject> DeveloperMsgPage;
  rw::Handle<rw::SceneObject> Cus;
  bool CustomerCallB = false;
  rw::Handle<rw::SceneObject> NoCarpetCleaned;
  int32_t T = NoFan;
  rw::Handle<rw::SceneObject> Walls, Floor;
  // The walk-in shop's overview camera, when its shelves are in the scene.
  rw::Handle<rw::SceneObject> WalkInShopCam;

  void Start() override;
  void OnDestroy() override;

  void UpdateMainCanvasStats();
  void SetPlayerLevelInfo(rw::Text* level, rw::Text* expRequired, rw::Slider* bar);
  void ExpBarSet(rw::Slider* bar);
  void BottomRowButtons(int32_t i);
  void GoBackMainCamBTN();
  void CustomerCall();
  void TopFanBTN();
  void TopFansCloseUp(int32_t a);
  void Catalouge();
  void DisplayCarpetsNextOrPrev(int32_t a);
  void PlayerProfileButton();
  void SettingPanelButton();
  void QuitGame();
  void CheckForNextLevel();
  void CloseDeveloperMsgPage();
  void CloseNoCarpetCleaned();
  rw::Routine CloseCustomerSpawner();
  rw::Routine CustomerButtomOn();

  float BlendTime() const;
  // Experience as the label writes it: a whole number without a decimal point.
  static std::string FormatExperience(float xp);

 private:
  void PlainBottomButtons();
  void SetCamera(const rw::Handle<rw::SceneObject>& view, bool on);
};
