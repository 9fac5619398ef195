#pragma once
// The settings a desktop player expects beside the game's own: window size, fullscreen,
// vsync, interface scale, the colour-blind-safe palette, subtitles for sounds that carry
// meaning, the opt-in banner, and the key of every keyboard action. They live in
// DIR/settings.json (DIR: $XDG_CONFIG_HOME/rugwright, else ~/.config/rugwright; headless
// runs use DATA/config unless --config-dir is given), written atomically on every change;
// a broken file is moved aside with one log line and the defaults apply. Unknown members
// are kept, so an older build does not drop what a newer one wrote.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct DesktopPrefs {
  int WindowWidth = 1280;
  int WindowHeight = 720;
  bool Fullscreen = false;
  bool Vsync = true;
  float InterfaceScale = 1;
  bool ColourBlindPalette = false;
  bool Subtitles = false;
  bool BannerAds = false;
  std::map<std::string, std::string> Keys;  // action -> key, only those the player changed
};

namespace DesktopSettings {
inline const std::vector<float> InterfaceScales{0.75f, 1.0f, 1.25f, 1.5f};
inline const std::vector<std::pair<int, int>> WindowSizes{{1280, 720}, {1280, 800}, {1600, 900}, {1920, 1080}};

// Reads DIR/settings.json (once at start-up); `applyWindow` false keeps the window as the
// command line made it.
void Load(const std::string& dir, bool applyWindow);
const DesktopPrefs& Current();
// Changes a setting: applies it, stores the file, tells the listeners.
void Change(const std::function<void(DesktopPrefs&)>& edit);
const std::string& Path();
// Called after every change (the ad banner, the subtitles).
void OnChanged(std::function<void(const DesktopPrefs&)> listener);
// Applies the palette, the interface scale and the key bindings (and the window, once asked).
void Apply(bool window);

nlohmann::json ToJson(const DesktopPrefs& p);
DesktopPrefs FromJson(const nlohmann::json& j);
// Forgets the file and listeners (tests).
void Reset();
}  // namespace DesktopSettings
