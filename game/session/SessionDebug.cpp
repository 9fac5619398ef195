/*
 * Builds the "session" section of the debug dump as JSON, reading the live GameManager and, when
 * there is one, the live CarpetHandler. Register hands over the function itself rather than a
 * result, so the values are those at the time it is called. Without a GameManager it returns no
 * section at all.
 */
#include "game/session/SessionDebug.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/debug/DebugDump.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/ToolNames.h"
#include "game/session/CarpetHandler.h"
#include "game/session/GameManager.h"
#include "game/tools/ATool.h"

namespace {
using nlohmann::json;

// Writes kinds by name and keeps order and repeats, since the order of used kinds decides whether
// the session may end without a warning.
json Kinds(const std::vector<TType>& list) {
  json out = json::array();
  for (TType k : list) out.push_back(TTypeName(k));
  return out;
}

std::optional<json> SessionSection() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return std::nullopt;
  json s;
  s["CarpetToolsRequirement"] = Kinds(gm->CarpetToolsRequirement);
  s["totalRequiredTools"] = gm->totalRequiredTools;
  s["targetFill"] = gm->targetFill;
  s["targetFillAmount"] = gm->targetFillAmount;
  s["maxValue"] = gm->maxValue;
  s["fillSpeed"] = gm->fillSpeed;
  s["smoothSpeed"] = gm->smoothSpeed;
  s["EndWarning"] = gm->EndWarning;
  s["TutorialHalfs"] = gm->TutorialHalfs;
  s["rewardMultiplyer"] = gm->rewardMultiplyer;
  s["TotalHintsUsed"] = gm->TotalHintsUsed;
  s["ToolIndex"] = gm->ToolIndex;
  s["DirtIndex"] = gm->DirtIndex;
  s["CheckToolAmount"] = gm->CheckToolAmount;
  s["CarpetColliders"] = gm->CarpetColliders.size();
  json available = json::array();
  for (const ToolClen* t : gm->AvailableTools) available.push_back(t->ToolID);
  s["AvailableTools"] = available;
  // Both are needed: the ID, name and kind come from the catalogue record, the object name and
  // layer mask from the tool in the scene.
  if (gm->CurrentTool && gm->CurrentToolProperties) {
    const ToolClen& t = *gm->CurrentToolProperties;
    s["CurrentTool"] = {{"ToolID", t.ToolID},
                        {"ToolName", t.ToolName},
                        {"ToolType", TTypeName(t.ToolType)},
                        {"object", gm->CurrentTool->Object().Name()},
                        {"layers", gm->CurrentTool->DecalMask()}};
  } else {
    s["CurrentTool"] = nullptr;
  }
  if (gm->fillImage) s["fillImage"] = gm->fillImage->fillAmount;
  if (gm->fillImage2) s["fillImage2"] = gm->fillImage2->fillAmount;
  if (gm->CarpetCleantext) s["CarpetCleantext"] = gm->CarpetCleantext->text;
  if (gm->ProgressText) s["ProgressText"] = gm->ProgressText->text;

  if (CarpetHandler* rug = CarpetHandler::instance.Get()) {
    s["CarpetName"] = rug->CarpetName;
    s["SurfaceAreaUsed"] = rug->SurfaceAreaUsed;
    s["TotalToolUsed"] = rug->TotalToolUsed;
    s["DirtAmount"] = rug->DirtAmount;
    s["ToolUsed"] = Kinds(rug->ToolUsed);
    s["TotalToolUsedInSession"] = Kinds(rug->TotalToolUsedInSession);
    json records = json::array();
    // A null record is written as -1, so the array keeps the same length and positions as the
    // list.
    for (const ToolClen* t : rug->ToolUsedInSession) records.push_back(t ? t->ToolID : -1);
    s["ToolUsedInSession"] = records;
    // How much dirt each layer still holds, by its scene layer's name.
    json layers = json::object();
    for (const auto& layer : rug->PaintableDirt)
      if (layer) {
        std::string name = rw::Layers::Name(layer->Object().Layer());
        // Several dirt layers can share a scene layer, and a plain key would let the later one
        // overwrite the earlier. Three on "StainsLayers" become "StainsLayers", "StainsLayers.2"
        // and "StainsLayers.3".
        for (int k = 2; layers.contains(name); ++k) name = rw::Layers::Name(layer->Object().Layer()) + "." + std::to_string(k);
        layers[name] = layer->Layer().Ratio(3);
      }
    s["DirtLeft"] = layers;
  }
  return s;
}
}  // namespace

void SessionDebug::Register() { rw::DebugDump::AddSection("session", SessionSection); }
