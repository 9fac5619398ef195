#pragma once
// The developer notification panel: a message from the people who make the game (a note
// the backend holds for the player, or news such as newly unlocked houses). ShowUI()
// opens the "DeveloperPanel" template under "MainCanvas"; the caller writes the text
// into NotificationDetails. CloseDeveloperPanel() removes it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace rw {
class Text;
}

class DeveloperPanelScript : public rw::Component {
  RW_COMPONENT(DeveloperPanelScript)

  inline static rw::Handle<DeveloperPanelScript> instance;
  rw::Handle<rw::Text> NotificationDetails;

  static constexpr const char* TemplateName = "DeveloperPanel";
  static DeveloperPanelScript* ShowUI();

  void Awake() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(NotificationDetails); }
  void CloseDeveloperPanel();
};
