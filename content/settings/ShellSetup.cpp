/*
 * Ties the settings panels, sound channels and ads to the rest of the game through replaceable
 * function seams and developer commands. InstallShell fills the seams, while AddShellObjects makes
 * the managers they lead to. The seams share no captured state: each looks up the current instance
 * when it is called, so they can be filled before any manager exists. Panel state is read into a
 * JSON dump and written back by control name, which is why the names of the scene objects matter
 * here.
 */
#include "content/settings/ShellSetup.h"

#include <nlohmann/json.hpp>

#include "content/ads/AdCommands.h"
#include "content/ads/AdSettings.h"
#include "content/ads/HouseAdTemplates.h"
#include "content/audio/ClipBanks.h"
#include "content/settings/SettingsTemplates.h"
#include "engine/debug/DebugDump.h"
#include "engine/app/DevCommands.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdManager.h"
#include "game/ads/HouseAds.h"
#include "game/audio/AudioManager.h"
#include "game/player/PlayerSeams.h"
#include "game/session/GameManager.h"
#include "game/session/SessionSeams.h"
#include "game/settings/DesktopSettings.h"
#include "game/settings/ExitPannelUI.h"
#include "game/settings/SettingPanel.h"
#include "game/settings/SettingsManager.h"
#include "game/settings/SettingsPannelUI.h"
#include "game/camera/FreeCameraKey.h"
#include "game/settings/ShellKeys.h"
#include "game/tools/ATool.h"
#include "game/ui/UiSeams.h"

