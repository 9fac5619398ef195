/*
 * Keeps the actions in one list in order of definition, searched by name. Down, Held and Up turn
 * the name into its current key on every call and ask Input about that key, so a rebinding counts
 * from the next query.
 */
#include "engine/input/KeyBindings.h"

#include "engine/input/Input.h"

namespace rw::KeyBindings {
namespace {
std::vector<Action>& List() {
  static std::vector<Action> list;
  return list;
}
Action* Find(const std::string& name) {
  for (Action& a : List())
    if (a.Name == name) return &a;
  return nullptr;
}
}  // namespace

void Define(const std::string& name, const std::string& defaultKey, const std::string& label) {
  if (Action* a = Find(name)) {
    a->Label = label;
    a->DefaultKey = defaultKey;
    return;
  }
  List().push_back({name, label, defaultKey, defaultKey});
}

std::string Key(const std::string& name) {
  const Action* a = Find(name);
  return a ? a->Key : std::string();
}

bool Rebind(const std::string& name, const std::string& key) {
  Action* a = Find(name);
  if (!a || key.empty()) return false;
  // Runs before a->Key is overwritten, because the other action receives the old key. With Jump on
  // Space and Fire on F, binding Jump to F puts Fire on Space.
  for (Action& other : List())
    if (&other != a && other.Key == key) other.Key = a->Key;
  a->Key = key;
  return true;
}

void ResetAll() {
  for (Action& a : List()) a.Key = a.DefaultKey;
}

const std::vector<Action>& All() { return List(); }

bool Down(const std::string& name) {
  // An unknown action yields an empty key and so reads as not pressed.
  const std::string k = Key(name);
  return !k.empty() && Input::GetKeyDown(k);
}
bool Held(const std::string& name) {
  const std::string k = Key(name);
  return !k.empty() && Input::GetKey(k);
}
bool Up(const std::string& name) {
  const std::string k = Key(name);
  return !k.empty() && Input::GetKeyUp(k);
}
std::string AnyKeyDown() { return Input::KeyDownThisFrame(); }

}  // namespace rw::KeyBindings
