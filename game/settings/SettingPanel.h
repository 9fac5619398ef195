#pragma once
// The settings panel the shop, the city, the session screen and the profile open: three
// volume sliders, the camera inversion toggle, the delete-all-data action behind a
// confirmation, and the way to the second settings panel. While it is open the game's
// time stands still (TimeStop, called as it opens); Close() restores it.
//
// The sliders and the channels they drive (their labels say so):
//   SoundsSlider  "SoundsVolume"  the background music channel
//   MusicSlider   "MusicVolume"   the interface sound channel
//   ToolsSlider   "ToolsVolume"   the tool in hand at once, and the effects channel
// Each handler applies and stores its value as the slider moves; Close() does it again.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class Slider;
class Toggle;
class SceneObject;
}  // namespace rw

class SettingPanel : public rw::Component {
  RW_COMPONENT(SettingPanel)

  inline static rw::Handle<SettingPanel> instance;
  static constexpr const char* TemplateName = "SettingPanel";

  rw::Handle<rw::Slider> SoundsSlider;
  rw::Handle<rw::Slider> MusicSlider;
  rw::Handle<rw::Slider> ToolsSlider;
  rw::Handle<rw::Toggle> CameraToggle;
  rw::Handle<rw::SceneObject> AreyouSurePanel;

  static SettingPanel* ShowUI();

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SetSoundsVolume();
  void SetMusicVolume();
  void SetToolsVolume();
  void InvertCameraMov();
  void ShowAreYouSurePanel();
  void DeleateAllData();
  void TimeStop();
  void Close();

 private:
  bool TimeStopped_ = false;
};
