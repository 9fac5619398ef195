#pragma once
// Named keyboard actions and the key each is bound to. The game defines its actions once
// at start-up (name, default key, label for the settings); code asks for the action, never
// for a key, so a player's rebinding reaches every use. Keys are Input's key names.
//
//   KeyBindings::Define("OpenSettings", "Escape", "Settings");
//   if (KeyBindings::Down("OpenSettings")) ...

#include <string>
#include <vector>

namespace rw::KeyBindings {

struct Action {
  std::string Name;
  std::string Label;
  std::string DefaultKey;
  std::string Key;
};

// Adds an action (again: keeps its current key, updates the label and default).
void Define(const std::string& name, const std::string& defaultKey, const std::string& label);
// The key of an action; empty for an unknown action.
std::string Key(const std::string& name);
// Binds `key` to `name`. An action that had this key takes the one `name` gives up, so no
// key ever does two things. False for an unknown action or an empty key.
bool Rebind(const std::string& name, const std::string& key);
void ResetAll();
const std::vector<Action>& All();

bool Down(const std::string& name);
bool Held(const std::string& name);
bool Up(const std::string& name);

// The key pressed this frame, if any (the rebinding row listens with it).
std::string AnyKeyDown();  // = Input::KeyDownThisFrame()

}  // namespace rw::KeyBindings
