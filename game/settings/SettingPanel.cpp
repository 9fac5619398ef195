#include "game/settings/SettingPanel.h"

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/player/GameHandler.h"
#include "game/player/SaveKeys.h"
#include "game/session/GameManager.h"
#include "game/tools/ATool.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

namespace Keys = SaveKeys;

SettingPanel* SettingPanel::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas"); }

void SettingPanel::Awake() {
  instance.Reset(this);
  if (SoundsSlider) SoundsSlider->SetValueWithoutNotify(Keys::SoundsVolume.Read());
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(Keys::MusicVolume.Read());
  if (ToolsSlider) ToolsSlider->SetValueWithoutNotify(Keys::ToolsVolume.Read());
  if (CameraToggle) CameraToggle->SetIsOnWithoutNotify(GameHandler::instance && GameHandler::instance->InvertCameraMov);
  if (AreyouSurePanel) AreyouSurePanel->SetActive(false);
  TimeStop();
}

void SettingPanel::OnDestroy() {
  // However the panel goes (a scene change while it is open), the world does not stay frozen.
  if (TimeStopped_) rw::Time::SetTimeScale(1);
}

void SettingPanel::RemapReferences(const rw::CloneMap& map) {
  map.Remap(SoundsSlider);
  map.Remap(MusicSlider);
  map.Remap(ToolsSlider);
  map.Remap(CameraToggle);
  map.Remap(AreyouSurePanel);
}

void SettingPanel::SetSoundsVolume() {
  if (!SoundsSlider) return;
  const float v = SoundsSlider->value;
  if (AudioManager* a = AudioManager::instance.Get())
    if (a->BGAudioSource) a->BGAudioSource->Volume = v;
  Keys::SoundsVolume.Write(v);
}

void SettingPanel::SetMusicVolume() {
  if (!MusicSlider) return;
  const float v = MusicSlider->value;
  if (AudioManager* a = AudioManager::instance.Get())
    if (a->UIAudioSource) a->UIAudioSource->Volume = v;
  Keys::MusicVolume.Write(v);
}

void SettingPanel::SetToolsVolume() {
  if (!ToolsSlider) return;
  const float v = ToolsSlider->value;
  Keys::ToolsVolume.Write(v);
  // The effects channel takes the same key at start; following the slider at once keeps
  // what is heard and what the slider shows the same before and after a restart.
  if (AudioManager* a = AudioManager::instance.Get())
    if (a->SFXAudioSource) a->SFXAudioSource->Volume = v;
  if (GameManager* session = GameManager::instance.Get())
    if (ATool* tool = session->CurrentTool.Get()) tool->SetSoundValue();
}

void SettingPanel::InvertCameraMov() {
  if (CameraToggle && GameHandler::instance) GameHandler::instance->InvertCameraMov = CameraToggle->isOn;
}

void SettingPanel::ShowAreYouSurePanel() {
  if (AreyouSurePanel) AreyouSurePanel->SetActive(!AreyouSurePanel->ActiveSelf());
}

void SettingPanel::DeleateAllData() {
  const size_t keys = rw::Prefs::Store().All().size();
  rw::Prefs::DeleteAll();
  if (GameHandler::instance) GameHandler::instance->DontSavedata = true;
  rw::Log::Info("settings: every saved value was deleted ({} keys); the game quits without saving", keys);
  if (rw::App* app = rw::App::Current())
    app->RequestQuit();
  else
    rw::Log::Warning("settings: no application to quit");
}

void SettingPanel::TimeStop() {
  rw::Time::SetTimeScale(0);
  TimeStopped_ = true;
}

void SettingPanel::Close() {
  UiSeams::Call(UiSeams::PlayInterfaceSound, "interface sound 0", 0);
  SetSoundsVolume();
  SetMusicVolume();
  SetToolsVolume();
  rw::Time::SetTimeScale(1);
  TimeStopped_ = false;
  PanelPattern::Close(*this);
}
