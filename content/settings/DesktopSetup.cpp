/*
 * Starts the desktop settings and connects them to the rest of the game. StartDesktopSettings
 * defines the keyboard actions, loads the file from the folder that ConfigDir picks, and then
 * installs callbacks for sounds, banner changes, the debug dump and the developer setter. These
 * callbacks read DesktopSettings::Current() or the changed settings when they run, so a later
 * change takes effect without another start.
 */
#include "content/settings/DesktopSetup.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/debug/DebugDump.h"
#include "engine/app/DevCommands.h"
#include "engine/core/Log.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/settings/DesktopSettings.h"
#include "game/settings/ShellKeys.h"
#include "game/ui/MeaningColors.h"
#include "game/ui/SubtitleLine.h"

namespace content {

void AddConfigOption(CLI::App& cli, std::string& configDir) {
  cli.add_option("--config-dir", configDir,
                 "Folder of settings.json (window, interface scale, palette, keys); headless runs "
                 "default to DATA/config");
}

// The first match wins. A variable that is set but empty counts as unset, since it would otherwise
// give a path from the root such as "/rugwright". The folder is only named here, not created.
std::string ConfigDir(const rw::App& app, const std::string& configDir) {
  if (!configDir.empty()) return configDir;
  if (app.Options().Headless) return app.DataDir() + "/config";
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/rugwright";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/rugwright";
  return app.DataDir() + "/config";
}

// Effects and other sounds are numbered separately: 9 is the coin jingle as an effect and the hint
// chime otherwise. A sound without a caption returns empty, which the caller takes as nothing to
// show.
std::string SubtitleFor(bool effect, int n) {
  if (!effect && n == 7) return "[Low buzz: that cannot be done]";
  if (!effect && n == 9) return "[Chime: the assistant has a hint]";
  if (effect && n == 0) return "[Rising chime: a tool has done its part]";
  if (effect && n == 9) return "[Coins jingle]";
  return {};
}

void StartDesktopSettings(rw::App& app, const std::string& configDir) {
  ShellKeys::DefineActions();
  // The command line's window size wins over the file's; headless frames keep --size.
  const bool sizeGiven = app.Cli().get_option("--size")->count() > 0;
  DesktopSettings::Load(ConfigDir(app, configDir), !app.Options().Headless && !sizeGiven);
  rw::Log::Info("settings: desktop settings in {}", DesktopSettings::Path());
  AudioManager::SoundPlayed = [](bool effect, int n) {
    if (!DesktopSettings::Current().Subtitles) return;
    const std::string text = SubtitleFor(effect, n);
    if (!text.empty()) SubtitleLine::Show(text);
  };
  DesktopSettings::OnChanged([](const DesktopPrefs& p) {
    if (AdManager* a = AdManager::instance.Get()) a->SetBannerWanted(p.BannerAds);
  });
  rw::DebugDump::AddSection("desktop", []() -> std::optional<nlohmann::json> {
    nlohmann::json j = DesktopSettings::ToJson(DesktopSettings::Current());
    j["path"] = DesktopSettings::Path();
    j["effectiveInterfaceScale"] = rw::UI::InterfaceScale();
    j["colourBlindSafe"] = MeaningColors::ColourBlindSafe();
    nlohmann::json keys = nlohmann::json::object();
    for (const rw::KeyBindings::Action& a : rw::KeyBindings::All()) keys[a.Name] = a.Key;
    j["bindings"] = keys;
    // Null unless a subtitle line exists, is active and has its label.
    j["subtitle"] =
        SubtitleLine::instance && SubtitleLine::instance->Object().ActiveSelf() && SubtitleLine::instance->Label
            ? nlohmann::json(SubtitleLine::instance->Label->text)
            : nlohmann::json();
    return j;
  });
  // `set /desktop/subtitles true` changes a setting as its control would (and stores it).
  rw::DevCommands::AddSetter("desktop", [](const std::string& path, const nlohmann::json& v) -> std::string {
    nlohmann::json j = DesktopSettings::ToJson(DesktopSettings::Current());
    // Turns "/subtitles" into "subtitles". An empty path is kept apart because substr(1) on an
    // empty string throws.
    const std::string key = path.empty() ? path : path.substr(1);
    // Tested against the settings' own members, so values that the dump adds on top, such as
    // bindings, are refused.
    if (!j.contains(key) || key == "keys") return "settable: every member of /desktop but keys, path and bindings";
    // JSON keeps integers and fractions as different types, so two numbers always pass: 1 is
    // accepted where 1.25 stood, but not where true stood.
    if (j[key].type() != v.type() && !(j[key].is_number() && v.is_number()))
      return "'" + key + "' takes a value of its own type";
    j[key] = v;
    const DesktopPrefs next = DesktopSettings::FromJson(j);
    // The whole set is replaced by a copy that differs in one member. An empty return means
    // success; other returns are the error text.
    DesktopSettings::Change([&](DesktopPrefs& p) { p = next; });
    return "";
  });
}

}  // namespace content
