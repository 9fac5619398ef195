/*
 * Runs the settings panel: volumes, camera direction, key rebinding, pages and the deletion of
 * saved data. Awake loads the controls from the saved values and freezes game time; Close stores
 * the volumes and lets time run again, with OnDestroy as the fallback. Volumes go to the
 * preference store, while key bindings go through DesktopSettings::Change. Rebinding spans several
 * frames: ListenForKey remembers the action and its label, and Update waits for the key.
 */
#include "game/settings/SettingPanel.h"

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/KeyBindings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/player/GameHandler.h"
#include "game/player/SaveKeys.h"
#include "game/session/GameManager.h"
#include "game/settings/DesktopSettings.h"
#include "game/tools/ATool.h"
#include "game/ui/PanelPattern.h"
#include "game/ui/UiSeams.h"

namespace Keys = SaveKeys;

SettingPanel* SettingPanel::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas"); }

void SettingPanel::Awake() {
  instance.Reset(this);
  // Set without notifying, so that filling in the controls is not taken for a change by the
  // player.
  if (SoundsSlider) SoundsSlider->SetValueWithoutNotify(Keys::SoundsVolume.Read());
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(Keys::MusicVolume.Read());
  if (ToolsSlider) ToolsSlider->SetValueWithoutNotify(Keys::ToolsVolume.Read());
  if (CameraToggle) CameraToggle->SetIsOnWithoutNotify(GameHandler::instance && GameHandler::instance->InvertCameraMov);
  ShowPage(0);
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
  map.Remap(Pages);
  map.Remap(TabLabels);
  map.Remap(ListeningLabel_);
}

void SettingPanel::ShowPage(int n) {
  // A number with no page is ignored and the current page stays.
  if (n < 0 || n >= static_cast<int>(Pages.size())) return;
  PageShown = n;
  for (size_t i = 0; i < Pages.size(); ++i) {
    if (Pages[i]) Pages[i]->SetActive(static_cast<int>(i) == n);
    if (i < TabLabels.size() && TabLabels[i]) TabLabels[i]->bold = static_cast<int>(i) == n;
  }
  // Changing page also withdraws an open "are you sure" question.
  if (AreyouSurePanel) AreyouSurePanel->SetActive(false);
}

void SettingPanel::ListenForKey(const std::string& action, rw::Text* keyLabel) {
  // If another row was still waiting, its label gets its key back. This must come before
  // Listening_ is overwritten, because it still names that row's action.
  if (ListeningLabel_) ListeningLabel_->text = rw::KeyBindings::Key(Listening_);
  Listening_ = action;
  ListeningLabel_.Reset(keyLabel);
  if (keyLabel) keyLabel->text = "Press a key";
  // The press that chose the row is not the key.
  ListenFrom_ = rw::Time::FrameCount();
}

void SettingPanel::Update() {
  // A row clicked in frame 100 accepts keys from frame 101 on. An empty Listening_ means no row is
  // waiting.
  if (Listening_.empty() || rw::Time::FrameCount() <= ListenFrom_) return;
  const std::string key = rw::KeyBindings::AnyKeyDown();
  if (key.empty()) return;
  // Escape cancels: the binding stays, but the labels and the listening state below are still put
  // back.
  if (key != "Escape") {
    rw::KeyBindings::Rebind(Listening_, key);
    // The whole map is rebuilt from the live bindings, because Rebind may have changed other
    // actions too. Change then resets all bindings and applies this map again, so a changed key
    // left out here would be lost.
    DesktopSettings::Change([](DesktopPrefs& p) {
      p.Keys.clear();
      for (const rw::KeyBindings::Action& a : rw::KeyBindings::All())
        if (a.Key != a.DefaultKey) p.Keys[a.Name] = a.Key;
    });
    rw::Log::Info("settings: {} is now on {}", Listening_, key);
  }
  // Labels are read back from the bindings, not from the pressed key. In the loop below, a text
  // object named "Key" belongs to the action its parent is named after.
  if (ListeningLabel_) ListeningLabel_->text = rw::KeyBindings::Key(Listening_);
  // Other rows may have given up this key.
  for (rw::Text* t : Object().GetComponentsInChildren<rw::Text>(true))
    if (t->Object().Name() == "Key" && t->Object().Parent())
      t->text = rw::KeyBindings::Key(t->Object().Parent()->Name());
  Listening_.clear();
  ListeningLabel_.Reset();
  // Marks the frame in which a press was used up here, whichever key it was.
  EscapeTaken_ = rw::Time::FrameCount();
}

void SettingPanel::SetSoundsVolume() {
  if (!SoundsSlider) return;
  const float v = SoundsSlider->value;
  if (AudioManager* a = AudioManager::instance.Get())
    if (a->BGAudioSource) a->BGAudioSource->Volume = v;
  // Stored even when there is no audio manager to take the volume now.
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
  // A tool in hand is told to set its sound again after the new value has been stored.
  if (GameManager* session = GameManager::instance.Get())
    if (ATool* tool = session->CurrentTool.Get()) tool->SetSoundValue();
}

void SettingPanel::InvertCameraMov() {
  if (CameraToggle && GameHandler::instance) GameHandler::instance->InvertCameraMov = CameraToggle->isOn;
}

// Works as a switch: a second call hides the question again.
void SettingPanel::ShowAreYouSurePanel() {
  if (AreyouSurePanel) AreyouSurePanel->SetActive(!AreyouSurePanel->ActiveSelf());
}

void SettingPanel::DeleateAllData() {
  // Counted before the deletion, since the store is empty by the time the line is logged.
  const size_t keys = rw::Prefs::Store().All().size();
  rw::Prefs::DeleteAll();
  // Raised before the quit is requested, so the flag already stands when the game starts to shut
  // down.
  if (GameHandler::instance) GameHandler::instance->DontSavedata = true;
  rw::Log::Info("settings: every saved value was deleted ({} keys); the game quits without saving", keys);
  if (rw::App* app = rw::App::Current())
    app->RequestQuit();
  else
    rw::Log::Warning("settings: no application to quit");
}

void SettingPanel::TimeStop() {
  rw::Time::SetTimeScale(0);
  // Remembers that this panel froze the time, which tells OnDestroy whether to release it.
  TimeStopped_ = true;
}

void SettingPanel::Close() {
  UiSeams::Call(UiSeams::PlayInterfaceSound, "interface sound 0", 0);
  // All three sliders are stored once more on closing, moved or not.
  SetSoundsVolume();
  SetMusicVolume();
  SetToolsVolume();
  rw::Time::SetTimeScale(1);
  // Cleared so that OnDestroy does not set the time scale a second time, when something else may
  // have changed it.
  TimeStopped_ = false;
  PanelPattern::Close(*this);
}
