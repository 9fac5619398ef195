#pragma once
// The rug intake panel: opens over the shop when a customer reaches the counter. It shows
// the rug's story first (two seconds after the counter camera starts moving, on a queue's
// first opening; at once later), then a details page with two tabs: the defects, and the
// tools the rug needs, where a tool the player has not unlocked is written in red and a
// warning line shows. Accepting starts the cleaning scene with the rug; rejecting sends
// the customer out and the line moves up.
//
// Row templates are objects of the panel (inactive), copied under their containers.

#include <cstdint>
#include <string>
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
class CustomerSpawnner;

class CustomerRugInfoPanel : public rw::Component {
  RW_COMPONENT(CustomerRugInfoPanel)

  inline static rw::Handle<CustomerRugInfoPanel> instance;
  static constexpr const char* TemplateName = "CustomerRugInfoPanel";
  static constexpr float StoryDelay = 2.0f;

  rw::Handle<rw::Image> CarpetImage;
  rw::Handle<rw::Text> CarpetName;
  rw::Handle<rw::Text> CarpetDefects;
  rw::Handle<::CustomerSpawnner> CustomerSpawnner;
  rw::Handle<rw::SceneObject> StoryPanel, DetailsPanel;
  std::string SelectedSprtie, NotSelectedSprtie;
  rw::Handle<rw::Image> DefectsButtonImage, ToolsRequiredButtonImage;
  rw::Handle<rw::Image> DirtyRugImage;
  rw::Handle<rw::SceneObject> DefectsPanel, ToolsRequiredPanel;
  rw::Handle<rw::SceneObject> WarningText;
  rw::Handle<rw::SceneObject> DefetcPrefab, DefetcPrefabContent;
  rw::Handle<rw::SceneObject> ToolsRequiredPrefab, ToolsRequiredPrefabContent;
  rw::Handle<rw::Text> CarpetDescription;
  std::vector<ToolClen> AvailableTools;
  ToolClen matchingTool;
  bool isAvailable = false;

  static CustomerRugInfoPanel* ShowUI();

  void Awake() override;
  void Update() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void DefectsButton();
  void ToolsRequiredButton();
  void ShowStoryPanel();
  void ShowDetailsPanel();
  void CleanButton();
  void Reject();
  void CheckAvailableTools();
  void DefectsFunc();
  void ToolsRequiredFunc();
  void UpdateCarpetRequiredToolsText(const std::vector<TType>& allTools);
  void Destroy();

  static std::string FormatEnum(const std::string& enumString);
  // The description cut at every comma, empty pieces kept, each trimmed.
  static std::vector<std::string> SplitDefects(const std::string& description);
};
