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

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class Text;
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
  // The tabs: the game's own settings, display and accessibility, keys and controller.
  std::vector<rw::Handle<rw::SceneObject>> Pages;
  std::vector<rw::Handle<rw::Text>> TabLabels;
  int PageShown = 0;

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
  void ShowPage(int n);
  // The key row of `action` waits for the next key pressed (Escape leaves it as it was).
  void ListenForKey(const std::string& action, rw::Text* keyLabel);
  const std::string& ListeningFor() const { return Listening_; }
  void Update() override;

 private:
  bool TimeStopped_ = false;
  std::string Listening_;
  rw::Handle<rw::Text> ListeningLabel_;
  long ListenFrom_ = 0;

 public:
  // The frame a key row took a key (Escape then does not also close the panel).
  long EscapeTaken_ = -1;
};
