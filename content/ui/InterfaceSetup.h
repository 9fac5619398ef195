#pragma once
// Wires the shared interface pieces into the game at start-up: registers their templates
// (message popup, developer panel), points the session's popup seams at the message popup
// and the interface sounds at a player of the synthesized clips, and adds the "popups" and
// "assistant" members of the state dump and the ui.* developer calls (docs/headless.md).

namespace rw {
class World;
}

namespace content {
void SetUpInterface(rw::World& world);
// The seams alone (tests that build their own scenes use it).
void InstallInterfaceSeams();
}  // namespace content
