// rugwright: the game. Opens a window and plays, or runs headless under a script.

#include "content/GameSetup.h"
#include "content/audio/ClipBanks.h"
#include "content/fx/PhysicsParticleQuery.h"
#include "engine/app/App.h"
#include "engine/audio/AudioServer.h"

int main(int argc, char** argv) {
  rw::App app("rugwright", "Rugwright: run a rug-cleaning shop.");
  std::string contentDir;
  content::AddOptions(app.Cli(), contentDir);
  int rc = app.Run(argc, argv, [&](rw::App& a) {
    // Headless runs never open a sound device: the same sound states, no driver noise.
    rw::AudioServer::Start(a.Options().Headless ? rw::AudioDevice::Silent : rw::AudioDevice::Auto);
    content::GameClips();
    content::InstallParticleCollisions();
    if (!content::SetUpGame(a.GetWorld(), contentDir)) return false;
    a.GetWorld().LoadSceneNow(0);
    return true;
  });
  rw::AudioServer::Shutdown();
  return rc;
}
