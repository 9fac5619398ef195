// rugwright: the game. Opens a window and plays, or runs headless under a script.

#include "content/GameSetup.h"
#include "content/SensesDemo.h"
#include "content/Services.h"
#include "content/online/Backend.h"
#include "content/audio/ClipBanks.h"
#include "content/fx/MeshDeformation.h"
#include "content/fx/ParticleDrawing.h"
#include "content/fx/PhysicsParticleQuery.h"
#include "content/settings/DesktopSetup.h"
#include "content/settings/ShellSetup.h"
#include "engine/app/App.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowSettings.h"
#include "engine/ui/UISystem.h"
#include "packaging/Version.h"

// Registers the command-line options, then gives App::Run a setup callback that brings the game up
// in order: renderer, window settings, UI, audio, services, backend, content, first scene, and
// last a requested session or demo. When a checked step fails, the callback returns false and
// skips the rest. The option strings live in main and are captured by reference, because Run does
// the parsing and the callback reads them afterwards.
int main(int argc, char** argv) {
  rw::App app("rugwright", "Rugwright: run a rug-cleaning shop.");
  app.Cli().set_version_flag("--version", rwbuild::VersionLine("rugwright"));
  std::string contentDir;
  content::AddOptions(app.Cli(), contentDir);
  std::string session;
  content::AddSessionOption(app.Cli(), session);
  content::BackendOptions backend;
  content::AddBackendOptions(app.Cli(), backend);
  std::string configDir;
  content::AddConfigOption(app.Cli(), configDir);
  std::string demo;
  // IsMember rejects other values at parsing, so below demo is either empty or `senses`.
  app.Cli().add_option("--demo", demo, "Show an engine demonstration instead of the shop (senses)")
      ->check(CLI::IsMember({"senses"}));
  // Stays empty when the option isn't given, which the callback maps to Auto.
  std::string renderer;
  app.Cli()
      .add_option("--renderer", renderer,
                  "gl draws the frames; null draws nothing (cameras, clicks and the dump still work). "
                  "Default: gl where an OpenGL context opens, else null")
      ->check(CLI::IsMember({"gl", "null"}));
  std::string drawFrames = "read";
  app.Cli()
      .add_option("--draw-frames", drawFrames,
                  "Headless gl: read draws only the frames a screenshot or capture reads (the same "
                  "pictures, far faster); every draws each frame (to profile the renderer)")
      ->check(CLI::IsMember({"read", "every"}));
  int rc = app.Run(argc, argv, [&](rw::App& a) {
    // Without a GL context the game still runs under the null renderer (and tests its
    // logic); it draws nothing.
    const rw::RenderRequest request = renderer == "gl"     ? rw::RenderRequest::Gl
                                      : renderer == "null" ? rw::RenderRequest::Null
                                                           : rw::RenderRequest::Auto;
    if (rw::Renderer::Start(a.GetWorld(), a.GetDisplay().NativeWindow(), request) == rw::RenderBackend::None) {
      rw::Log::Error("render: --renderer gl: no OpenGL context opened here (--renderer null runs without pictures)");
      return false;
    }
    // Each stop hook is added right after its own subsystem starts, so one that never started has
    // none. Audio has no hook; it is shut down after Run.
    a.AddShutdownHook([] { rw::Renderer::Stop(); });
    // With a window the draw policy is left as it is, whatever `--draw-frames` says.
    if (a.Options().Headless && drawFrames == "read") rw::Renderer::SetDrawPolicy(rw::DrawPolicy::OnRead);
    rw::WindowSettings::Attach(a.GetDisplay().NativeWindow(), [&a](bool on) { a.GetDisplay().SetVsync(on); });
    a.AddShutdownHook([] { rw::WindowSettings::Detach(); });
    rw::UI::Start(a.GetWorld());
    a.AddShutdownHook([] { rw::UI::Stop(); });
    // Headless runs never open a sound device: the same sound states, no driver noise.
    rw::AudioServer::Start(a.Options().Headless ? rw::AudioDevice::Silent : rw::AudioDevice::Auto);
    content::GameClips();
    content::StartGameServices(a);
    if (!content::StartBackend(a, backend)) return false;
    content::InstallParticleCollisions();
    content::InstallParticleDrawing();
    content::InstallMeshDeformation();
    if (!content::SetUpGame(a.GetWorld(), contentDir)) return false;
    content::StartDesktopSettings(a, configDir);
    // Comes after SetUpGame, and a requested session starts on top of the loaded scene.
    a.GetWorld().LoadSceneNow(0);
    if (!content::StartRequestedSession(a.GetWorld(), session)) return false;
    // The demonstration brings its own camera and panel: show it in a scene of its own.
    if (demo == "senses") {
      // Registering must precede loading by the same index, and the demonstration is built last so
      // that its objects land in the new scene rather than in scene 0.
      a.GetWorld().RegisterScene(3, "Demo", [] { content::AddShellObjects(); });
      a.GetWorld().LoadSceneNow(3);
      content::BuildSensesDemo();
    }
    return true;
  });
  // Reached whether or not the setup succeeded, so audio is closed after a failed start too.
  rw::AudioServer::Shutdown();
  return rc;
}
