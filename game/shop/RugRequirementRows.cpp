/*
 * Turns a rug's description and required tool kinds into rows copied from templates, and reads
 * such rows back as JSON. CustomerRugInfoPanel passes the result of UnlockedTools to Tools, which
 * takes the pictures from the player's whole catalogue and uses the passed list only to decide
 * which kinds are red. The functions keep no state of their own: what they produce is in the rows,
 * the return values and the reference parameters.
 */
#include "game/shop/RugRequirementRows.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/GameHandler.h"
#include "game/player/ToolNames.h"
#include "game/shop/CarpetDefectsDetailsPrefabScript.h"
#include "game/shop/CustomerRugInfoPanel.h"
#include "game/shop/ToolsRequiredPrefabScript.h"

namespace RugRequirementRows {

// Adds to what content already holds, unlike Tools, so a second call lists the defects twice.
void Defects(rw::SceneObject* prefab, rw::SceneObject* content, const std::string& description) {
  if (!prefab || !content) return;
  for (const std::string& piece : CustomerRugInfoPanel::SplitDefects(description)) {
    rw::SceneObject* row = rw::Instantiate(*prefab, content);
    row->SetActive(true);
    if (auto* r = row->GetComponent<CarpetDefectsDetailsPrefabScript>(); r && r->DefectsText)
      r->DefectsText->text = piece;
  }
}

std::vector<ToolClen> UnlockedTools() {
  std::vector<ToolClen> out;
  if (GameHandler* player = GameHandler::instance.Get())
    for (const ToolClen& t : player->CleaningTool)
      if (t.ToolUnlocked == 1) out.push_back(t);
  return out;
}

void Tools(rw::SceneObject* prefab, rw::SceneObject* content, rw::SceneObject* warning,
           const std::vector<TType>& allTools, const std::vector<ToolClen>& available, ToolClen& matchingTool,
           bool& isAvailable) {
  // Keeps the first of each kind in its order: A, B, A becomes A, B.
  std::vector<TType> kinds;
  for (TType k : allTools)
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
  if (!content || !prefab) return;
  // Walks a copy of the child list, as destroying children may alter the original. The template
  // must not be among these children, since it is copied further down.
  for (rw::Transform* child : std::vector<rw::Transform*>(content->GetTransform().Children()))
    rw::Destroy(&child->Object());
  GameHandler* player = GameHandler::instance.Get();
  for (TType kind : kinds) {
    rw::SceneObject* row = rw::Instantiate(*prefab, content);
    row->SetActive(true);
    auto* r = row->GetComponent<ToolsRequiredPrefabScript>();
    if (r && r->ToolName) r->ToolName->text = CustomerRugInfoPanel::FormatEnum(TTypeName(kind));
    const ToolClen* match = nullptr;
    if (player)
      for (const ToolClen& t : player->CleaningTool)
        if (t.ToolType == kind) {
          match = &t;
          break;
        }
    // The row made above stays, with its name but no picture set here, and the two output
    // parameters keep their earlier values.
    if (!match) {
      rw::Log::Warning("No matching tool found for {}", TTypeName(kind));
      continue;
    }
    matchingTool = *match;
    if (r && r->ToolPic) r->ToolPic->SetSprite(match->ToolPic);
    // Judged by kind, not by the tool in match: if the first tool of a kind is locked and a later
    // one is unlocked, the row shows the first one's picture and is not red.
    isAvailable =
        std::any_of(available.begin(), available.end(), [kind](const ToolClen& t) { return t.ToolType == kind; });
    if (!isAvailable) {
      if (warning) warning->SetActive(true);
      if (r && r->ToolName) r->ToolName->color = glm::vec4(1, 0, 0, 1);
    }
  }
}

nlohmann::json Shown(const rw::SceneObject* defects, const rw::SceneObject* tools) {
  nlohmann::json shown = nlohmann::json::array(), names = nlohmann::json::array(), red = nlohmann::json::array();
  if (defects)
    for (auto* r : defects->GetComponentsInChildren<CarpetDefectsDetailsPrefabScript>())
      if (r->Object().ActiveSelf() && r->DefectsText) shown.push_back(r->DefectsText->text);
  if (tools)
    for (auto* r : tools->GetComponentsInChildren<ToolsRequiredPrefabScript>(true))
      if (r->ToolName && !r->Object().IsDestroyed()) {
        names.push_back(r->ToolName->text);
        // Red is recognised by exact comparison with the colour Tools writes, so the two must
        // change together.
        if (r->ToolName->color == glm::vec4(1, 0, 0, 1)) red.push_back(r->ToolName->text);
      }
  return {{"defects", shown}, {"tools", names}, {"redTools", red}};
}

}  // namespace RugRequirementRows
