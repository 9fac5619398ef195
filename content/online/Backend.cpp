/*
 * Decides which backend the game talks to and starts the network service to match. StartBackend
 * fills gaps in the command line's options from the settings file, then from a default, and takes
 * one of three paths: offline, a given address, or a server inside the process. Each successful
 * path sets DefaultServerURL and adds a shutdown hook that stops the network.
 */
#include "content/online/Backend.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/net/Net.h"
#include "game/online/LoginPanel.h"
#include "game/online/NetworkAPImanager.h"
#include "game/player/PlayerSeams.h"
#include "server/src/RugServer.h"

namespace content {
namespace {
// On a blank string the first erase gets npos and clears everything; npos + 1 then wraps to 0,
// which is valid on an empty string. Stripping '\r' lets files with Windows line ends work.
std::string Trim(std::string s) {
  s.erase(0, s.find_first_not_of(" \t\r"));
  s.erase(s.find_last_not_of(" \t\r") + 1);
  return s;
}

// `key = value` lines; '#' and ';' start comments.
void ReadSettingsFile(const std::string& path, BackendOptions& options) {
  std::ifstream in(path);
  if (!in) return;
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    // Splits at the first '=', so a value may itself contain one.
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    // Fills a value only while it is empty, so the command line wins over the file, and the first
    // of two equal keys wins over the second.
    if (key == "backend" && options.Backend.empty()) options.Backend = value;
    if (key == "backend-ca" && options.ExtraCa.empty()) options.ExtraCa = value;
  }
}

}  // namespace

// Each step looks the client up when it runs, so these can be set before the client exists; until
// then the uploads and the rank request do nothing.
void ConnectBackendSeams() {
  PlayerSeams::ShowSignUpPanel = [] { LoginPanel::ShowUI(); };
  PlayerSeams::RequestRankRecord = [](GameHandler&) {
    if (NetworkAPImanager* c = NetworkAPImanager::Instance.Get()) c->PlayerRankDisplay({}, {}, true);
  };
  PlayerSeams::UploadCoins = [](GameHandler&) {
    if (NetworkAPImanager* c = NetworkAPImanager::Instance.Get()) c->UpdatePlayerCoins();
  };
  PlayerSeams::UploadScore = [](GameHandler&) {
    if (NetworkAPImanager* c = NetworkAPImanager::Instance.Get()) c->NewScore();
  };
}

void AddBackendOptions(CLI::App& cli, BackendOptions& options) {
  cli.add_option("--backend", options.Backend,
                 "Backend server address (https://...), builtin (the game runs its own on loopback; the default "
                 "when playing), or none (offline; the default of headless runs)");
  cli.add_option("--backend-ca", options.ExtraCa, "A PEM file of one more certificate authority to trust")
      ->check(CLI::ExistingFile);
}

bool StartBackend(rw::App& app, BackendOptions options) {
  ReadSettingsFile((std::filesystem::path(app.DataDir()) / "settings.ini").string(), options);
  rw::Net::SetExtraCaFile(options.ExtraCa);
  rw::World& world = app.GetWorld();
  world.AddPhaseHook(rw::World::Phase::FrameStart, [] { rw::Net::Poll(); });
  // Must come before the offline branch, which replaces ShowSignUpPanel with a log line; in the
  // other order the panel would come back.
  ConnectBackendSeams();
  // Headless runs are tests and tools: like the sound device, the built-in server is only
  // started when asked for, so runs stay independent of each other and quick.
  if (options.Backend.empty()) options.Backend = app.Options().Headless ? "none" : "builtin";

  if (options.Backend == "none") {
    // Signing up needs a backend; the panel would only offer a button that cannot work.
    PlayerSeams::ShowSignUpPanel = [] { rw::Log::Info("player: playing offline; signing up waits for a backend"); };
    rw::Net::Start(rw::NetBackend::Null);
    rw::Net::SetReachableOverride(false);
    NetworkAPImanager::DefaultServerURL = "";
    rw::Log::Info("backend: none; playing offline");
    app.AddShutdownHook([] { rw::Net::Shutdown(); });
    return true;
  }
  rw::Net::Start(rw::NetBackend::Curl);
  if (options.Backend != "builtin") {
    std::string url = options.Backend;
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
      rw::Log::Error("backend: \"{}\" is not an http:// or https:// address (or none)", options.Backend);
      rw::Net::Shutdown();
      return false;
    }
    NetworkAPImanager::DefaultServerURL = url;
    rw::Log::Info("backend: {}", url);
    app.AddShutdownHook([] { rw::Net::Shutdown(); });
    return true;
  }

  // The embedded server: loopback only, plain HTTP (nothing leaves the machine).
  rws::ServerConfig config;
  config.Listen = "127.0.0.1";
  // Port 0 asks the system for a free port; Start returns the one in use, which goes into the
  // address below.
  config.Port = 0;
  config.DataDir = (std::filesystem::path(app.DataDir()) / "backend").string();
  config.Threads = 1;
  config.DbWorkers = 2;
  config.LogLevel = "warn";
  config.AccessLog = false;
  std::shared_ptr<rws::RugServer> server;
  try {
    std::filesystem::create_directories(config.DataDir);
    server = std::make_shared<rws::RugServer>(config);
    std::uint16_t port = server->Start();
    NetworkAPImanager::DefaultServerURL = "http://127.0.0.1:" + std::to_string(port);
    rw::Log::Info("backend: in the game, on {}", NetworkAPImanager::DefaultServerURL);
  } catch (const std::exception& e) {
    // The game still plays; coins and score wait in the outbox for a later run.
    rw::Log::Error("backend: the built-in server could not start ({}); playing offline", e.what());
    server.reset();
    NetworkAPImanager::DefaultServerURL = "";
    // The curl service is already running here, so the override marks the backend as unreachable
    // instead.
    rw::Net::SetReachableOverride(false);
  }
  // The captured pointer keeps the server alive after this function returns. The network client
  // shuts down first, then the server is stopped and waited for before it is destroyed; `mutable`
  // allows that reset.
  app.AddShutdownHook([server]() mutable {
    rw::Net::Shutdown();
    if (server) {
      server->Stop();
      server->Wait();
      server.reset();
    }
  });
  return true;
}

}  // namespace content
