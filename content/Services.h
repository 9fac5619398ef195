#pragma once
// The engine services the game runs on besides drawing and the interface: physics and
// texture painting for the World, and the pointer ray through the main camera that the
// tools aim with. Started once at set-up, stopped when the application shuts down.

namespace rw {
class App;
}

namespace content {
void StartGameServices(rw::App& app);
}
