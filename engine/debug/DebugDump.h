#pragma once
// The state dump the headless driver writes and `expect` reads: one JSON object whose
// members come from sections. The engine gives "scene", "prefs", "panels" and "log";
// the game adds its own ("player", "level", "session") while those exist.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace rw::DebugDump {
// A section answers nullopt while it has nothing to say (its member is then absent).
using Section = std::function<std::optional<nlohmann::json>()>;
void AddSection(const std::string& member, Section section);
void RemoveSection(const std::string& member);
nlohmann::json Build();
}  // namespace rw::DebugDump
