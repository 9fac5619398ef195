/*
 * Assembles a JSON snapshot on demand. Sections are stored as callbacks, not values, so Build
 * reads their state at the moment of the call. A section has to be removed before anything it
 * captures goes away, because Build calls whatever is registered.
 */
#include "engine/debug/DebugDump.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace rw::DebugDump {
namespace {
std::map<std::string, Section>& Sections() {
  static std::map<std::string, Section> s;
  return s;
}
}  // namespace

// Adding under a name already taken replaces the earlier section.
void AddSection(const std::string& member, Section section) { Sections()[member] = std::move(section); }
void RemoveSection(const std::string& member) { Sections().erase(member); }

nlohmann::json Build() {
  using nlohmann::json;
  json out = json::object();
  if (World::HasCurrent()) {
    World& w = World::Current();
    out["scene"] = {{"index", w.ActiveSceneIndex()}, {"name", w.ActiveSceneName()}};
  }
  json prefs = json::object();
  for (auto& [k, v] : Prefs::Store().All())
    std::visit([&](auto&& x) { prefs[k] = x; }, v);
  out["prefs"] = prefs;
  const PrefStore& store = Prefs::Store();
  // Indexed by the enum's numeric value, so the order here must match the enumerators.
  static const char* const Access[] = {"memory", "read-only", "read-write"};
  out["store"] = {{"access", Access[static_cast<int>(store.Access())]},
                  {"problem", store.Problem()},
                  {"pending", store.HasPendingChanges()},
                  {"unsaved", store.PendingKeys()},
                  {"movedAside", store.MovedAsidePath()},
                  {"refused", store.RefusedKeys()}};
  out["panels"] = json::array();
  json log = json::array();
  for (auto& l : Log::Recent()) log.push_back({{"level", LogLevelName(l.Level)}, {"text", l.Text}});
  out["log"] = log;
  // Runs last, so a section named like an engine member replaces it. A section must not remove
  // itself here, while the loop walks the map.
  for (auto& [name, section] : Sections())
    if (auto v = section()) out[name] = *v;
  return out;
}
}  // namespace rw::DebugDump
