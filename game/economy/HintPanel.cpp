/*
 * Builds the rug's hint rows, uncovers those already earned and saves their state for the session.
 * Start picks the rug, and SpawnAllHints makes the rows, then restores them through GetUsedHints
 * and CheckTools. Both reveal buttons end in RevealHintWork, told apart by adHint. Row, text,
 * picture and required tool are matched by index, so the order of AllHints must stay that of the
 * rug's lists.
 */
#include "game/economy/HintPanel.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/HintPrefab.h"
#include "game/economy/Ledger.h"
#include "game/player/GameHandler.h"
#include "game/session/CarpetHandler.h"
#include "game/session/CarpetToolLayerHandlers.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/session/screen/GamePlayCanvas.h"
#include "game/ui/PanelPattern.h"

HintPanel* HintPanel::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName); }

void HintPanel::RemapReferences(const rw::CloneMap& map) {
  map.Remap(CurrentCarpet);
  map.Remap(Content);
  map.Remap(AllHints);
  map.Remap(CoinsText);
  map.Remap(RewardHintButton);
}

rw::Button* HintPanel::RevealButton() const {
  rw::SceneObject* parent = CoinsText ? CoinsText->Object().Parent() : nullptr;
  return parent ? parent->GetComponent<rw::Button>() : nullptr;
}

void HintPanel::Start() {
  instance.Reset(this);
  GameHandler* player = GameHandler::instance.Get();
  CarpetHandler* rug = nullptr;
  // The current rug's own CarpetHandler comes first; the registered instance is only the fallback.
  if (player && player->CurrentRugs) rug = player->CurrentRugs->Object().GetComponent<CarpetHandler>();
  if (!rug) rug = CarpetHandler::instance.Get();
  CurrentCarpet.Reset(rug);
  SpawnAllHints();
  if (CoinsText) CoinsText->text = "0";
  GameManager* session = GameManager::instance.Get();
  // SpawnAllHints has to run before this: it fills AllHints and, through CheckTools, recounts
  // TotalHintsUsed, the two sides of the comparison.
  if (session && session->TotalHintsUsed == static_cast<int32_t>(AllHints.size()))
    if (rw::Button* b = RevealButton()) b->interactable = false;
}

void HintPanel::SpawnAllHints() {
  CarpetHandler* rug = CurrentCarpet.Get();
  if (!rug) {
    rw::Log::Info("hints: there is no rug in this scene; the hint panel says so");
    if (rw::SceneObject* note = Object().FindDescendant("NoHints")) note->SetActive(true);
    return;
  }
  const auto& texts = rug->ThisCarpetHints;
  const auto& pictures = rug->ThisCarpetHintsImages;
  for (size_t i = 0; i < texts.size() && !_HintPrefab.empty() && Content; ++i) {
    rw::SceneObject* made = rw::Instantiate(_HintPrefab, Content.Get());
    HintPrefab* row = made ? made->GetComponent<HintPrefab>() : nullptr;
    // A template without a HintPrefab would fail for every row, so the stray object is destroyed
    // and the loop ends.
    if (!row) {
      rw::Log::Error("hints: the row template '{}' has no HintPrefab", _HintPrefab);
      if (made) rw::Destroy(made);
      break;
    }
    // Object names count from 0 and the number shown from 1: the first row is "Hint0" and reads
    // "1".
    made->SetName("Hint" + std::to_string(i));
    if (row->HintNo) row->HintNo->text = std::to_string(i + 1);
    if (row->HintDescription) row->HintDescription->text = texts[i];
    // With fewer pictures than texts, the later rows keep the template's picture.
    if (row->ToolImage && i < pictures.size()) row->ToolImage->SetSprite(pictures[i]);
    AllHints.emplace_back(row);
  }
  GetUsedHints();
  CheckTools();
}

void HintPanel::GetUsedHints() {
  GameManager* session = GameManager::instance.Get();
  if (!session) return;
  // Both lengths are checked because HintsUsedNo may be empty or shorter than the rows, as before
  // the first save.
  for (size_t i = 0; i < session->HintsUsedNo.size() && i < AllHints.size(); ++i)
    if (session->HintsUsedNo[i] == 1 && AllHints[i]) AllHints[i]->Uncover();
}

void HintPanel::CheckTools() {
  GameManager* session = GameManager::instance.Get();
  CarpetHandler* rug = CurrentCarpet.Get();
  if (!session || !rug) return;
  // Restarted from zero because this runs on opening and after each reveal; the counts would
  // otherwise add up.
  session->TotalHintsUsed = 0;
  std::map<TType, int> uses;
  for (TType kind : rug->TotalToolUsedInSession) ++uses[kind];
  const CarpetToolLayerHandlers* profile = rug->Object().GetComponent<CarpetToolLayerHandlers>();
  if (!profile) return;
  const auto& required = profile->ALLToolRequiredToCleanCarpet;
  for (size_t i = 0; i < required.size(); ++i) {
    // Each match spends one use. If kinds A, B, A are required and A was used once, row 0 is
    // uncovered and the second A finds none left; with two uses rows 0 and 2 are uncovered and the
    // total is 2.
    int& left = uses[required[i]];
    if (left <= 0) continue;
    if (i < AllHints.size() && AllHints[i]) AllHints[i]->Uncover();
    session->TotalHintsUsed += 1;
    left -= 1;
  }
}

void HintPanel::RevealHint() {
  adHint = false;
  RevealHintWork();
}

void HintPanel::RewardHint() {
  adHint = true;
  // The callback may come after the panel has closed, so it holds a handle and does nothing once
  // that is empty.
  rw::Handle<HintPanel> self(this);
  // The reveal runs only when the video has earned it; an empty ad service shows none.
  SessionSeams::ShowRewardedVideo([self] {
    if (self) self->RevealHintWork();
  });
}

void HintPanel::RevealHintWork() {
  for (auto& row : AllHints) {
    if (!row || row->hintUsed) continue;
    row->Uncover();
    Ledger::InterfaceSound(6);
    if (!adHint)
      if (GamePlayCanvas* screen = GamePlayCanvas::instance.Get()) screen->UpdateGameplayCanvasStats();
    // One reveal uncovers one row, the first still covered.
    break;
  }
  CheckTools();
  if (CoinsText) CoinsText->text = "0";
  GameManager* session = GameManager::instance.Get();
  if (session && session->TotalHintsUsed == static_cast<int32_t>(AllHints.size()) && RewardHintButton)
    RewardHintButton->interactable = false;
}

void HintPanel::SetUsedHints() {
  GameManager* session = GameManager::instance.Get();
  if (!session) return;
  session->HintsUsedNo.clear();
  // A missing row is saved as 0 to keep the positions: first and third of three uncovered gives 1,
  // 0, 1.
  for (auto& row : AllHints) session->HintsUsedNo.push_back(row && row->hintUsed ? 1 : 0);
}

int HintPanel::UncoveredCount() const {
  int n = 0;
  for (auto& row : AllHints) n += row && row->hintUsed ? 1 : 0;
  return n;
}

void HintPanel::GoBack() {
  // Reads the rows, so it must come before the panel closes.
  SetUsedHints();
  Ledger::InterfaceSound(0);
  rw::Time::SetTimeScale(1);
  PanelPattern::Close(*this);
}
