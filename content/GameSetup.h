#pragma once
// Start-up of the game's content: reads and checks the set-up data, then registers the
// scenes built from it. A fault in the data stops the start with one clear error line.

#include <string>

namespace CLI {
class App;
}
namespace rw {
class World;
}

namespace content {
// Adds --content-dir to the command line (left empty: the shipped data, FindContentDir).
void AddOptions(CLI::App& cli, std::string& contentDir);
// Reads the data of contentDir, or of the place FindContentDir finds when it is empty, and
// logs which folder it used and why. False, with the fault logged, when there is none or it
// cannot be used.
bool SetUpGame(rw::World& world, const std::string& contentDir);

// --session N|tutorial: start straight into a cleaning session on rug position N or the
// tutorial rug (a developer and test shortcut). Empty: the shop as usual.
void AddSessionOption(CLI::App& cli, std::string& session);
// After the first scene is loaded: sets up the player state for the session and loads the
// cleaning scene. False, with the reason logged, for a position that has no rug.
bool StartRequestedSession(rw::World& world, const std::string& session);
}  // namespace content
