#pragma once
// Developer commands, for headless scripts and whoever drives the game by hand:
//   set POINTER VALUE   writes a value the game exposes under its dump member
//                       ("/player/Coins" goes to the setter of "player" with "/Coins")
//   call NAME [ARGS]    runs a named action ("prefs.DeleteAll", "level.AddPowerPoints 300")
// Each answers an empty string when it worked, otherwise why not. The engine brings the
// prefs.* calls and scene.Load; the game adds its own while the objects behind them exist.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rw::DevCommands {
// `path` is the pointer below the member ("/CleaningTool/3/OwnedAmount").
using Setter = std::function<std::string(const std::string& path, const nlohmann::json& value)>;
using Call = std::function<std::string(const std::vector<std::string>& args)>;

void AddSetter(const std::string& member, Setter setter);
void RemoveSetter(const std::string& member);
std::string Set(const std::string& pointer, const nlohmann::json& value);

void AddCall(const std::string& name, Call call);
void RemoveCall(const std::string& name);
std::string Invoke(const std::string& name, const std::vector<std::string>& args);
std::vector<std::string> CallNames();
}  // namespace rw::DevCommands
