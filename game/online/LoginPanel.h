#pragma once
// The sign-up panel: asks a new player for a user name and registers it with the backend.
// Opened at start while the player has not signed up; the sign-up reply closes it, or
// shows the server's refusal in red under the name field so the player can try again.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class LoginPanel : public rw::Component {
  RW_COMPONENT(LoginPanel)

  inline static rw::Handle<LoginPanel> instance;
  static constexpr const char* TemplateName = "LogInPanel";
  static constexpr const char* BlankNameText = "Username cannot be empty or only spaces.";

  rw::Handle<rw::Text> ErrorMsg;
  rw::Handle<rw::InputField> playerUsername;

  static LoginPanel* ShowUI();
  void RemapReferences(const rw::CloneMap& map) override {
    map.Remap(ErrorMsg);
    map.Remap(playerUsername);
  }
  void SignUp();
  // Plays on without signing up (the panel opens again at the next start): without it a
  // player whose backend cannot be reached would be held on this panel for good.
  void Later();
  void DestroyPanel();
  // Empty, or only white space.
  static bool IsBlank(const std::string& name);
};
