#pragma once
// The second settings panel, offered from the first one's "More options": an accordion of
// option sections (sound, camera, game), each opened by tapping its heading; the open
// section's heading turns green. Sound holds a volume slider and a mute toggle per
// channel (through AudioManager), camera the movement toggle and the sensitivity (through
// SettingsManager), game the way to the controls and the exit panel.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class Slider;
class Toggle;
class Text;
class SceneObject;
}  // namespace rw

class SettingsPannelUI : public rw::Component {
  RW_COMPONENT(SettingsPannelUI)

  inline static rw::Handle<SettingsPannelUI> instance;
  static constexpr const char* TemplateName = "SettingsPannelUI";
  static constexpr int NoneSelected = 99;

  std::vector<rw::Handle<rw::SceneObject>> Options;
  std::vector<rw::Handle<rw::Text>> OptionsDisplay;
  std::vector<bool> Open;
  int LastIndexSelected = NoneSelected;

  rw::Handle<rw::Toggle> BGMusicToggle, UISoundToggle, SFXSoundToggle;
  rw::Handle<rw::Slider> BGMusicVol, UISoundVol, SFXSoundVol;
  rw::Handle<rw::Toggle> CameraMovementToggle;
  rw::Handle<rw::Slider> CameraSenstivity;

  static SettingsPannelUI* ShowUI();

  void Awake() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SelectOptions(int n);
  void SetBGVol();
  void SetUIVol();
  void SetSFXVol();
  void MuteBG();
  void MuteUI();
  void MuteSFX();
  void EnableCameraMovement();
  void SetCameraSenstivity();
  void GoBack();
  void SetControls();
  void ExitGame();

 private:
  void ShowSection(size_t i, bool open);
};
