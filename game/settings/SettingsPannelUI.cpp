/*
 * Runs an accordion of option sections and carries slider and toggle values between the controls
 * and two managers. Awake copies the managers' present values into the controls; after that each
 * handler reads its own control and hands the value on. The panel itself remembers just which
 * sections are open and which was tapped last. A handler whose control or manager is absent skips
 * that hand-over.
 */
#include "game/settings/SettingsPannelUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/session/GameManager.h"
#include "game/settings/ExitPannelUI.h"
#include "game/settings/SettingsManager.h"
#include "game/tools/ATool.h"
#include "game/ui/MeaningColors.h"
#include "game/ui/PanelPattern.h"

namespace {
constexpr glm::vec4 ClosedHeading{1, 1, 1, 1};
}  // namespace

SettingsPannelUI* SettingsPannelUI::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas"); }

void SettingsPannelUI::Awake() {
  instance.Reset(this);
  // New entries start closed and existing flags are kept; the loop then brings every section and
  // heading into line with its flag.
  Open.resize(Options.size(), false);
  for (size_t i = 0; i < Options.size(); ++i) ShowSection(i, Open[i]);
  if (AudioManager* a = AudioManager::instance.Get()) {
    // The controls are filled without notifying, so that showing the present values does not count
    // as the player changing them.
    if (BGMusicVol) BGMusicVol->SetValueWithoutNotify(a->BGVolume());
    if (UISoundVol) UISoundVol->SetValueWithoutNotify(a->UIVolume());
    if (SFXSoundVol) SFXSoundVol->SetValueWithoutNotify(a->SFXVolume());
    if (BGMusicToggle) BGMusicToggle->SetIsOnWithoutNotify(a->BGMuted());
    if (UISoundToggle) UISoundToggle->SetIsOnWithoutNotify(a->UIMuted());
    if (SFXSoundToggle) SFXSoundToggle->SetIsOnWithoutNotify(a->SFXMuted());
  }
  if (SettingsManager* s = SettingsManager::instance.Get()) {
    if (CameraMovementToggle) CameraMovementToggle->SetIsOnWithoutNotify(s->CameraMovementEnabled);
    if (CameraSenstivity) CameraSenstivity->SetValueWithoutNotify(s->CameraSenstivity);
  }
}

void SettingsPannelUI::RemapReferences(const rw::CloneMap& map) {
  map.Remap(Options);
  map.Remap(OptionsDisplay);
  map.Remap(BGMusicToggle);
  map.Remap(UISoundToggle);
  map.Remap(SFXSoundToggle);
  map.Remap(BGMusicVol);
  map.Remap(UISoundVol);
  map.Remap(SFXSoundVol);
  map.Remap(CameraMovementToggle);
  map.Remap(CameraSenstivity);
}

// The two lists are checked separately, so a section without a heading still opens and closes.
void SettingsPannelUI::ShowSection(size_t i, bool open) {
  if (i < Options.size() && Options[i]) Options[i]->SetActive(open);
  if (i < OptionsDisplay.size() && OptionsDisplay[i])
    OptionsDisplay[i]->color = open ? MeaningColors::Of(Meaning::OpenHeading) : ClosedHeading;
}

// Tapping 1 opens it; tapping 2 then closes 1 and opens 2; tapping 2 again closes it.
// LastIndexSelected is still 2 after that, but its flag is false, so tapping 0 next leaves 2 alone
// and opens 0.
void SettingsPannelUI::SelectOptions(int n) {
  if (n < 0 || n >= static_cast<int>(Options.size())) {
    rw::Log::Warning("settings: there is no option section {} (0 to {})", n, Options.size() - 1);
    return;
  }
  // Sections may have been added since Awake; this keeps the flags already set and makes Open[i]
  // below a valid index.
  Open.resize(Options.size(), false);
  if (LastIndexSelected != NoneSelected && LastIndexSelected != n) {
    const auto last = static_cast<size_t>(LastIndexSelected);
    // Only an open section is closed: flipping a closed one would open it beside n.
    if (last < Open.size() && Open[last]) {
      Open[last] = false;
      ShowSection(last, false);
    }
  }
  const auto i = static_cast<size_t>(n);
  Open[i] = !Open[i];
  ShowSection(i, Open[i]);
  LastIndexSelected = n;
}

void SettingsPannelUI::SetBGVol() {
  if (BGMusicVol && AudioManager::instance) AudioManager::instance->SetBGVol(BGMusicVol->value);
}
void SettingsPannelUI::SetUIVol() {
  if (UISoundVol && AudioManager::instance) AudioManager::instance->SetUIVol(UISoundVol->value);
}
void SettingsPannelUI::SetSFXVol() {
  // The new volume goes to the manager before the tool is told to refresh.
  if (SFXSoundVol && AudioManager::instance) AudioManager::instance->SetSFXVol(SFXSoundVol->value);
  // The effects key is also the tools' key: the tool in hand follows at once.
  if (GameManager* session = GameManager::instance.Get())
    if (ATool* tool = session->CurrentTool.Get()) tool->SetSoundValue();
}
void SettingsPannelUI::MuteBG() {
  if (BGMusicToggle && AudioManager::instance) AudioManager::instance->SetBGMute(BGMusicToggle->isOn);
}
void SettingsPannelUI::MuteUI() {
  if (UISoundToggle && AudioManager::instance) AudioManager::instance->SetUIMute(UISoundToggle->isOn);
}
void SettingsPannelUI::MuteSFX() {
  if (SFXSoundToggle && AudioManager::instance) AudioManager::instance->SetSFXMute(SFXSoundToggle->isOn);
}
void SettingsPannelUI::EnableCameraMovement() {
  if (CameraMovementToggle && SettingsManager::instance)
    SettingsManager::instance->SetCameraMovement(CameraMovementToggle->isOn);
}
void SettingsPannelUI::SetCameraSenstivity() {
  if (CameraSenstivity && SettingsManager::instance)
    SettingsManager::instance->SetCameraSentivity(CameraSenstivity->value);
}

void SettingsPannelUI::GoBack() { PanelPattern::Close(*this); }
void SettingsPannelUI::SetControls() { PanelPattern::Close(*this); }
// The exit panel opens while this one stays open.
void SettingsPannelUI::ExitGame() { ExitPannelUI::ShowUI(); }
