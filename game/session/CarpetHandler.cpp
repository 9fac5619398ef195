/*
 * Runs the rug through a session: it shows the dirt layers, plays the landing, and counts the
 * zones that the current tool has covered. Start hands the zone list to the GameManager, and
 * CleaningAreaCheck measures coverage against that copy. Passing the coverage mark records the
 * tool and may raise TotalToolUsed, the stage number that then selects the effect layer and how
 * many fade and flow layers are driven. Full coverage shows the completion bar and reports
 * tutorial objectives.
 */
#include "game/session/CarpetHandler.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/BendDeformer.h"
#include "engine/paint/PaintFade.h"
#include "engine/paint/PaintableTexture.h"
#include "game/player/GameHandler.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/tools/ATool.h"

namespace {
void SetShown(rw::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetShown(const rw::Component* c, bool shown) {
  if (c) c->Object().SetActive(shown);
}
template <typename T>
T* At(std::vector<rw::Handle<T>>& list, int index) {
  // Gives null for an index past the end as well as for a dead handle, so the layer lists may
  // differ in length and callers need only one check.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
}
bool IsTutorial() { return GameHandler::instance && GameHandler::instance->Tutorial; }
}  // namespace

void CarpetHandler::Awake() { instance.Reset(this); }

void CarpetHandler::RemapReferences(const rw::CloneMap& map) {
  map.Remap(PaintableDirt);
  map.Remap(DefaultLayer);
  map.Remap(DirtFlow);
  map.Remap(DirtFade);
  map.Remap(FloorPaintableDirt);
  map.Remap(DirtFloorFade);
  map.Remap(DirtFloorFlow);
  map.Remap(CarpetColliders);
  map.Remap(StainsColliders);
  map.Remap(Model);
  map.Remap(SplashDustParticle);
  map.Remap(DustParticles);
}

void CarpetHandler::Start() {
  // SetDirt also shows the floor dirt, so it has to run before the floor layer is hidden below;
  // DelayCarpetAnim shows it again on landing.
  SetDirt();
  if (GameManager* session = GameManager::instance.Get()) session->CarpetColliders = CarpetColliders;
  SetShown(FloorPaintableDirt.Get(), false);
  SetShown(DustParticles.Get(), false);
  StartRoutine(DelayCarpetAnim());
}

void CarpetHandler::SetDirt() {
  SetShown(DefaultLayer.Get(), true);
  for (int s = 0; s < DirtAmount; ++s) {
    rw::PaintableTexture* layer = At(PaintableDirt, s);
    if (!layer) continue;
    // A layer without a picture of its own keeps the texture it has and is still shown.
    if (s < static_cast<int>(DirtPic.size()) && DirtPic[static_cast<size_t>(s)])
      layer->SetTexture(DirtPic[static_cast<size_t>(s)]);
    SetShown(layer, true);
  }
  SetShown(Model.Get(), true);
  if (FloorPaintableDirt) {
    if (DirtFloorPic) FloorPaintableDirt->SetTexture(DirtFloorPic);
    SetShown(FloorPaintableDirt.Get(), true);
  }
}

// The animators start after 2.5 s and the landing effects follow 1.8 s later, at 4.3 s. SceneLife
// lays out its debris at 4.4 s, so a change to these waits has to be matched there.
rw::Routine CarpetHandler::DelayCarpetAnim() {
  co_await rw::WaitSeconds(2.5f);
  auto enableAnimator = [](rw::SceneObject* o) {
    if (o)
      if (auto* a = o->GetComponent<rw::Animator>()) a->SetEnabled(true);
  };
  enableAnimator(Model.Get());
  if (DefaultLayer) enableAnimator(&DefaultLayer->Object());
  for (auto& layer : PaintableDirt)
    if (layer) enableAnimator(&layer->Object());
  co_await rw::WaitSeconds(1.8f);
  if (IsTutorial()) SessionSeams::OpenTutorialPanel();
  SetShown(SplashDustParticle.Get(), true);
  SetShown(FloorPaintableDirt.Get(), true);
  SetShown(DustParticles.Get(), true);
  // Landed: the rug lies flat from now on.
  for (auto& layer : PaintableDirt)
    if (layer)
      if (auto* bend = layer->Object().GetComponent<rw::BendDeformer>()) rw::Destroy(bend);
}

void CarpetHandler::CleaningAreaCheck(rw::SceneObject& other) {
  GameManager* session = GameManager::instance.Get();
  // Returning before the count leaves the zone active, so it can still be covered once a tool with
  // a record is in hand.
  if (!session || !session->CurrentTool || !session->CurrentTool->Properties) return;
  ToolClen* record = session->CurrentTool->Properties;
  const TType k = record->ToolType;
  SurfaceAreaUsed += 1;
  other.SetActive(false);  // covered: no more contact from this zone
  const int n = static_cast<int>(session->CarpetColliders.size());
  const int m = CoverageMark(n);
  // The count rises by one per zone, so testing for equality records a tool once on the way up,
  // not again for each zone beyond the mark.
  const bool atMark = SurfaceAreaUsed == m;
  if (atMark) {
    TotalToolUsedInSession.push_back(k);
    ToolUsedInSession.push_back(record);
    // A kind raises the stage once until a wiper clears ToolUsed; after that the same kind counts
    // again. The wiper itself never raises it, though it is still listed in the session's totals
    // above.
    if (k != TType::Wiper && std::find(ToolUsed.begin(), ToolUsed.end(), k) == ToolUsed.end()) {
      TotalToolUsed += 1;
      ToolUsed.push_back(k);
    }
    session->StrikeRequired(k);
  }
  // Separate from the mark, because a tool may be recorded before it has covered all zones.
  if (SurfaceAreaUsed == n) {
    SessionSeams::SetCompleteToolSideBar(true);
    Invoke("TurnOffToolComplete", 2.0f, [this] { TurnOffToolComplete(); });
    CheckForTutorialTools();
  }
  // A wiper rinses the stage away: every zone it covers starts the count of kinds afresh.
  if (k == TType::Wiper) ToolUsed.clear();
}

void CarpetHandler::CheckForTutorialTools() {
  if (!IsTutorial()) return;
  GameManager* session = GameManager::instance.Get();
  if (!session || !session->CurrentTool || !session->CurrentTool->Properties) return;
  const TType k = session->CurrentTool->Properties->ToolType;
  auto objective = [](int n) { SessionSeams::TutorialObjective(n); };
  // The same tool reports a different objective in each half: Brush gives 33 at first and 74 once
  // MudStainRemoval has set TutorialHalfs to 1.
  if (session->TutorialHalfs != 0) {
    if (k == TType::Brush) objective(74);
    if (k == TType::WaterPipe) objective(82);
    if (k == TType::Wiper) objective(90);
    return;
  }
  switch (k) {
    case TType::DustRemoval: objective(17); break;
    case TType::Shampoo: objective(25); break;
    case TType::Brush: objective(33); break;
    case TType::WaterPipe: objective(41); break;
    case TType::Wiper: objective(49); break;
    case TType::MudStainRemoval:
      objective(66);
      session->TutorialHalfs = 1;
      break;
    default: break;
  }
}

void CarpetHandler::TurnOffToolComplete() {
  SessionSeams::SetCompleteToolSideBar(false);
}

rw::LayerMask CarpetHandler::GetEffectLayers() const {
  // Stages 0 and 1 both use the first entry, and stage 3 uses index 2. Past the end the last entry
  // is kept, and an empty list gives 0, a mask with no layers.
  const int stage = TotalToolUsed > 0 ? TotalToolUsed - 1 : 0;
  if (stage >= static_cast<int>(DirtLayer.size())) return DirtLayer.empty() ? 0 : DirtLayer.back();
  return DirtLayer[static_cast<size_t>(stage)];
}

void CarpetHandler::DirtFadeEffect(bool state, float Power) {
  // The range includes TotalToolUsed itself, so layer 0 is driven even before any tool has
  // counted; indices without a layer are skipped.
  for (int s = 0; s <= TotalToolUsed; ++s) {
    rw::PaintFade* fade = At(DirtFade, s);
    if (!fade) continue;
    // The colour comes from the layer's own BlendColor, while alpha drops by 0.1 per stage: 0.7 at
    // stage 3.
    fade->Blend.Color = glm::vec4(fade->BlendColor.r, fade->BlendColor.g, fade->BlendColor.b,
                                  1.0f - 0.1f * static_cast<float>(TotalToolUsed));
    fade->SetEnabled(state);
    fade->speed = Power;
  }
}

// Covers the same stages as DirtFadeEffect but leaves the blend colour alone.
void CarpetHandler::DirtFlowEffect(bool state, float Power) {
  for (int s = 0; s <= TotalToolUsed; ++s)
    if (rw::PaintFade* flow = At(DirtFlow, s)) {
      flow->SetEnabled(state);
      flow->speed = Power;
    }
}
