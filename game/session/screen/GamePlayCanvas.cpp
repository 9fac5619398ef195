/*
 * Runs the session screen as a loop between the tool wall and the rug. StartGame opens the wall
 * through ChooseToolsButton; PresentWallTool shows a wall tool, SelectToolButton checks its stock,
 * and TakePresentedTool spawns it and switches to the rug. ChooseToolsButton destroys the tool in
 * hand and brings the wall back. These steps share CurrentWallTool, ToolSelectionAllowed and the
 * session's CurrentTool. Update meanwhile eases the water gauge and clears the controls away once
 * the end panel appears. Other parts of the game reach the screen through hooks that Awake sets
 * and OnDestroy clears.
 */
#include "game/session/screen/GamePlayCanvas.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/player/LevelControll.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/session/screen/ScreenDebug.h"
#include "game/session/screen/ToolButtonScript.h"
#include "game/session/screen/WallTools.h"
#include "game/tools/ATool.h"
#include "game/ui/UiSeams.h"

namespace {
// An empty handle is skipped, so callers can pass scene fields that were not filled in.
void SetShown(const rw::Handle<rw::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
bool IsShown(const rw::Handle<rw::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

// SelectToolButton checks these kinds against the player's water instead of the record's
// OwnedAmount.
bool DrinksFromTank(TType kind) { return kind == TType::WaterPipe || kind == TType::JetSpray; }
}  // namespace

int GamePlayCanvas::FilterNumber(BaseToolType family) {
  switch (family) {
    case BaseToolType::Scrub: return 0;
    case BaseToolType::Wiper: return 1;
    case BaseToolType::Soap: return 2;
    case BaseToolType::Water: return 3;
    case BaseToolType::Brush: return 4;
  }
  // A value outside the listed families gets 0, the same number as Scrub.
  return 0;
}

void GamePlayCanvas::Awake() {
  // Set at creation as well as at the first frame, so the rug surface's side-bar calls of
  // the very first frame already reach this screen.
  instance.Reset(this);
  ScreenDebug::Register();
  // The hooks capture nothing and look the screen up when called, so a call made while no screen
  // exists does nothing.
  SessionSeams::SetCompleteToolSideBar = [](bool shown) {
    if (GamePlayCanvas* screen = instance.Get()) SetShown(screen->CompleteToolSideBar, shown);
  };
  // The not-enough-stock popup's button: back to the tool choice.
  UiSeams::OpenToolWall = [] {
    if (GamePlayCanvas* screen = instance.Get()) {
      screen->ChooseToolsButton();
      screen->ChooseBTN();
    }
  };
}

void GamePlayCanvas::OnDestroy() {
  // The handle is already empty while this one is being destroyed; a newer screen would
  // have replaced it.
  if (!instance || instance.Get() == this) {
    instance.Reset();
    // The hooks are emptied only together with the handle. When a newer screen holds the handle
    // they stay, because they look up the instance and so already serve that screen.
    SessionSeams::SetCompleteToolSideBar = {};
    UiSeams::OpenToolWall = {};
  }
}

void GamePlayCanvas::RemapReferences(const rw::CloneMap& map) {
  // The handles are grouped by type because each braced list needs a single pointer type. A new
  // handle field has to join one of these groups, or it will be left out when references are
  // remapped for a clone.
  for (auto* h : {&ToolSelectionCamera,
                  &CarpetCleaningCamera,
                  &GameEndCamera,
                  &GamePlayUI,
                  &ToolSelectionUI,
                  &SelectToolOpt,
                  &ProgressBar,
                  &ToolDetailsPanel,
                  &ButtonScroll,
                  &ButtonScrollContent,
                  &CompleteToolSideBar,
                  &HintsPrefab,
                  &HintsPrefabContent,
                  &HintsPanel,
                  &CanvasMain,
                  &EndGamePlanel,
                  &CoinsPos1,
                  &CoinsPos2,
                  &MainCanvass,
                  &GamePlayUiThings,
                  &FilterOptions,
                  &FilterOptionsButton,
                  &obj})
    map.Remap(*h);
  map.Remap(WallTools);
  map.Remap(CurrentWallTool);
  for (auto* t : {&ToolNameText, &ToolDiscriptionText, &ToolEffectivenessText, &ToolAmountPtext, &ToolAmounttext,
                  &CoinsShow, &GemsShow, &CoinsGained, &ExpGained, &TotalCoins, &PlayerCurrentLevel, &marksObtained})
    map.Remap(*t);
  for (auto* i : {&CurrentToolImage, &displayImage, &DirtydisplayImage, &ShowUnShowButton, &WaterLevel}) map.Remap(*i);
  map.Remap(_allHitsShow);
  map.Remap(ExpBar);
  map.Remap(TempAvailable);
  map.Remap(ToolsFilterAnimator);
}

void GamePlayCanvas::Start() {
  instance.Reset(this);
  UpdateGameplayCanvasStats();
  // ToolSelectionAllowed starts out false, so clicks on wall tools are ignored until this fires,
  // unless another call opens the wall first.
  Invoke("StartGame", OpeningSeconds, [this] { StartGame(); });
}

void GamePlayCanvas::Update() {
  // EndShown_ latches on the first sighting of the end panel, so the controls are hidden once and
  // not on every frame.
  if (!EndShown_ && IsShown(EndGamePlanel)) StepAsideForTheEnd();
  GameManager* session = GameManager::instance.Get();
  // With no tool in hand the gauge and its frame keep their last state.
  if (!session || !session->CurrentTool || !session->CurrentToolProperties || !WaterLevel) return;
  rw::SceneObject* frame = WaterLevel->Object().Parent();
  const bool water = session->CurrentToolProperties->_baseToolType == BaseToolType::Water;
  // The frame is shown only for the Water family; comparing first avoids setting the same state
  // every frame.
  if (frame && frame->ActiveSelf() != water) frame->SetActive(water);
  if (!water) return;
  GameHandler* player = GameHandler::instance.Get();
  // Stays 0 without a player or with a zero capacity, which also avoids dividing by zero.
  float r = 0;
  if (player && player->WaterCapacity > 0)
    r = player->AvailableWaterCapacity / static_cast<float>(player->WaterCapacity);
  // Closes part of the remaining gap each frame. With fillSpeed 2 and a 0.02 s frame the step is
  // 4%, so a gauge at 1.0 heading for 0.5 moves to 0.98. The clamp keeps a frame longer than half
  // a second from overshooting.
  WaterLevel->fillAmount += (r - WaterLevel->fillAmount) * rw::Mathf::Clamp01(fillSpeed * rw::Time::DeltaTime());
}

void GamePlayCanvas::StepAsideForTheEnd() {
  // The end panel has the screen to itself: no controls of the wall or the rug over it.
  EndShown_ = true;
  SetShown(GamePlayUI, false);
  SetShown(ToolSelectionUI, false);
  SetShown(ProgressBar, false);
  SetShown(CompleteToolSideBar, false);
  if (CoinsShow)
    if (rw::SceneObject* balances = CoinsShow->Object().Parent()) balances->SetActive(false);
  ToolSelectionAllowed = false;
  // Needs no check of its own: Update calls this only after IsShown has found the handle filled.
  // Being the last sibling puts the panel above the others under the same parent.
  EndGamePlanel->GetTransform().SetAsLastSibling();
}

void GamePlayCanvas::Sound(int number) const { UiSeams::PlayInterfaceSound(number); }

void GamePlayCanvas::UpdateGameplayCanvasStats() {
  if (GameHandler* player = GameHandler::instance.Get()) player->UpdateCoinsAndJems(CoinsShow.Get(), GemsShow.Get());
}

void GamePlayCanvas::StartGame() {
  // Switches off the animator of the opening move before the wall view takes over.
  if (CarpetCleaningCamera)
    if (auto* anim = CarpetCleaningCamera->GetComponent<rw::Animator>()) anim->SetEnabled(false);
  ToolSelectionAllowed = true;
  SetShown(GamePlayUI, true);
  // The opening ends on the tool wall: nothing can be cleaned before a tool is taken.
  ChooseToolsButton();
}

::WallTools* GamePlayCanvas::FindWallTool(int32_t toolNum) const {
  for (const auto& tool : WallTools)
    if (tool && tool->ToolNum == toolNum) return tool.Get();
  return nullptr;
}

// The chosen piece glides forward while the others snap back at once, so only one is left standing
// out from the wall. The details panel opens when the glide ends.
void GamePlayCanvas::ToBeSelectedWallTool(int32_t ToolNum) {
  if (!ToolSelectionAllowed) return;
  for (auto& tool : WallTools) {
    if (!tool) continue;
    if (tool->ToolNum == ToolNum) {
      CurrentWallTool = tool;
      StartRoutine(SmoothMove(rw::Handle<rw::SceneObject>(&tool->Object()), tool->SelectedPos, true));
    } else {
      tool->Object().GetTransform().LocalPosition = tool->DefaultPos;
    }
  }
}

// The handle and the target are taken by value because the coroutine outlives the call that
// started it. Progress is linear: 0.15 s into a 0.3 s glide, f is 0.5 and the piece is halfway.
rw::Routine GamePlayCanvas::SmoothMove(rw::Handle<rw::SceneObject> tool, glm::vec3 targetPosition, bool PanelOn) {
  if (!tool) co_return;
  const glm::vec3 start = tool->GetTransform().LocalPosition;
  float e = 0;
  while (e < GlideSeconds) {
    // The piece may be destroyed between frames; the glide then ends without touching the details
    // panel.
    if (!tool) co_return;
    const float f = std::clamp(e / GlideSeconds, 0.0f, 1.0f);
    tool->GetTransform().LocalPosition = start + (targetPosition - start) * f;
    co_await rw::WaitNextFrame();
    e += rw::Time::DeltaTime();
  }
  SetShown(ToolDetailsPanel, PanelOn);
  // The loop ends before f is computed as 1, so the exact target is set here.
  if (tool) tool->GetTransform().LocalPosition = targetPosition;
}

void GamePlayCanvas::OnSliderValueChanged(float value) {
  // The slider value is used directly as the camera's local x, so the slider's range is the
  // camera's travel along the wall; y and z are kept.
  if (ToolSelectionCamera) {
    rw::Transform& t = ToolSelectionCamera->GetTransform();
    glm::vec3 p = t.LocalPosition;
    p.x = value;
    t.LocalPosition = p;
  }
  SetShown(GamePlayUI, true);
}

void GamePlayCanvas::ShowUnShowButtonFunc() {
  // ShowUnShow starts as true, so the first call hides the controls. Each call flips the state,
  // and callers that only want them visible must not use it.
  ShowUnShow = !ShowUnShow;
  SetShown(GamePlayUiThings, ShowUnShow);
  if (ShowUnShowButton) ShowUnShowButton->SetSprite(ShowUnShow ? OpenEye : CloseEye);
}

void GamePlayCanvas::ChooseBTN() {
  ShowUnShowButtonFunc();
  Sound(6);
  SetShown(ButtonScroll, true);
  if (ButtonScroll) {
    // The list slides in from the left edge.
    rw::Transform& t = ButtonScroll->GetTransform();
    // Ends a slide still running from an earlier press, so that two tweens do not move the same
    // list.
    rw::Tweens::Kill(*ButtonScroll);
    t.LocalPosition = {-60, 0, 0};
    rw::Tweens::MoveLocal(t, {0, 0, 0}, 0.25f).SetEase(rw::Ease::OutQuint);
  }
}

void GamePlayCanvas::OpenFilter() {
  auto picture = [this](const std::string& name) {
    if (FilterOptionsButton)
      if (auto* image = FilterOptionsButton->GetComponent<rw::Image>()) image->SetSprite(name);
  };
  // Closing only plays the animation and leaves FilterOptions active; opening also activates it.
  if (Opened) {
    if (ToolsFilterAnimator) ToolsFilterAnimator->Play("FilterOptionCloseAnim");
    picture(FilterClose);
    Opened = false;
  } else {
    if (ToolsFilterAnimator) ToolsFilterAnimator->Play("ToolsFilterAnim");
    picture(FilterOpen);
    SetShown(FilterOptions, true);
    Opened = true;
  }
  Sound(8);
}

// Rebuilds the list from nothing. A number that FamilyOfSection accepts lists that family alone;
// otherwise 5 and 99 list all families, and other numbers leave the list empty.
void GamePlayCanvas::SetAllAvailableToolScroll(int a) {
  // The old button objects are destroyed before their handles are dropped, since TempAvailable is
  // how this method finds them.
  for (auto& button : TempAvailable)
    if (button) rw::Destroy(&button->Object());
  TempAvailable.clear();

  std::vector<ToolClen*> selected;
  GameManager* session = GameManager::instance.Get();
  BaseToolType family{};
  const bool byFamily = FamilyOfSection(a, family);
  if (a == 99) rw::Log::Debug("99");
  if (session && (byFamily || a == 5 || a == 99))
    for (ToolClen* record : session->AvailableTools)
      // The water tank is bought in the shop, never taken onto a rug, so it has no button.
      if (record->ToolType != TType::WaterCapacity && (!byFamily || record->_baseToolType == family))
        selected.push_back(record);

  if (!ButtonPrefab.empty() && ButtonScrollContent) {
    for (ToolClen* record : selected) {
      rw::SceneObject* made = rw::Instantiate(ButtonPrefab, ButtonScrollContent.Get());
      ToolButtonScript* button = made ? made->GetComponent<ToolButtonScript>() : nullptr;
      if (!button) {
        rw::Log::Error("session screen: the list button template '{}' has no ToolButtonScript", ButtonPrefab);
        if (made) rw::Destroy(made);
        // The same template serves every row, so the remaining records would fail in the same way;
        // stopping here logs the error once.
        break;
      }
      // Ties the row to its wall tool: the record's ToolID serves as the ToolNum that
      // PresentWallTool searches for.
      button->ToolNum = record->ToolID;
      // Named by tool, so scripts and logs can tell the rows apart.
      made->SetName(ButtonPrefab + std::to_string(record->ToolID));
      TempAvailable.emplace_back(button);
    }
  }

  Sound(6);
  // A filter already closed stays closed: its close animation starts from the open pose
  // and would flash the options over the new list.
  if (ToolsFilterAnimator && IsShown(FilterOptions)) ToolsFilterAnimator->Play("FilterOptionCloseAnim");
  if (FilterOptionsButton)
    if (auto* image = FilterOptionsButton->GetComponent<rw::Image>()) image->SetSprite(FilterClose);
  Opened = false;
}

void GamePlayCanvas::ChooseToolsButton() {
  SetShown(CompleteToolSideBar, false);
  ToolSelectionAllowed = true;
  SetShown(ToolSelectionCamera, true);
  SetShown(CarpetCleaningCamera, false);
  SetShown(ToolSelectionUI, true);
  SetShown(GamePlayUI, false);
  if (GameManager* session = GameManager::instance.Get()) {
    // Putting the tool down clears the object, its handle and its properties together, because
    // Update and TakePresentedTool read both session fields to decide whether a tool is in hand.
    if (session->CurrentTool) rw::Destroy(&session->CurrentTool->Object());
    session->CurrentTool.Reset();
    session->CurrentToolProperties = nullptr;
  }
  // Undoes the hiding in TakePresentedTool, so the piece is back on the wall after its tool is put
  // down.
  if (CurrentWallTool) CurrentWallTool->Object().SetActive(true);
  if (GameHandler* player = GameHandler::instance.Get()) player->canSelectTool = true;
  // Taking a tool hid the list; back at the wall it is the way to the next one. (The list
  // button would bring it back too, but it also flips the eye and would hide the rug
  // view's controls behind the player's back.)
  SetShown(ButtonScroll, true);
  // Taking a tool hid the take and put-back buttons as well; without them no second tool
  // could be taken.
  SetShown(SelectToolOpt, true);
  SetAllAvailableToolScroll(99);
}

void GamePlayCanvas::OpenShopHint(int baseToolInt) {
  BaseToolType family{};
  // A number that stands for no family opens nothing.
  if (!FamilyOfSection(baseToolInt, family)) return;
  UiSeams::OpenToolShop(true, family);
}

void GamePlayCanvas::HintPanelButton() {
  Sound(6);
  UiSeams::OpenHintPanel();
}

void GamePlayCanvas::SelectToolButton() {
  GameManager* session = GameManager::instance.Get();
  GameHandler* player = GameHandler::instance.Get();
  ::WallTools* wall = CurrentWallTool.Get();
  if (!session || !player || !wall) return;
  // The catalogue record is looked up on first use and may still be missing afterwards, hence the
  // check below.
  if (!wall->ThisTool) wall->SetTool();
  ToolClen* record = wall->ThisTool;
  if (!record) {
    rw::Log::Warning("session screen: wall tool {} has no catalogue record", wall->ToolNum);
    return;
  }
  const float stock = DrinksFromTank(record->ToolType) ? player->AvailableWaterCapacity : record->OwnedAmount;
  // Exactly the minimum is enough: with a MinRequiredAmount of 5, a stock of 5 passes and 4.9
  // brings up the popup.
  if (stock >= record->MinRequiredAmount) {
    TakePresentedTool();
  } else {
    SessionSeams::ShowPopup(10);
    // Also ends a SmoothMove still running on this screen, leaving that piece where it is.
    StopAllRoutines();
  }
  // Runs whether or not the tool was taken: once a hand vacuum or dust removal tool has been used
  // in this session, the rug's dust particles are hidden.
  if (CarpetHandler* rug = CarpetHandler::instance.Get()) {
    const auto& used = rug->TotalToolUsedInSession;
    if (std::find(used.begin(), used.end(), TType::HandVacuum) != used.end() ||
        std::find(used.begin(), used.end(), TType::DustRemoval) != used.end())
      SetShown(rug->DustParticles, false);
  }
}

bool GamePlayCanvas::TakePresentedTool() {
  GameManager* session = GameManager::instance.Get();
  GameHandler* player = GameHandler::instance.Get();
  ::WallTools* wall = CurrentWallTool.Get();
  // Repeats the caller's checks because this can also be called directly, without
  // SelectToolButton.
  if (!session || !player || !wall) return false;
  if (!wall->ThisTool) wall->SetTool();
  ToolClen* record = wall->ThisTool;
  if (!record) return false;
  {
    session->SpawnThisTool(wall->ToolNum);
    // A kind whose template is missing leaves no tool in hand: stay at the wall rather
    // than send the player to a rug they cannot touch.
    if (!session->CurrentTool || !session->CurrentToolProperties ||
        session->CurrentToolProperties->ToolType != record->ToolType) {
      rw::Log::Warning("session screen: tool {} ('{}') could not be taken into use", record->ToolID, record->ToolName);
      return false;
    } else {
      ToolSelectionAllowed = false;
      SetShown(CarpetCleaningCamera, true);
      SetShown(ToolSelectionCamera, false);
      SetShown(SelectToolOpt, false);
      SetShown(ToolSelectionUI, false);
      SetShown(GamePlayUI, true);
      // The glide runs as a routine of this screen, not of the piece, which is hidden two lines
      // on. It returns the piece to its resting place and closes the details panel at the end.
      StartRoutine(SmoothMove(rw::Handle<rw::SceneObject>(&wall->Object()), wall->DefaultPos, false));
      SetShown(wall->VirtualCam, false);
      wall->Object().SetActive(false);
      if (CurrentToolImage) CurrentToolImage->SetSprite(wall->ToolView);
      // The rug profile builds and applies its LayerRule here, once for each tool taken and after
      // the session already holds the new tool.
      if (player->CurrentRugs) player->CurrentRugs->ToolSettings();
      session->CheckToolAmount = false;
      SetShown(ProgressBar, true);
      // ChooseToolsButton shows the list again, along with the take and put-back buttons hidden
      // above.
      SetShown(ButtonScroll, false);
    }
  }
  return true;
}

// CurrentWallTool is left set, so the piece put back still counts as the last one presented, for
// example when OpenShop picks a family.
void GamePlayCanvas::SelectNoTool() {
  ::WallTools* wall = CurrentWallTool.Get();
  if (!wall) return;
  SetShown(wall->VirtualCam, false);
  if (GameHandler* player = GameHandler::instance.Get()) player->canSelectTool = true;
  // Choosing from the list hides the wall view while the next tool is framed; putting a
  // tool back while still choosing must land on the wall, not on the rug behind it.
  if (IsShown(ToolSelectionUI)) SetShown(ToolSelectionCamera, true);
  StartRoutine(SmoothMove(rw::Handle<rw::SceneObject>(&wall->Object()), wall->DefaultPos, false));
}

void GamePlayCanvas::PresentWallTool(int32_t ToolNum) {
  GameManager* session = GameManager::instance.Get();
  if (!session) return;
  if (::WallTools* presented = CurrentWallTool.Get()) {
    if (presented->VirtualCam) presented->VirtualCam->SetActive(false);
    SelectNoTool();
    // Must follow SelectNoTool, which may just have turned the wall view on; it is hidden again
    // while the next tool is framed.
    SetShown(ToolSelectionCamera, false);
  }
  ::WallTools* wall = nullptr;
  // The search does not stop at a match, so with duplicate numbers the last one wins. The previous
  // tool has already been put back by now, even if nothing is found.
  for (auto& o : session->AllWallTools)
    if (o)
      if (auto* w = o->GetComponent<::WallTools>(); w && w->ToolNum == ToolNum) wall = w;
  if (!wall) {
    rw::Log::Warning("session screen: no wall tool for list button {}", ToolNum);
    return;
  }
  wall->ShowToolDec();

  GameHandler* player = GameHandler::instance.Get();
  if (!player || !player->Tutorial || !wall->ThisTool) return;
  const TType kind = wall->ThisTool->ToolType;
  // 0 means that there is nothing to report to the tutorial.
  int objective = 0;
  // The same kind reports a different objective in each half: Brush gives 31 while TutorialHalfs
  // is 0 and 72 afterwards. Shampoo has no entry in the second table, so it reports nothing there.
  if (session->TutorialHalfs == 0) {
    switch (kind) {
      case TType::DustRemoval: objective = 14; break;
      case TType::Shampoo: objective = 23; break;
      case TType::Brush: objective = 31; break;
      case TType::WaterPipe: objective = 39; break;
      case TType::Wiper: objective = 47; break;
      case TType::MudStainRemoval: objective = 64; break;
      default: break;
    }
  } else {
    switch (kind) {
      case TType::Brush: objective = 72; break;
      case TType::WaterPipe: objective = 80; break;
      case TType::Wiper: objective = 88; break;
      default: break;
    }
  }
  if (objective != 0) SessionSeams::TutorialObjective(objective);
}

void GamePlayCanvas::SetplayerStats() { SetPlayerLevelInfo(PlayerCurrentLevel.Get(), ExpBar.Get()); }

// The text and the bar are handled separately, so a caller may pass null for either one.
void GamePlayCanvas::SetPlayerLevelInfo(rw::Text* level, rw::Slider* bar) {
  if (level && LevelControll::instance) level->text = std::to_string(LevelControll::instance->Level);
  ExpBarSet(bar);
}

void GamePlayCanvas::ExpBarSet(rw::Slider* bar) {
  LevelControll* levels = LevelControll::instance.Get();
  if (!bar || !levels) return;
  bar->minValue = 0;
  // The range is set before the value, so the points are placed on the current level's scale: 150
  // points of a required 200 fill three quarters of the bar.
  bar->maxValue = static_cast<float>(levels->CalculateEXPRequired(levels->Level));
  // Set without notifying, so filling the bar does not trigger its change listeners.
  bar->SetValueWithoutNotify(levels->XPPoints);
}

void GamePlayCanvas::OpenShop() {
  ::WallTools* wall = CurrentWallTool.Get();
  // With no tool presented, the first wall tool decides which family the shop opens on. If that
  // tool has no record, the shop opens on Scrub; with no wall tool at all, only the sound plays.
  if (!wall && !WallTools.empty()) wall = WallTools.front().Get();
  if (wall) {
    if (!wall->ThisTool) wall->SetTool();
    const BaseToolType family = wall->ThisTool ? wall->ThisTool->_baseToolType : BaseToolType::Scrub;
    UiSeams::OpenToolShop(true, family);
  }
  Sound(6);
}

void GamePlayCanvas::SettingPanelButton() {
  Sound(6);
  UiSeams::OpenSettings();
}

void GamePlayCanvas::ReturnToMenu() { rw::World::Current().LoadScene("MainMenu"); }
