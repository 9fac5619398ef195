/*
 * Keeps one process-wide copy of the desktop preferences together with the JSON they came from.
 * Load reads the file and applies it; Change edits the copy, passes it through the same limits,
 * applies it, writes the file and then calls the listeners. Apply pushes the preferences into the
 * palette, the interface, the key bindings and, if asked, the window. Load has to run before
 * Change for anything to be stored, as it sets the path.
 */
#include "game/settings/DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/app/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/WindowSettings.h"
#include "engine/ui/UISystem.h"
#include "game/ui/MeaningColors.h"

namespace DesktopSettings {
namespace {
using nlohmann::json;

struct State {
  DesktopPrefs Prefs;
  json Raw = json::object();  // the file as read, so members of other builds survive
  std::string Path;
  std::vector<std::function<void(const DesktopPrefs&)>> Listeners;
};
State& S() {
  static State s;
  return s;
}

template <typename T>
void Take(const json& j, const char* key, T& into) {
  // An absent key or a wrong type leaves the caller's default in place, so one bad member does not
  // cost the others.
  if (!j.contains(key)) return;
  try {
    into = j.at(key).get<T>();
  } catch (const json::exception&) {
    rw::Log::Warning("settings: '{}' in the settings file has the wrong type; the default is kept", key);
  }
}
}  // namespace

json ToJson(const DesktopPrefs& p) {
  return {{"windowWidth", p.WindowWidth},
          {"windowHeight", p.WindowHeight},
          {"fullscreen", p.Fullscreen},
          {"vsync", p.Vsync},
          {"interfaceScale", p.InterfaceScale},
          {"colourBlindPalette", p.ColourBlindPalette},
          {"subtitles", p.Subtitles},
          {"bannerAds", p.BannerAds},
          {"keys", p.Keys}};
}

DesktopPrefs FromJson(const json& j) {
  DesktopPrefs p;
  Take(j, "windowWidth", p.WindowWidth);
  Take(j, "windowHeight", p.WindowHeight);
  Take(j, "fullscreen", p.Fullscreen);
  Take(j, "vsync", p.Vsync);
  Take(j, "interfaceScale", p.InterfaceScale);
  Take(j, "colourBlindPalette", p.ColourBlindPalette);
  Take(j, "subtitles", p.Subtitles);
  Take(j, "bannerAds", p.BannerAds);
  Take(j, "keys", p.Keys);
  // Out-of-range numbers move to the nearest limit: a width of 100 becomes 640, a scale of 9
  // becomes 1.5.
  p.WindowWidth = std::clamp(p.WindowWidth, 640, 7680);
  p.WindowHeight = std::clamp(p.WindowHeight, 360, 4320);
  // clamp would let NaN through, since its comparisons with NaN are false. Infinity also becomes 1
  // here, not the largest scale.
  if (!std::isfinite(p.InterfaceScale)) p.InterfaceScale = 1;
  p.InterfaceScale = std::clamp(p.InterfaceScale, InterfaceScales.front(), InterfaceScales.back());
  return p;
}

void Load(const std::string& dir, bool applyWindow) {
  State& s = S();
  s.Path = dir + "/settings.json";
  json j;
  if (rw::JsonFile::Read(s.Path, j, "settings") == rw::JsonFile::ReadResult::Read) {
    s.Raw = j;
    s.Prefs = FromJson(j);
  } else {
    // Both are reset, so a second Load that fails keeps nothing from the first file.
    s.Raw = json::object();
    s.Prefs = DesktopPrefs{};
  }
  Apply(applyWindow);
}

const DesktopPrefs& Current() { return S().Prefs; }
const std::string& Path() { return S().Path; }

void Apply(bool window) {
  const DesktopPrefs& p = S().Prefs;
  MeaningColors::SetColourBlindSafe(p.ColourBlindPalette);
  rw::UI::SetInterfaceScale(p.InterfaceScale);
  // Starting from the defaults makes an action that has left Keys fall back to its default key.
  rw::KeyBindings::ResetAll();
  for (const auto& [action, key] : p.Keys) rw::KeyBindings::Rebind(action, key);
  if (window) {
    rw::WindowSettings::SetFullscreen(p.Fullscreen);
    // The stored size is for windowed mode only; in fullscreen it is kept but not applied.
    if (!p.Fullscreen) rw::WindowSettings::SetSize(p.WindowWidth, p.WindowHeight);
    if (!rw::WindowSettings::SetVsync(p.Vsync) && p.Vsync)
      rw::Log::Info("settings: the display refused vsync; the frame rate is kept near 60 instead");
  }
}

void Change(const std::function<void(DesktopPrefs&)>& edit) {
  State& s = S();
  // A copy, because edit works on the live preferences and the comparison below needs the old
  // values.
  const DesktopPrefs before = s.Prefs;
  edit(s.Prefs);
  s.Prefs = FromJson(ToJson(s.Prefs));  // the same limits as a read file
  // The window is touched only when one of its own four settings changed, so a new palette does
  // not resize it.
  const bool window = s.Prefs.Fullscreen != before.Fullscreen || s.Prefs.Vsync != before.Vsync ||
                      s.Prefs.WindowWidth != before.WindowWidth || s.Prefs.WindowHeight != before.WindowHeight;
  Apply(window);
  if (!s.Path.empty()) {
    json out = s.Raw;
    const json now = ToJson(s.Prefs);
    // Replaces whole members at the top level: unknown ones survive, while "keys" is swapped
    // entirely, so a binding set back to its default leaves the file.
    out.update(now);
    if (rw::JsonFile::WriteAtomically(s.Path, out, "settings")) s.Raw = out;
  }
  // Listeners run even if the write failed. They must not call OnChanged from here, as the list is
  // being walked.
  for (const auto& l : s.Listeners) l(s.Prefs);
}

void OnChanged(std::function<void(const DesktopPrefs&)> listener) { S().Listeners.push_back(std::move(listener)); }

void Reset() {
  State& s = S();
  s.Prefs = DesktopPrefs{};
  s.Raw = json::object();
  // With no path, a later Change still applies but writes no file until Load is called again.
  s.Path.clear();
  s.Listeners.clear();
  MeaningColors::SetColourBlindSafe(false);
  rw::UI::SetInterfaceScale(1);
  rw::KeyBindings::ResetAll();
}
}  // namespace DesktopSettings
