#pragma once
// The "Defects" and "Tools needed" tabs of a rug's panel, shared by the shop's intake panel
// and the city's job panel: the two tabs, a list under each, the warning line about tools
// not unlocked yet, and the two row templates the lists are filled from (kept switched off
// under a "RowTemplates" child of the panel's root, so they go with the panel).

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

struct RequirementPages {
  rw::Button* DefectsTab = nullptr;
  rw::Button* ToolsTab = nullptr;
  rw::SceneObject* DefectsPage = nullptr;
  rw::SceneObject* ToolsPage = nullptr;
  rw::Text* Warning = nullptr;
  rw::SceneObject* DefectRow = nullptr;
  rw::SceneObject* ToolRow = nullptr;

  // Hands the pieces to a panel whose fields carry the shared names.
  template <typename Panel>
  void HandTo(Panel& p) const;
};

// Builds the tabs and lists under `parent` (lists of `listSize` at `listAt`, the warning
// `warningWidth` wide at `warningY` from the bottom) and the row templates under `root`.
RequirementPages BuildRequirementPages(rw::SceneObject* parent, rw::SceneObject* root, glm::vec2 listAt,
                                       glm::vec2 listSize, float warningY, float warningWidth);

template <typename Panel>
void RequirementPages::HandTo(Panel& p) const {
  p.SelectedSprtie = "Button";
  p.NotSelectedSprtie = "PanelFlat";
  p.DefectsButtonImage.Reset(DefectsTab->Object().GetComponent<rw::Image>());
  p.ToolsRequiredButtonImage.Reset(ToolsTab->Object().GetComponent<rw::Image>());
  p.DefectsPanel.Reset(DefectsPage);
  p.ToolsRequiredPanel.Reset(ToolsPage);
  p.WarningText.Reset(&Warning->Object());
  p.DefetcPrefab.Reset(DefectRow);
  p.DefetcPrefabContent.Reset(DefectsPage);
  p.ToolsRequiredPrefab.Reset(ToolRow);
  p.ToolsRequiredPrefabContent.Reset(ToolsPage);
  // The tabs are parts of the panel and go with it, so the panel outlives every click.
  DefectsTab->onClick.AddListener([q = &p] { q->DefectsButton(); });
  ToolsTab->onClick.AddListener([q = &p] { q->ToolsRequiredButton(); });
}

}  // namespace content
