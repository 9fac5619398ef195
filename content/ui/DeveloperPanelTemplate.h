#pragma once
// The "DeveloperPanel" template: a dialog with a title, the notification text and a
// close button, in the shared look.

namespace rw {
class World;
}

namespace content {
void RegisterDeveloperPanelTemplate(rw::World& world);
}
