/*
 * Drives a cleaning session from creating the rug to asking for its end. Picking a tool runs
 * SpawnThisTool, spawn and ToolShift in that order, which replaces the tool and empties its
 * coverage. Update then eases two bars: one follows the rug's SurfaceAreaUsed over the measured
 * zones, the other the share of required kinds already struck. Ending goes out through
 * SessionSeams or SessionEnd, while StartGame and Complete form a separate step-through with its
 * own indices.
 */
#include "game/session/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/paint/PaintDecal.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/SessionDebug.h"
#include "game/session/SessionSeams.h"
#include "game/session/ToolCleanCarpetRatio.h"
#include "game/session/end/SessionEnd.h"
#include "game/tools/ATool.h"
#include "game/ui/MeaningColors.h"

namespace {
// The bars run every frame; their labels change a few times a session.
void SetText(rw::Text& label, std::string text) {
  if (label.text != text) label.text = std::move(text);
}

void SetShown(const rw::Handle<rw::SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void GameManager::Awake() {
  instance.Reset(this);
  SessionDebug::Register();
}

void GameManager::RemapReferences(const rw::CloneMap& map) {
  for (auto* h : {&StartButton, &RestartButton, &CompleteButton, &PaintableFloor, &Rug, &ToolsPanel, &ToolSpawnPos})
    map.Remap(*h);
  map.Remap(Intruction);
  map.Remap(Dirt);
  map.Remap(ToolsList);
  map.Remap(FoamParticles);
  map.Remap(ToolProperties);
  map.Remap(CurrentTool);
  map.Remap(CarpetColliders);
  map.Remap(fillImage2);
  map.Remap(ProgressText);
  map.Remap(AllWallTools);
  map.Remap(fillImage);
  map.Remap(CarpetCleantext);
}

void GameManager::Start() {
  GameHandler* player = GameHandler::instance.Get();
  if (!player) {
    rw::Log::Error("session: no player state; the cleaning scene needs the shop scene's GameHandler");
    return;
  }
  player->SpawnRug(player->Tutorial);
  SetAvailableTools();
  SessionSeams::StopBackgroundMusic();
  // The kinds are copied, so StrikeRequired shortens the session's list and leaves the profile's
  // own list whole.
  if (CarpetToolLayerHandlers* rug = player->CurrentRugs.Get())
    CarpetToolsRequirement.insert(CarpetToolsRequirement.end(), rug->ALLToolRequiredToCleanCarpet.begin(),
                                  rug->ALLToolRequiredToCleanCarpet.end());
  // Taken once, before anything is struck: it stays the fixed denominator of the rug bar while the
  // list shrinks.
  totalRequiredTools = static_cast<int32_t>(CarpetToolsRequirement.size());
  if (fillImage) fillImage->fillAmount = 0;
}

void GameManager::SetAvailableTools() {
  AvailableTools.clear();
  if (!GameHandler::instance) return;
  // Addresses of the catalogue's own elements are kept, so this list has to be rebuilt if those
  // elements ever move.
  for (ToolClen& record : GameHandler::instance->CleaningTool)
    if (record.ToolUnlocked == 1) AvailableTools.push_back(&record);
}

void GameManager::SetAllWallTools() {
  for (auto& tool : AllWallTools) SetShown(tool, true);
}

void GameManager::SpawnThisTool(int32_t ToolID) {
  // Once the session is ending, a tool would stand in the after picture.
  if (SessionEnd::instance && SessionEnd::instance->Started) {
    rw::Log::Info("session: the session is ending; tool {} is not taken", ToolID);
    return;
  }
  for (size_t k = 0; k < AvailableTools.size(); ++k) {
    if (AvailableTools[k]->ToolID != ToolID) continue;
    // The test is on the kind, not the ToolID, so picking a different tool of the kind in hand
    // changes nothing.
    if (CurrentTool && CurrentToolProperties && CurrentToolProperties->ToolType == AvailableTools[k]->ToolType)
      continue;  // the same kind: keep the tool object and its progress
    if (CurrentTool) rw::Destroy(&CurrentTool->Object());
    spawn(static_cast<int>(k));
  }
}

void GameManager::spawn(int k) {
  ToolClen* record = AvailableTools.at(static_cast<size_t>(k));
  rw::SceneObject* tool = rw::Instantiate(record->ToolPrefab, ToolSpawnPos.Get());
  if (!tool) {  // the template list said why
    CurrentTool.Reset();
    return;
  }
  ATool* behaviour = tool->GetComponent<ATool>();
  if (!behaviour) {
    rw::Log::Error("session: the tool template '{}' of tool {} has no tool behaviour", record->ToolPrefab,
                   record->ToolID);
    rw::Destroy(tool);
    CurrentTool.Reset();
    return;
  }
  CurrentTool.Reset(behaviour);
  behaviour->Properties = record;
  // Must be set before ToolShift, which reads the probe's threshold from this record.
  CurrentToolProperties = record;
  ToolShift();
}

// Clears what the previous tool left behind: zones, count, bar and the probe's lists go back
// together. UpdateFillAmount divides by the size of the zone list whether or not a zone is active,
// so a zone left inactive would still weigh on the new tool's bar.
void GameManager::ToolShift() {
  for (auto& zone : CarpetColliders) SetShown(zone, true);
  if (CarpetHandler::instance) CarpetHandler::instance->SurfaceAreaUsed = 0;
  // A new tool's bar starts empty: counting down from the last tool's share would read as
  // this tool's progress.
  targetFillAmount = 0;
  if (fillImage2) fillImage2->fillAmount = 0;
  ToolCleanCarpetRatio* probe =
      CurrentTool ? CurrentTool->Object().GetComponentInChildren<ToolCleanCarpetRatio>(true) : nullptr;
  RW_ASSERT(probe, "every tool template needs a ToolCleanCarpetRatio in its model");
  if (!probe) return;
  probe->Threshold = CurrentToolProperties ? CurrentToolProperties->ToolThreshold : 0.0f;
  probe->_otherCol.clear();
  probe->a.clear();
}

void GameManager::Update() {
  const float dt = rw::Time::DeltaTime();
  // The per-tool bar follows the target computed in the previous frame.
  targetFillAmount = rw::Mathf::Clamp01(targetFillAmount);
  if (fillImage2) {
    // Each frame closes part of the gap. With fillSpeed 2 and a 0.02 s frame that part is 0.04, so
    // a bar at 0.5 heading for 1.0 moves to 0.52. Clamping the part to 1 keeps a long frame from
    // overshooting the target.
    fillImage2->fillAmount += (targetFillAmount - fillImage2->fillAmount) * rw::Mathf::Clamp01(fillSpeed * dt);
    const int p = rw::Mathf::RoundToInt(fillImage2->fillAmount * 100.0f);
    if (ProgressText) {
      SetText(*ProgressText, std::to_string(p) + " %");
      ProgressText->color = MeaningColors::Of(p >= 80 ? Meaning::Good : Meaning::ToolUnder);
    }
  }
  if (totalRequiredTools == 0) {
    if (fillImage) fillImage->fillAmount = 1;
    return;
  }
  // With 4 kinds required and 1 struck, 3 remain and the target is 1 - 3 / 4 = 0.25.
  targetFill = 1.0f - static_cast<float>(CarpetToolsRequirement.size()) / static_cast<float>(totalRequiredTools);
  if (fillImage) {
    fillImage->fillAmount += (targetFill - fillImage->fillAmount) * rw::Mathf::Clamp01(dt * smoothSpeed);
    if (CarpetCleantext) SetText(*CarpetCleantext, std::to_string(rw::Mathf::RoundToInt(fillImage->fillAmount * 100.0f)) + " %");
  }
  UpdateFillAmount();
}

void GameManager::UpdateFillAmount() {
  const int n = static_cast<int>(CarpetColliders.size());
  maxValue = static_cast<float>(n);
  if (n == 0) return;  // a rug profile always refills the list; never divide by an empty one
  const int used = CarpetHandler::instance ? CarpetHandler::instance->SurfaceAreaUsed : 0;
  // The clamp matters when the count exceeds the present list: 12 over 10 zones gives 1.0, while 6
  // over 10 gives 0.6.
  targetFillAmount = static_cast<float>(std::clamp(used, 0, n)) / static_cast<float>(n);
}

void GameManager::StrikeRequired(TType kind) {
  // A kind may be listed twice and one call takes out one entry: Brush, Water, Brush becomes
  // Water, Brush. An absent kind leaves the list as it is.
  auto it = std::find(CarpetToolsRequirement.begin(), CarpetToolsRequirement.end(), kind);
  if (it != CarpetToolsRequirement.end()) CarpetToolsRequirement.erase(it);
}

void GameManager::EndButton() {
  // The tutorial ends through TutorialEndButton instead, which skips both this popup and the order
  // check in EndGameFunc.
  if (GameHandler::instance && GameHandler::instance->Tutorial) return;
  SessionSeams::ShowPopup(8);
}

void GameManager::EndGameFunc() {
  // A wrong finishing order holds the player back once: the first call shows the popup and sets
  // EndWarning, and the next one ends the session whatever was used.
  if (WasTargetToolUsedCorrectly() || EndWarning != 0) {
    SessionSeams::EndGameSequence();
    return;
  }
  SessionSeams::ShowPopup(7);
  EndWarning = 1;
}

// Accepts a squeegee as the last recorded kind, or one scent directly after a squeegee. Brush,
// Wiper, Deodorant passes; Wiper, Deodorant, VictoryMusk fails because the entry before the last
// is a scent. ScotchGuard does not count as a scent, so Wiper, ScotchGuard fails too.
bool GameManager::WasTargetToolUsedCorrectly() const {
  if (!CarpetHandler::instance) return false;
  const std::vector<TType>& used = CarpetHandler::instance->TotalToolUsedInSession;
  if (used.empty()) return false;
  if (IsSqueegee(used.back())) return true;
  return used.size() >= 2 && IsScent(used.back()) && IsSqueegee(used[used.size() - 2]);
}

void GameManager::TutorialEndButton() { SessionSeams::EndGameSequence(); }

void GameManager::RewardVideo() {
  if (SessionEnd::instance)
    SessionEnd::instance->RewardVideo();
  else
    rw::Log::Warning("session: RewardVideo before the session has an end panel; ignored");
}

void GameManager::EndGame() {
  if (SessionEnd::instance)
    SessionEnd::instance->EndGame();
  else
    rw::Log::Warning("session: EndGame before the session has an end panel; ignored");
}

// Both parameters are taken by value because the coroutine keeps its own copies across the wait; a
// reference to the caller's temporary function would dangle by then.
rw::Routine GameManager::WaitNPerform(float time, std::function<void()> task) {
  co_await rw::WaitSeconds(time);
  if (task) task();
}

void GameManager::TurnOnCollider() {
  for (auto& foam : FoamParticles)
    if (foam)
      if (auto* c = foam->GetComponent<rw::Collider>()) c->SetEnabled(true);
  FoamParticles.clear();
}

// ---- instruction mode -------------------------------------------------------------

void GameManager::StartGame() {
  SetShown(StartButton, false);
  if (Intruction) Intruction->text = "Lets Clean The Carpet !";
  StartRoutine(WaitNPerform(1.0f, [this] {
    SetShown(PaintableFloor, true);
    SetShown(Rug, true);
    for (auto& d : Dirt) SetShown(d, true);
    SetShown(ToolsPanel, true);
    SetShown(CompleteButton, true);
    if (ToolIndex >= 0 && ToolIndex < static_cast<int32_t>(ToolsList.size())) {
      auto& tool = ToolsList[static_cast<size_t>(ToolIndex)];
      SetShown(tool, true);
      if (Intruction && tool) Intruction->text = "Use " + tool->Name();
    }
  }));
}

void GameManager::Complete() {
  if (ToolIndex >= 0 && ToolIndex < static_cast<int32_t>(ToolsList.size()))
    SetShown(ToolsList[static_cast<size_t>(ToolIndex)], false);
  ToolIndex += 1;
  if (Intruction) Intruction->text = "Great !";
  // ToolIndex has already moved on, so this runs after the tools at indices 3 and 5. The present
  // dirt object is hidden and the decals get the next stage's mask: with DirtIndex 0, Dirt[0] is
  // hidden and DirtLayer[1] applied.
  if (ToolIndex == 4 || ToolIndex == 6) {
    if (DirtIndex >= 0 && DirtIndex < static_cast<int32_t>(Dirt.size())) SetShown(Dirt[static_cast<size_t>(DirtIndex)], false);
    DirtIndex += 1;
    if (DirtIndex >= 0 && DirtIndex < static_cast<int32_t>(DirtLayer.size()))
      for (auto& decal : ToolProperties)
        if (decal) decal->layers = DirtLayer[static_cast<size_t>(DirtIndex)];
  }
  if (ToolIndex != static_cast<int32_t>(ToolsList.size())) {
    StartRoutine(WaitNPerform(1.0f, [this] {
      // Checked again because ToolIndex may have changed during the one-second wait.
      if (ToolIndex < 0 || ToolIndex >= static_cast<int32_t>(ToolsList.size())) return;
      auto& tool = ToolsList[static_cast<size_t>(ToolIndex)];
      SetShown(tool, true);
      if (Intruction && tool) Intruction->text = "Now Use " + tool->Name();
    }));
  } else {
    ToolIndex = 0;
    SetShown(CompleteButton, false);
    SetShown(RestartButton, true);
  }
}
