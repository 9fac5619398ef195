#pragma once
// Where the game's backend is. `--backend URL` names a server ("https://play.example");
// `--backend none` plays offline; `--backend builtin` runs the backend inside the game: the
// server library on a free loopback port, its database in DATA_DIR/backend, stopped when
// the game ends. Without the option the settings file DATA_DIR/settings.ini may say
// `backend = ...`; otherwise a played game uses builtin and a headless run none. `--backend-ca FILE` (or `backend-ca = FILE`) trusts one more
// certificate authority, for a server with its own certificate; verification stays on.

#include <string>

namespace CLI {
class App;
}
namespace rw {
class App;
}

namespace content {
struct BackendOptions {
  std::string Backend;  // URL, builtin or none; empty: the settings file, then the default
  std::string ExtraCa;
};
void AddBackendOptions(CLI::App& cli, BackendOptions& options);
// Starts the network service and, by default, the embedded server; fills the backend
// client's address and the seams that reach it. False (logged) only when a server given
// on the command line cannot be used as an address.
bool StartBackend(rw::App& app, BackendOptions options);
// The player state's backend steps (sign-up panel, rank record, coin and score uploads)
// reach the backend client.
void ConnectBackendSeams();
}  // namespace content
