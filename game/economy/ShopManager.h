#pragma once
// The tool shop panel: one tab per base family, a row per catalogue tool of the shown
// family (ShopToolPrefab), the coin total and a way back. Opened over a cleaning session
// (InGamePlay) or from the hub; closing in a session hands the catalogue's new state to
// the session screen, from the hub it refreshes the hub's totals.
//
// The look is the template "ToolsPanelScript" (content/economy/); ShowUI opens it under
// "MainCanvas".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/player/BaseToolType.h"
#include "game/player/ToolClen.h"

namespace rw {
class Image;
class Text;
}  // namespace rw
class ShopToolPrefab;

class ShopManager : public rw::Component {
  RW_COMPONENT(ShopManager)

  inline static rw::Handle<ShopManager> instance;
  static constexpr const char* TemplateName = "ToolsPanelScript";

  bool InGamePlay = false;
  int32_t displayWhatPanel = 0;
  std::vector<rw::Handle<rw::SceneObject>> SelectedToolSections;
  std::vector<rw::Handle<rw::Image>> ToolSectionsButtons;
  rw::Handle<rw::SceneObject> content;
  // Template name of one row (a ShopToolPrefab at its root).
  std::string ToolPrefab;
  rw::Handle<rw::Text> coins;
  BaseToolType baseToolType = BaseToolType::Scrub;
  std::vector<ToolClen*> TempTools;
  std::vector<rw::Handle<ShopToolPrefab>> objTOols;

  static ShopManager* ShowUI(bool GamePlay, BaseToolType baseToolType);

  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void DisplaySetOfTools(int l);
  void InstantiateTools(BaseToolType family);
  void UpdateToolSelectionStats();
  void GoBack();
  // The session screen and the tutorial scroll the rows; set while the tutorial runs.
  static constexpr float TutorialScroll = 440;
};