namespace content {
namespace {

// Returns one entry per name, in the same order. A missing clip stays in the list as an empty
// pointer so that later numbers do not shift: if the second of three is missing, the third is
// still at index 2.
std::vector<rw::AudioClipPtr> Clips(const std::vector<std::string>& names) {
  std::vector<rw::AudioClipPtr> list;
  for (const std::string& n : names) {
    list.push_back(GameClips().Find(n));
    if (!list.back()) rw::Log::Warning("audio: the clip '{}' of a channel list is missing from the banks", n);
  }
  return list;
}

// Null while no AudioManager exists, so callers test the result before using it.
AudioManager* Audio() { return AudioManager::instance.Get(); }

// Gives JSON null for an unset channel. A channel that exists but holds no clip keeps its other
// fields and reports a null clip.
nlohmann::json Channel(const rw::Handle<rw::AudioSource>& s) {
  if (!s) return nullptr;
  return {{"volume", s->Volume},
          {"mute", s->Mute},
          {"playing", s->IsPlaying()},
          {"clip", s->Clip ? nlohmann::json(s->Clip->Name()) : nlohmann::json()},
          {"oneShots", s->OneShotCount()}};
}

// Keys each value by the name of its control's object. Toggles are written after sliders, so a
// toggle with the same name as a slider replaces the slider's value.
nlohmann::json Sliders(rw::SceneObject& panel) {
  nlohmann::json out = nlohmann::json::object();
  for (rw::Slider* s : panel.GetComponentsInChildren<rw::Slider>(true)) out[s->Object().Name()] = s->value;
  for (rw::Toggle* t : panel.GetComponentsInChildren<rw::Toggle>(true)) out[t->Object().Name()] = t->isOn;
  return out;
}

// Sections for absent managers or closed panels are left out, while timeScale and the two open
// flags at the end are written every time. A reader must therefore allow for a missing "audio" or
// "camera".
nlohmann::json SettingsDump() {
  nlohmann::json j;
  if (AudioManager* a = Audio())
    j["audio"] = {
        {"BG", Channel(a->BGAudioSource)}, {"UI", Channel(a->UIAudioSource)}, {"SFX", Channel(a->SFXAudioSource)}};
  if (SettingsManager* s = SettingsManager::instance.Get())
    j["camera"] = {{"CameraSenstivity", s->CameraSenstivity}, {"CameraMovementEnabled", s->CameraMovementEnabled}};
  j["timeScale"] = rw::Time::TimeScale();
  // Each link may be empty: no session, no tool in hand, or a tool without a sound source. In
  // those cases the member is omitted.
  if (GameManager* session = GameManager::instance.Get())
    if (ATool* tool = session->CurrentTool.Get(); tool && tool->SoundSource)
      j["toolInHandVolume"] = tool->SoundSource->Volume;
  if (SettingPanel* p = SettingPanel::instance.Get()) {
    // This assignment replaces the whole member, so the extra flag has to be added after it.
    // Swapping the two lines would lose the flag.
    j["SettingPanel"] = Sliders(p->Object());
    j["SettingPanel"]["AreyouSurePanel"] = p->AreyouSurePanel && p->AreyouSurePanel->ActiveSelf();
  }
  if (SettingsPannelUI* p = SettingsPannelUI::instance.Get()) {
    j["SettingsPannelUI"] = Sliders(p->Object());
    j["SettingsPannelUI"]["Open"] = p->Open;
    j["SettingsPannelUI"]["LastIndexSelected"] = p->LastIndexSelected;
  }
  // Tells a closed panel (false) apart from its section above, which is simply absent when the
  // panel does not exist.
  j["ExitPannelUI"] = static_cast<bool>(ExitPannelUI::instance);
  j["SettingPanelOpen"] = static_cast<bool>(SettingPanel::instance);
  return j;
}

// `set /settings/SoundsSlider 0.3` moves a slider (or flips a toggle) of an open settings
// panel as the player would: its handler runs at the next layout.
std::string SetControl(const std::string& path, const nlohmann::json& value) {
  // Drops the first character, so "/SoundsSlider" becomes "SoundsSlider". An empty path is kept as
  // it is because substr(1) on an empty string throws.
  const std::string name = path.empty() ? path : path.substr(1);
  for (rw::Component* panel : {static_cast<rw::Component*>(SettingPanel::instance.Get()),
                               static_cast<rw::Component*>(SettingsPannelUI::instance.Get())}) {
    // SettingPanel is searched first and wins when both panels hold the name. A panel is passed
    // over if it is closed, lacks the name, or has it on an object with neither a slider nor a
    // toggle.
    if (!panel) continue;
    rw::SceneObject* o = panel->Object().FindDescendant(name);
    if (!o) continue;
    if (auto* s = o->GetComponent<rw::Slider>()) {
      // The type is checked first because get would throw on a string. An empty return means the
      // value was set; other text is the error.
      if (!value.is_number()) return "a slider takes a number";
      s->value = value.get<float>();
      return "";
    }
    if (auto* t = o->GetComponent<rw::Toggle>()) {
      if (!value.is_boolean()) return "a toggle takes true or false";
      t->isOn = value.get<bool>();
      return "";
    }
  }
  return "no open settings panel has a slider or toggle named '" + name + "'";
}

}  // namespace

// Every object is made without a parent, and its components are added and filled inside the
// builder callback.
void AddShellObjects() {
  rw::CreateObject("AudioManager", nullptr, [](rw::SceneObject& o) {
    auto* a = o.AddComponent<AudioManager>();
    o.AddComponent<ShellKeys>();
    o.AddComponent<FreeCameraKey>();
    // Makes a child object carrying one source, so the three channels have separate volume, mute
    // and clip. The background channel is the one that loops.
    auto channel = [&](const char* name, bool loop) {
      rw::SceneObject* c = rw::CreateObject(name, &o);
      auto* s = c->AddComponent<rw::AudioSource>();
      s->Loop = loop;
      return s;
    };
    a->BGAudioSource.Reset(channel("BGAudioSource", true));
    a->UIAudioSource.Reset(channel("UIAudioSource", false));
    a->SFXAudioSource.Reset(channel("SFXAudioSource", false));
    a->BGMusic = Clips(MusicClipNames());
    a->UISounds = Clips(UiClipNames());
    a->SFXSounds = Clips(SfxClipNames());
  });
  rw::CreateObject("SettingsManager", nullptr, [](rw::SceneObject& o) { o.AddComponent<SettingsManager>(); });
  // The provider first: the ad service initialises with it as it wakes.
  rw::CreateObject("HouseAds", nullptr, [](rw::SceneObject& o) { o.AddComponent<HouseAds>(); });
  rw::CreateObject("AdManager", nullptr, [](rw::SceneObject& o) {
    auto* a = o.AddComponent<AdManager>();
    ApplyAdSettings(*a);
    // Copied when the object is built; a later change to the desktop settings does not reach this
    // field through here.
    a->BannerWanted = DesktopSettings::Current().BannerAds;
  });
}

void InstallShell(rw::World& world) {
  RegisterSettingsTemplates(world);
  RegisterHouseAdTemplates(world);
  InstallAdCommands();
  // The reward callback is handed on to the ad manager. Without a manager it is dropped uncalled,
  // so the player gets no reward and only the log tells of it.
  SessionSeams::ShowRewardedVideo = [](std::function<void()> onReward) {
    if (AdManager* a = AdManager::instance.Get())
      a->ShowRewardedVideoAd(std::move(onReward));
    else
      rw::Log::Info("ads: no ad service here; the rewarded video was not shown");
  };
  UiSeams::PlayInterfaceSound = [](int n) {
    if (AudioManager* a = Audio())
      a->PlayUISound(n);
    else
      rw::Log::Info("audio: no sound channels here; interface sound {} was not played", n);
  };
  // Unlike interface sounds, an effect with no channel to play on is skipped without a log line.
  UiSeams::PlayEffectsSound = [](int n) {
    if (AudioManager* a = Audio()) a->PlaySFXSound(n);
  };
  // The result of ShowUI is discarded here; the settings.Open command below runs the same call and
  // reports a failure as text.
  UiSeams::OpenSettings = [] { SettingPanel::ShowUI(); };
  // The economy widens this to its hint panel when it is in the build.
  SessionSeams::IsHintOrSettingsPanelOpen = [] { return static_cast<bool>(SettingPanel::instance); };
  SessionSeams::PlayBackgroundMusic = [](int track) {
    if (AudioManager* a = Audio()) a->PlayBGMusic(track);
  };
  SessionSeams::StopBackgroundMusic = [] {
    if (AudioManager* a = Audio()) a->StopBGMusic();
  };
  PlayerSeams::SetChannelVolumes = [](float sounds, float music) {
    AudioManager* a = Audio();
    if (!a) return;
    if (a->BGAudioSource) a->BGAudioSource->Volume = sounds;
    if (a->UIAudioSource) a->UIAudioSource->Volume = music;
  };
  // The section is present even with no shell objects, since the dump then still holds the time
  // scale and open flags.
  rw::DebugDump::AddSection("settings", []() -> std::optional<nlohmann::json> { return SettingsDump(); });
  rw::DevCommands::AddSetter("settings", SetControl);
  rw::DevCommands::AddCall("settings.Open", [](const std::vector<std::string>&) -> std::string {
    return SettingPanel::ShowUI() ? "" : "this scene has no MainCanvas to show the settings on";
  });
}

}  // namespace content
