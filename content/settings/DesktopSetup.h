#pragma once
// Start-up of the desktop settings (game/settings/DesktopSettings.h): the --config-dir
// option, where the file lives, the keyboard actions, the subtitles of meaningful sounds,
// the banner switch, and the "desktop" dump member with its `set` pointers.

#include <string>

namespace CLI {
class App;
}
namespace rw {
class App;
}

namespace content {
void AddConfigOption(CLI::App& cli, std::string& configDir);
// Windowed runs: --config-dir, else $XDG_CONFIG_HOME/rugwright, else ~/.config/rugwright.
// Headless runs: --config-dir, else DATA/config (a script never meets a player's file).
std::string ConfigDir(const rw::App& app, const std::string& configDir);
void StartDesktopSettings(rw::App& app, const std::string& configDir);
// The caption of a numbered sound that carries meaning, or empty.
std::string SubtitleFor(bool effect, int n);
}  // namespace content
