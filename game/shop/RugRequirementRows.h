#pragma once
// The rows the rug panels (the shop's intake and the city's house job) list: one per defect
// of the rug's description, and one per distinct required tool kind with the picture of the
// first catalogue tool of that kind, written in red (and the warning line shown) when no
// unlocked tool has that kind. A kind without any catalogue tool is logged and skipped.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/player/TType.h"
#include "game/player/ToolClen.h"

namespace RugRequirementRows {
// Copies of `prefab` under `content`, one per piece of `description` cut at its commas.
void Defects(rw::SceneObject* prefab, rw::SceneObject* content, const std::string& description);
// Replaces the rows under `content` with one copy of `prefab` per kind of `allTools`.
// `matchingTool` and `isAvailable` end as the last listed kind left them.
void Tools(rw::SceneObject* prefab, rw::SceneObject* content, rw::SceneObject* warning,
           const std::vector<TType>& allTools, const std::vector<ToolClen>& available, ToolClen& matchingTool,
           bool& isAvailable);
// Every unlocked catalogue tool, in catalogue order.
std::vector<ToolClen> UnlockedTools();
// What the rows under the two lists show, for the state dump: `defects`, `tools` and
// `redTools` (the names written in red).
nlohmann::json Shown(const rw::SceneObject* defects, const rw::SceneObject* tools);
}  // namespace RugRequirementRows
