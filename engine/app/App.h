#pragma once
// The application: command line, data folder, preference store, display, and the
// frame loop, windowed in real time or headless at a fixed frame time under a script.
// The game adds its options to Cli() and its scenes and services in the set-up call.
// Quit and focus loss reach components as hooks; the preference store is flushed
// after the quit hooks ran, so what they saved reaches the disk.

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Display.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace rw {

struct AppOptions {
  bool Headless = false;
  std::string Script;
  float FrameTime = 1.0f / 60.0f;
  std::string Size = "1280x720";
  int Width = 1280, Height = 720;
  bool Fullscreen = false;
  bool NoVsync = false;
  std::string DataDir;
  bool Quiet = false;
  // Print the script grammar (every command, the game's own included) and stop.
  bool ScriptHelp = false;
};

class App {
 public:
  App(const std::string& name, const std::string& description);
  ~App();

  CLI::App& Cli() { return Cli_; }
  // Parses the command line, then runs `setup` (scenes, services) and plays.
  // Returns the process exit code.
  int Run(int argc, char** argv, const std::function<bool(App&)>& setup);

  const AppOptions& Options() const { return Options_; }
  World& GetWorld() { return *World_; }
  PrefStore& GetPrefs() { return Prefs_; }
  Display& GetDisplay() { return *Display_; }
  const std::string& DataDir() const { return Options_.DataDir; }
  void RequestQuit() { QuitRequested_ = true; }
  void SetFocus(bool focused);
  static App* Current();
  // Runs at shutdown after the World is gone and before the display closes (services
  // that hold GPU or device resources let go of them here).
  void AddShutdownHook(std::function<void()> hook) { ShutdownHooks_.push_back(std::move(hook)); }

  // One frame: reset input, feed, simulate, present. False once quitting.
  bool StepFrame(float dt, const std::function<void()>& feed);

  // Where saves live when --data-dir is not given.
  static std::string DefaultDataDir();
  // The largest frame the renderer is asked for (8K); bigger ones only grind.
  static constexpr int MaxWidth = 7680, MaxHeight = 4320;
  // "WxH" in whole pixels, 16 to the maximum each, nothing before or after.
  static bool ParseSize(const std::string& text, int& width, int& height);
  // A finite number of seconds from 0.0001 to 1.
  static bool ParseFrameTime(const std::string& text, float& seconds);

 private:
  int RunWindowed();
  int RunHeadless();
  void Shutdown();
  void TellWhyNothingIsSaved();

  std::string Name_;
  CLI::App Cli_;
  AppOptions Options_;
  PrefStore Prefs_;
  std::unique_ptr<World> World_;
  std::unique_ptr<Display> Display_;
  bool QuitRequested_ = false;
  bool ShutDown_ = false;
  std::string NoticeShown_;  // the store's problem a notice was shown for
  std::vector<std::function<void()>> ShutdownHooks_;
};

}  // namespace rw
