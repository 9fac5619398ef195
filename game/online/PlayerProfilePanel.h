#pragma once
// The player profile: level and experience, the level-up reward rows, and a change of the
// displayed name for 1000 coins (the player needs more than 1000). The new name is local:
// the backend keeps the registered name.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Text;
class Slider;
class InputField;
class Button;
}  // namespace rw

class PlayerProfilePanel : public rw::Component {
  RW_COMPONENT(PlayerProfilePanel)

  inline static rw::Handle<PlayerProfilePanel> instance;
  static constexpr const char* TemplateName = "PlayerProfilePanel";
  static constexpr int32_t NameChangePrice = 1000;

  std::string PlayernameEdited;
  rw::Handle<rw::Slider> ExpBar;
  rw::Handle<rw::Text> PlayerCurrentLevel;
  rw::Handle<rw::Text> PlayerExpReqired;
  rw::Handle<rw::Text> CoinsShow;
  rw::Handle<rw::Button> ChangeNameButton;
  rw::Handle<rw::InputField> NameEdit;
  std::string prefab;  // template of a level-reward row
  rw::Handle<rw::SceneObject> prefabContent;
  rw::Handle<rw::SceneObject> Canvas;

  static PlayerProfilePanel* ShowUI();
  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SetPlayerLevelInfo(rw::Text* level, rw::Text* expRequired, rw::Slider* bar);
  void ExpBarSet(rw::Slider* bar);
  void SetLevelsData();
  void UpdatePanelCanvasStats();
  void NameChange(const std::string& newtext);
  void ChangeName();
  void SettingPanelButton();
  void Close();
};
