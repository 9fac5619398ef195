/*
 * Turns a rug profile's rule table into changes on the running session: which layers the current
 * tool's decal may clean and which zones its coverage is counted over. ApplyRule takes the tool
 * and its record from GameManager, and Recorded looks in the live rug's list of used kinds, so
 * what a rinsing tool may clean depends on the tools recorded before it.
 */
#include "game/session/CarpetToolLayerHandlers.h"

#include <algorithm>

#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"
#include "game/tools/ATool.h"

bool CarpetToolLayerHandlers::Recorded(TType k) {
  if (!CarpetHandler::instance) return false;
  const auto& used = CarpetHandler::instance->TotalToolUsedInSession;
  return std::find(used.begin(), used.end(), k) != used.end();
}

void CarpetToolLayerHandlers::RememberAllZones() {
  if (CarpetHandler* surface = Object().GetComponent<CarpetHandler>())
    AllCarpetColliders.insert(AllCarpetColliders.end(), surface->CarpetColliders.begin(),
                              surface->CarpetColliders.end());
}

void CarpetToolLayerHandlers::ApplyRule(const LayerRule& rule) {
  GameManager* session = GameManager::instance.Get();
  if (!session || !session->CurrentTool || !session->CurrentToolProperties) return;
  ATool& tool = *session->CurrentTool;
  const TType k = session->CurrentToolProperties->ToolType;
  const BaseToolType f = session->CurrentToolProperties->_baseToolType;

  if (!IsFinishing(k)) tool.Addlayer("DefaultLayer");
  if (IsFinishing(k) && rule.OdourLayer) tool.Addlayer("DeodrentLayer");

  // The whole rug goes back first, so a narrowed list left by an earlier stain tool does not carry
  // over to a tool without a list here.
  if (rule.RestoresAllZones) session->CarpetColliders = AllCarpetColliders;
  for (const StainTool& stain : rule.StainTools)
    if (stain.Kind == k) {
      session->CarpetColliders = *stain.List;
      break;
    }

  const bool rinses = f == BaseToolType::Wiper || f == BaseToolType::Water || (rule.BrushRinses && f == BaseToolType::Brush);
  if (rinses) {
    for (const Treatment& t : rule.Treatments)
      if (Recorded(t.Kind)) tool.Addlayer(t.Layer);
    tool.Addlayer("DustRemoval");
  }
}
