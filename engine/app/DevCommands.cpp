/*
 * Keeps two process-wide tables, one of value setters by member name and one of named actions, and
 * routes text requests into them. Set cuts the first part off a pointer and passes the remainder
 * to that member's setter; Invoke hands its words to the action it finds. A refusal comes back as
 * text, so an unknown name and a setter's own complaint reach the caller the same way.
 */
#include "engine/app/DevCommands.h"

#include <map>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace rw::DevCommands {
namespace {
std::map<std::string, Setter>& Setters() {
  static std::map<std::string, Setter> s;
  return s;
}

std::string NoArgs(const std::vector<std::string>& args, const char* name) {
  return args.empty() ? "" : std::string(name) + " takes no arguments";
}

std::map<std::string, Call>& Calls() {
  static std::map<std::string, Call> c = {
      {"prefs.DeleteAll",
       [](const std::vector<std::string>& a) {
         auto why = NoArgs(a, "prefs.DeleteAll");
         if (why.empty()) Prefs::DeleteAll();
         return why;
       }},
      {"scene.Load",
       [](const std::vector<std::string>& a) -> std::string {
         if (a.size() != 1) return "scene.Load needs a scene index or name";
         World& w = World::Current();
         // The word may be a scene's name or its index in plain decimal, so "2" matches index 2
         // while "02" does not.
         for (auto& [index, info] : w.Scenes())
           if (a[0] == info.Name || a[0] == std::to_string(index)) {
             w.LoadScene(index);  // at the end of the frame, as in play
             return "";
           }
         return "no scene '" + a[0] + "'";
       }},
      {"prefs.Flush",
       [](const std::vector<std::string>& a) {
         auto why = NoArgs(a, "prefs.Flush");
         if (why.empty() && !Prefs::Save()) why = "the preference store could not be written";
         return why;
       }},
  };
  return c;
}
}  // namespace

void AddSetter(const std::string& member, Setter setter) { Setters()[member] = std::move(setter); }
void RemoveSetter(const std::string& member) { Setters().erase(member); }

std::string Set(const std::string& pointer, const nlohmann::json& value) {
  if (pointer.size() < 2 || pointer[0] != '/') return "set wants a pointer like /player/Coins, not '" + pointer + "'";
  size_t slash = pointer.find('/', 1);
  // For "/player/Coins" the second slash is at 7, so member is the 6 characters "player" and rest
  // is "/Coins". For "/player" alone rest is empty and the setter is asked about the whole member.
  std::string member = pointer.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  std::string rest = slash == std::string::npos ? "" : pointer.substr(slash);
  auto it = Setters().find(member);
  if (it == Setters().end()) return "nothing can be set under /" + member + " now";
  return it->second(rest, value);
}

void AddCall(const std::string& name, Call call) { Calls()[name] = std::move(call); }
void RemoveCall(const std::string& name) { Calls().erase(name); }

std::string Invoke(const std::string& name, const std::vector<std::string>& args) {
  auto it = Calls().find(name);
  if (it == Calls().end()) return "no developer call named '" + name + "'";
  return it->second(args);
}

std::vector<std::string> CallNames() {
  std::vector<std::string> out;
  for (auto& [name, call] : Calls()) out.push_back(name);
  return out;
}
}  // namespace rw::DevCommands
