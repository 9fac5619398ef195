#pragma once
// The house job panel: opened from the city screen's "Let's go" button over the house being
// looked at. It lists the rug's defects and the tools it needs (in red, with the warning
// line, those the player has not unlocked) on two tabs, shows the dirty rug's picture, and
// starts the job: the cleaning scene loads with the house's rug (chosen when the house was
// selected) as a city job. Missing tools never block the start. During the tutorial it
// shows the tutorial rug.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/player/TType.h"
#include "game/player/ToolClen.h"

namespace rw {
class Image;
class Text;
}  // namespace rw
class CarpetHandler;
class CarpetToolLayerHandlers;

class CityCarpetInfoPanelScript : public rw::Component {
  RW_COMPONENT(CityCarpetInfoPanelScript)

  inline static rw::Handle<CityCarpetInfoPanelScript> instance;
  static constexpr const char* TemplateName = "CityCarpetInfoPanel";

  rw::Handle<rw::Image> DirtyRugImage;
  rw::Handle<rw::SceneObject> DefetcPrefab, DefetcPrefabContent;
  rw::Handle<rw::SceneObject> ToolsRequiredPrefab, ToolsRequiredPrefabContent;
  rw::Handle<rw::SceneObject> DefectsPanel, ToolsRequiredPanel;
  rw::Handle<rw::SceneObject> WarningText;
  std::string SelectedSprtie, NotSelectedSprtie;
  rw::Handle<rw::Image> DefectsButtonImage, ToolsRequiredButtonImage;
  ToolClen matchingTool;
  bool isAvailable = false;
  std::vector<ToolClen> AvailableTools;
  // The rug's name over the picture (the panel's own label).
  rw::Handle<rw::Text> CarpetName;

  // The open panel, or a new one under "MainCanvas" (no sound).
  static CityCarpetInfoPanelScript* ShowUI();

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void DefectsButton();
  void ToolsRequiredButton();
  void DefectsFunc();
  void CheckAvailableTools();
  void ToolsRequiredFunc();
  void UpdateCarpetRequiredToolsText(const std::vector<TType>& allTools);
  static std::string FormatEnum(const std::string& enumString);
  void GoGameplay();
  void DestroyThis();

  // The rug the panel shows: the selected house's, or the tutorial rug during the tutorial.
  static const CarpetToolLayerHandlers* ShownRug();
  static const CarpetHandler* ShownSurface();
};
