/*
 * Checks the typed name and hands it to the backend client, which reports back through the panel's
 * error label. The panel stays open after SignUp, since only the reply tells whether the name was
 * accepted.
 */
#include "game/online/LoginPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/NetworkAPImanager.h"
#include "game/ui/PanelPattern.h"

LoginPanel* LoginPanel::ShowUI() { return PanelPattern::ShowUI(instance, TemplateName, "MainCanvas2"); }

bool LoginPanel::IsBlank(const std::string& name) {
  return name.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

void LoginPanel::SignUp() {
  std::string name = playerUsername ? playerUsername->text : std::string();
  if (IsBlank(name)) {
    if (ErrorMsg) {
      ErrorMsg->color = {1, 0, 0, 1};
      ErrorMsg->text = BlankNameText;
    }
    return;
  }
  NetworkAPImanager* client = NetworkAPImanager::Instance.Get();
  if (!client) {
    rw::Log::Error("sign-up: there is no backend client in this run");
    return;
  }
  // LoginUser takes the name from the client's Username, so it must be set first. The name is
  // passed on untrimmed.
  client->Username = name;
  client->LoginUser(ErrorMsg);
}

void LoginPanel::Later() {
  rw::Log::Info("sign-up: put off until the next start");
  DestroyPanel();
}

void LoginPanel::DestroyPanel() { PanelPattern::Close(*this); }
