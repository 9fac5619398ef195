#pragma once
// The online pieces in a small game of their own: an in-memory preference store that
// outlives each run (so a test can quit and start again), a World whose first scene holds
// the interface roots, the player state and the backend client, the network service, and
// frames at 1/60 s that also give the network time (a millisecond each) until a condition
// holds. Backends: a real server on loopback (RealServer) or the scripted peer.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "content/PlayerState.h"
#include "content/online/Backend.h"
#include "content/online/OnlineScreens.h"
#include "content/ui/InterfaceSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/Net.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "game/online/NetworkAPImanager.h"
#include "game/online/WebRequest.h"
#include "game/player/GameHandler.h"
#include "game/player/PlayerSeams.h"
#include "game/player/SaveKeys.h"
#include "game/ui/UiSeams.h"
#include "server/src/RugServer.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/ScriptedHttpPeer.h"

namespace onlinetest {

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rw::Prefs::SetStore(&Store);
    PlayerSeams::Clear();
    UiSeams::Clear();
    rw::InputFeed::Reset();
    ASSERT_TRUE(rw::Net::Start(rw::NetBackend::Curl));
    WebRequest::TimeoutMs = 3000;
    WebRequest::ConnectTimeoutMs = 2000;
  }
  void TearDown() override {
    EndRun();
    rw::Net::Shutdown();
    rw::Net::SetReachableOverride(std::nullopt);
    WebRequest::TimeoutMs = 15000;
    WebRequest::ConnectTimeoutMs = 5000;
    PlayerSeams::Clear();
    UiSeams::Clear();
    rw::Prefs::SetStore(nullptr);
  }

  // A new run of the game on the same store, against the backend at `url`.
  GameHandler* StartGame(const std::string& url, const content::GameData& data = playertest::SmallGame()) {
    EndRun();
    World = std::make_unique<rw::World>();
    rw::UI::Start(*World);
    content::SetUpInterface(*World);
    content::RegisterOnlineScreens(*World);
    content::ConnectBackendSeams();
    World->AddPhaseHook(rw::World::Phase::FrameStart, [] { rw::Net::Poll(); });
    NetworkAPImanager::DefaultServerURL = url;
    Data = data;
    World->RegisterScene(0, "MainMenu", [this] {
      rw::UIFactory::Canvas("MainCanvas")->SetName("MainCanvas");
      content::AddPlayerState(*Data);
      content::AddBackendClient();
    });
    World->RegisterScene(1, "Cleaning", [] {});
    World->LoadSceneNow(0);
    return GameHandler::instance.Get();
  }
  // Values written before the first run survive it (a new save format wipes the store once).
  void KeepSaveFormat(const content::GameData& data = playertest::SmallGame()) {
    Store.SetInt(GameHandler::ResetKey(data.Start.ResetData), 1);
  }
  // Quitting: the quit hooks, then the store's flush; the World goes.
  void Quit() {
    if (!World) return;
    World->SendApplicationQuit();
    Store.Flush();
    EndRun();
  }
  void EndRun() {
    if (!World) return;
    World.reset();
    rw::UI::Stop();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      World->Tick(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Frames until `done` holds; false after `seconds` of wall time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 8) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) return false;
      Frames(1);
    }
    return true;
  }
  // Frames until nothing is in flight (every reply handled).
  bool Settle(double seconds = 8) {
    Frames(1);
    return RunUntil([] { return rw::Net::InFlight() == 0; }, seconds);
  }
  NetworkAPImanager& Client() { return *NetworkAPImanager::Instance.Get(); }
  GameHandler& Player() { return *GameHandler::instance.Get(); }

  rw::PrefStore Store;
  std::unique_ptr<rw::World> World;
  std::optional<content::GameData> Data;
};

inline std::string TempFolder(const std::string& tag) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("rw-online-" + tag + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The real backend on a free loopback port with a fresh SQLite file.
class RealServer {
 public:
  explicit RealServer(std::string folder, std::string cert = {}, std::string key = {}) : Folder_(std::move(folder)) {
    Config_.Listen = "127.0.0.1";
    Config_.Port = 0;
    Config_.DataDir = Folder_;
    Config_.Threads = 1;
    Config_.DbWorkers = 2;
    Config_.LogLevel = "warn";
    Config_.AccessLog = false;
    Config_.RateLimit = 0;
    Config_.TlsCert = std::move(cert);
    Config_.TlsKey = std::move(key);
    Start();
  }
  ~RealServer() { Stop(); }
  void Start() {
    Server_ = std::make_unique<rws::RugServer>(Config_);
    Port_ = Server_->Start();
    Config_.Port = Port_;  // a restart comes back on the same address
  }
  void Stop() {
    if (!Server_) return;
    Server_->Stop();
    Server_->Wait();
    Server_.reset();
  }
  std::string Base() const {
    return std::string(Config_.TlsCert.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(Port_);
  }
  const rws::ServerConfig& Config() const { return Config_; }

 private:
  std::string Folder_;
  rws::ServerConfig Config_;
  std::unique_ptr<rws::RugServer> Server_;
  std::uint16_t Port_ = 0;
};

}  // namespace onlinetest
