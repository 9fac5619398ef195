#pragma once
// The session screen's controller, one per cleaning scene. Three camera views: the tool
// wall (present a tool, read its details and stock, take it), the rug (clean with the tool
// in hand while the bars run) and the end view. It owns the tool list with its family
// filter, the details panel, the water gauge, the eye button that hides the gameplay
// controls, and the buttons into the shop, hints, settings and menu.
//
// Needs: the player state, the session driver and the rug surface of the scene; panels of
// later parts are reached through SessionSeams. The scene set-up (content/cleaning/
// ToolWall.cpp) fills the fields; a missing field is skipped, never dereferenced.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/player/BaseToolType.h"

namespace rw {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace rw
class WallTools;
class ToolButtonScript;

class GamePlayCanvas : public rw::Component {
  RW_COMPONENT(GamePlayCanvas)

  inline static rw::Handle<GamePlayCanvas> instance;

  // Camera rig views (scene objects carrying a VirtualCamera): shown is live.
  rw::Handle<rw::SceneObject> ToolSelectionCamera;
  // Carries the animator of the opening camera move.
  rw::Handle<rw::SceneObject> CarpetCleaningCamera;
  rw::Handle<rw::SceneObject> GameEndCamera;
  std::vector<rw::Handle<::WallTools>> WallTools;
  rw::Handle<rw::SceneObject> GamePlayUI;
  rw::Handle<rw::SceneObject> ToolSelectionUI;
  rw::Handle<rw::SceneObject> SelectToolOpt;
  rw::Handle<rw::SceneObject> ProgressBar;
  rw::Handle<rw::SceneObject> ToolDetailsPanel;
  // Template name of one button of the tool list (a ToolButtonScript at its root).
  std::string ButtonPrefab;
  rw::Handle<rw::SceneObject> ButtonScroll;
  rw::Handle<rw::SceneObject> ButtonScrollContent;
  bool ToolSelectionAllowed = false;
  // The wall tool presented or last taken.
  rw::Handle<::WallTools> CurrentWallTool;
  rw::Handle<rw::Image> CurrentToolImage;
  rw::Handle<rw::SceneObject> CompleteToolSideBar;
  rw::Handle<rw::Text> ToolNameText;
  rw::Handle<rw::Text> ToolDiscriptionText;
  rw::Handle<rw::Text> ToolEffectivenessText;
  rw::Handle<rw::Text> ToolAmountPtext;
  // Its parent is the stock line's box.
  rw::Handle<rw::Text> ToolAmounttext;
  // Hint rows of an older screen layout (the hint panel has its own); each row's cover is
  // its child with index 3.
  std::vector<rw::Handle<rw::SceneObject>> _allHitsShow;
  rw::Handle<rw::SceneObject> HintsPrefab;
  rw::Handle<rw::SceneObject> HintsPrefabContent;
  rw::Handle<rw::SceneObject> HintsPanel;
  rw::Handle<rw::Image> displayImage;
  rw::Handle<rw::Image> DirtydisplayImage;
  rw::Handle<rw::SceneObject> CanvasMain;
  rw::Handle<rw::SceneObject> EndGamePlanel;
  rw::Handle<rw::Text> CoinsShow;
  rw::Handle<rw::Text> GemsShow;
  rw::Handle<rw::Text> CoinsGained;
  rw::Handle<rw::Text> ExpGained;
  rw::Handle<rw::Text> TotalCoins;
  rw::Handle<rw::Slider> ExpBar;
  rw::Handle<rw::Text> PlayerCurrentLevel;
  rw::Handle<rw::Text> marksObtained;
  rw::Handle<rw::SceneObject> CoinsPos1;
  rw::Handle<rw::SceneObject> CoinsPos2;
  int32_t tempCOinsgained = 0;
  rw::Handle<rw::SceneObject> MainCanvass;
  rw::Handle<rw::Image> ShowUnShowButton;
  float fillSpeed = 2;
  // The water-tank gauge; its parent is the gauge's frame.
  rw::Handle<rw::Image> WaterLevel;
  rw::Handle<rw::SceneObject> GamePlayUiThings;
  bool ShowUnShow = true;
  std::string OpenEye;
  std::string CloseEye;
  std::vector<rw::Handle<ToolButtonScript>> TempAvailable;
  rw::Handle<rw::SceneObject> FilterOptions;
  rw::Handle<rw::SceneObject> FilterOptionsButton;
  rw::Handle<rw::Animator> ToolsFilterAnimator;
  std::string FilterOpen;
  std::string FilterClose;
  bool Opened = false;
  bool doneAlready = false;
  int32_t RemainingHints = 3;
  int32_t hint1no = 99;
  int32_t hint2no = 99;
  int32_t hint3no = 99;
  int32_t RevealHintsCOunt = 0;
  rw::Handle<rw::SceneObject> obj;
  bool ShopOpend = false;

  // Seconds from the first frame to StartGame().
  static constexpr float OpeningSeconds = 6.0f;
  // Seconds a wall tool takes to glide forward or back.
  static constexpr float GlideSeconds = 0.3f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void UpdateGameplayCanvasStats();
  void StartGame();
  void ToBeSelectedWallTool(int32_t ToolNum);
  rw::Routine SmoothMove(rw::Handle<rw::SceneObject> tool, glm::vec3 targetPosition, bool PanelOn);
  void OnSliderValueChanged(float value);
  void ShowUnShowButtonFunc();
  void ChooseBTN();
  void OpenFilter();
  void SetAllAvailableToolScroll(int a);
  void ChooseToolsButton();
  void OpenShopHint(int baseToolInt);
  void HintPanelButton();
  void SelectToolButton();
  // Steps of SelectToolButton after its stock check: the presented tool into the hand and
  // the rug view up. False when no tool could be made (nothing changes then). Developer
  // commands use it to take a tool whatever its stock.
  bool TakePresentedTool();
  void SelectNoTool();
  void SetplayerStats();
  void SetPlayerLevelInfo(rw::Text* PlayerCurrentLevel, rw::Slider* ExpBar);
  void ExpBarSet(rw::Slider* ExpBar);
  void OpenShop();
  void SettingPanelButton();
  void ReturnToMenu();

  // What a tool-list button and a click on the wall do: put back the tool presented now,
  // present the wall tool with this ToolNum, and tell the tutorial which kind it is.
  void PresentWallTool(int32_t toolNum);

  // The filter number of a family (0 Scrub, 1 Wiper, 2 Soap, 3 Water, 4 Brush).
  static int FilterNumber(BaseToolType family);
  // The wall tool with this ToolNum among the session's wall tools, or null.
  ::WallTools* FindWallTool(int32_t toolNum) const;

 private:
  void Sound(int number) const;
  void StepAsideForTheEnd();
  bool EndShown_ = false;
};
