#include "engine/app/App.h"

#include "engine/app/GameControllers.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace rw {
namespace {
App* CurrentApp = nullptr;
}

App::App(const std::string& name, const std::string& description) : Name_(name), Cli_(description, name) {
  CurrentApp = this;
  Cli_.add_flag("--headless", Options_.Headless, "Run without a window at a fixed frame time");
  Cli_.add_option("--script", Options_.Script, "Headless script to run (see docs/headless.md)")
      ->check(CLI::ExistingFile);
  Cli_.add_option("--frame-time", Options_.FrameTime, "Seconds per frame in headless runs (0.0001 to 1)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // A range check alone lets NaN through (every comparison with it is false).
            float v = 0;
            return ParseFrameTime(text, v) ? "" : "wants seconds from 0.0001 to 1, not '" + text + "'";
          },
          "SECONDS"))
      ->capture_default_str();
  Cli_.add_option("--size", Options_.Size, "Window or headless frame size, WxH (16x16 to 7680x4320)")
      ->capture_default_str();
  Cli_.add_flag("--fullscreen", Options_.Fullscreen, "Open the window fullscreen");
  Cli_.add_flag("--no-vsync", Options_.NoVsync, "Do not wait for the display's refresh");
  Cli_.add_option("--data-dir", Options_.DataDir,
                  "Where saves live (default $XDG_DATA_HOME/rugwright, else ~/.local/share/rugwright)");
  Cli_.add_flag("--quiet", Options_.Quiet, "Print only warnings and errors");
  Cli_.add_flag("--script-help", Options_.ScriptHelp, "Print the headless script commands and exit");
}

App::~App() {
  Shutdown();
  if (CurrentApp == this) CurrentApp = nullptr;
}

App* App::Current() { return CurrentApp; }

namespace {
// Whole decimal digits, and nothing else, into a bounded int.
bool Digits(const std::string& s, int max, int& out) {
  if (s.empty() || s.size() > 6) return false;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > max) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

bool App::ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !Digits(text.substr(0, x), MaxWidth, w) || !Digits(text.substr(x + 1), MaxHeight, h) ||
      w < 16 || h < 16)
    return false;
  width = w, height = h;
  return true;
}

bool App::ParseFrameTime(const std::string& text, float& seconds) {
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0.0001 || v > 1.0) return false;
  seconds = static_cast<float>(v);
  return true;
}

std::string App::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (std::filesystem::path(xdg) / "rugwright").string();
  const char* home = std::getenv("HOME");
  return (std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "rugwright").string();
}

int App::Run(int argc, char** argv, const std::function<bool(App&)>& setup) {
  try {
    Cli_.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; every refused option is a wrong command line, which
    // exits 2 as a wrong script does.
    return Cli_.exit(e) == 0 ? 0 : 2;
  }
  if (Options_.Quiet) Log::SetPrintLevel(LogLevel::Warning);
  if (!ParseSize(Options_.Size, Options_.Width, Options_.Height)) {
    std::cerr << Name_ << ": --size wants WxH from 16x16 to " << MaxWidth << "x" << MaxHeight
              << ", for example 1280x720, not '" << Options_.Size << "'\n";
    return 2;
  }
  if (!Options_.Script.empty()) Options_.Headless = true;
  // The game adds commands while it sets up, so the grammar is printed after that, from a
  // headless start that opens no window and runs no frame.
  if (Options_.ScriptHelp) {
    Options_.Headless = true;
    Options_.Quiet = true;
    Log::SetPrintLevel(LogLevel::Error);
  }
  if (Options_.DataDir.empty()) Options_.DataDir = DefaultDataDir();

  if (!Options_.Headless && !DisplayAvailable()) {
    std::cerr << Name_ << ": no display was found, so no window can open.\n"
              << "Run it headless instead:  " << Name_ << " --headless --script FILE\n"
              << "(scripts/sample.rws is an example; see docs/headless.md), or under a virtual display:\n"
              << "  xvfb-run -s '-screen 0 1280x720x24' " << Name_ << "\n";
    return 1;
  }

  Prefs_.Open((std::filesystem::path(Options_.DataDir) / "prefs.sqlite").string());
  Prefs::SetStore(&Prefs_);
  World_ = std::make_unique<World>();
  Display_ = Options_.Headless ? MakeHeadlessDisplay() : MakeWindowDisplay();
  Display_->SetVsync(!Options_.NoVsync);
  if (!Display_->Open(Options_.Width, Options_.Height, "Rugwright", Options_.Fullscreen)) {
    std::cerr << Name_ << ": the window could not open; try --headless\n";
    return 1;
  }
  Screen::SetSize(Display_->Width(), Display_->Height());
  InputFeed::Reset();
  if (setup && !setup(*this)) return 1;
  if (Options_.ScriptHelp) {
    std::cout << ScriptDriver::Help();
    Shutdown();
    return 0;
  }

  int rc = Options_.Headless ? RunHeadless() : RunWindowed();
  Shutdown();
  return rc;
}

void App::SetFocus(bool focused) {
  World_->SendApplicationFocus(focused);
  if (!focused) Prefs_.Flush();
}

void App::TellWhyNothingIsSaved() {
  // The log line is written once by the store; a window also shows it once per reason.
  const std::string& problem = Prefs_.Problem();
  if (problem == NoticeShown_) return;
  NoticeShown_ = problem;
  if (!problem.empty())
    Display_->ShowNotice("Rugwright: progress cannot be saved",
                         "Progress cannot be saved: " + problem + ".\n\nThe game plays on; what you do now is kept "
                         "only until you quit, unless saving works again before then.");
}

bool App::StepFrame(float dt, const std::function<void()>& feed) {
  TellWhyNothingIsSaved();
  InputFeed::BeginFrame();
  DisplayEvents ev = Display_->Pump();
  if (feed) feed();
  if (Display_->IsHeadless()) GameControllers::PumpHeadless();
  GameControllers::Feed(dt, {static_cast<float>(Display_->Width()), static_cast<float>(Display_->Height())});
  if (ev.Resized) Screen::SetSize(Display_->Width(), Display_->Height());
  if (ev.FocusChanged) SetFocus(ev.Focused);
  if (ev.Quit) QuitRequested_ = true;
  World_->Tick(dt);
  Display_->Present();
  return !QuitRequested_;
}

int App::RunWindowed() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!QuitRequested_) {
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    StepFrame(dt, {});
    if (Display_->Vsync()) {
      // Without a renderer that waits for the refresh, keep to about 60 frames a second.
      auto spent = clock::now() - now;
      auto frame = std::chrono::microseconds(16667);
      if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
  }
  return 0;
}

int App::RunHeadless() {
  if (Options_.Script.empty()) {
    std::cerr << Name_ << ": --headless needs --script FILE (see docs/headless.md)\n";
    return 2;
  }
  ScriptDriver driver(
      Options_.Script, Options_.FrameTime,
      [this](const std::function<void()>& feed) { return StepFrame(Options_.FrameTime, feed); },
      [this](bool focused) { SetFocus(focused); });
  return driver.Run();
}

void App::Shutdown() {
  if (ShutDown_ || !World_) return;
  ShutDown_ = true;
  World_->SendApplicationQuit();
  Prefs_.Flush();
  World_.reset();
  for (auto& hook : ShutdownHooks_) hook();
  ShutdownHooks_.clear();
  if (Display_) Display_->Close();
  Prefs::SetStore(nullptr);
  Prefs_.Close();
}

}  // namespace rw
