#pragma once
// The "ErrorMessagePOP" template: the eleven messages of the message popup in the game's
// look (timed notices as toasts, questions as dialogs), with their buttons wired to the
// popup's actions.

namespace rw {
class World;
}

namespace content {
void RegisterMessagePopupTemplate(rw::World& world);
}
