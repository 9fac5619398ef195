// rugwright: the game. Opens a window and plays, or runs headless under a script.

#include "content/GameSetup.h"
#include "content/SensesDemo.h"
#include "content/Services.h"
#include "content/audio/ClipBanks.h"
#include "content/fx/MeshDeformation.h"
#include "content/fx/ParticleDrawing.h"
#include "content/fx/PhysicsParticleQuery.h"
#include "content/settings/DesktopSetup.h"
#include "engine/app/App.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

int main(int argc, char** argv) {
  rw::App app("rugwright", "Rugwright: run a rug-cleaning shop.");
  std::string contentDir;
  content::AddOptions(app.Cli(), contentDir);
  std::string session;
  content::AddSessionOption(app.Cli(), session);
  std::string configDir;
  content::AddConfigOption(app.Cli(), configDir);
  std::string demo;
  app.Cli().add_option("--demo", demo, "Show an engine demonstration instead of the shop (senses)")
      ->check(CLI::IsMember({"senses"}));
  int rc = app.Run(argc, argv, [&](rw::App& a) {
    // Without a GL context the game still runs (and tests its logic); it draws nothing.
    if (!rw::Renderer::Start(a)) rw::Log::Warning("render: running without pictures");
    rw::UI::Start(a.GetWorld());
    a.AddShutdownHook([] { rw::UI::Stop(); });
    // Headless runs never open a sound device: the same sound states, no driver noise.
    rw::AudioServer::Start(a.Options().Headless ? rw::AudioDevice::Silent : rw::AudioDevice::Auto);
    content::GameClips();
    content::StartGameServices(a);
    content::InstallParticleCollisions();
    content::InstallParticleDrawing();
    content::InstallMeshDeformation();
    if (!content::SetUpGame(a.GetWorld(), contentDir)) return false;
    content::StartDesktopSettings(a, configDir);
    a.GetWorld().LoadSceneNow(0);
    if (!content::StartRequestedSession(a.GetWorld(), session)) return false;
    // The demonstration brings its own camera and panel: show it in the empty city scene.
    if (demo == "senses") {
      a.GetWorld().LoadSceneNow(2);
      content::BuildSensesDemo();
    }
    return true;
  });
  rw::AudioServer::Shutdown();
  return rc;
}
