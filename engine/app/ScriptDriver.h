#pragma once
// Runs a headless script: one command a line, advancing game time in whole frames.
//
//   # comment
//   wait SECONDS
//   press X Y | move X Y [SECONDS] | release
//   click PATH | scrub PATH SECONDS
//   key NAME | screenshot FILE | dump FILE
//   expect JSON-POINTER OP VALUE      (== != < <= > >= contains)
//   timescale VALUE | focus on|off | quit
//   set JSON-POINTER VALUE | call NAME [ARGS...]   (developer commands, DevCommands.h)
//
// Exit codes: 0 all went well, 1 an expect failed, 2 the script itself is wrong (unknown
// command, bad number, missing element), with the file and line in the message.
//
// Every command, built in or added by the game (ScriptExtensions), is one entry of one
// table with its usage and a line of help; Help() prints them (`rugwright --script-help`).

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rw {

class SceneObject;

class ScriptDriver {
 public:
  // Advances one frame; `feed` runs after the frame's input was reset and before the
  // frame is simulated. Returns false once the game asked to quit.
  using StepFn = std::function<bool(const std::function<void()>& feed)>;
  using FocusFn = std::function<void(bool)>;

  ScriptDriver(std::string path, float frameTime, StepFn step, FocusFn focus = {});
  // How long `await` keeps running frames (seconds of real time) before it fails.
  static constexpr int AwaitLimitSeconds = 30;
  // A shorter limit for `await`, for harnesses that run many scripts (never longer).
  void LimitAwait(int seconds) { AwaitLimit_ = std::clamp(seconds, 0, AwaitLimitSeconds); }
  // The longest game time one line may run (wait, move, scrub): longer runs are several lines.
  static constexpr float MaxLineSeconds = 600;
  // Pointer positions beyond this many pixels from the window are a mistake, not a place.
  static constexpr float MaxPointerPixels = 100000;
  // The fastest game time may run against frame time.
  static constexpr float MaxTimeScale = 100;

  int Run();
  int RunText(const std::string& text);

  // The grammar: one line per command, built-in ones first, then those the game added so
  // far, then the names `click` and `scrub` accept besides paths.
  static std::string Help();
  // Every command name in the table, built-in and added.
  static std::vector<std::string> CommandNames();

  // A built-in command: the line's words (the command first) and the whole line.
  using BuiltIn = int (ScriptDriver::*)(const std::vector<std::string>& words, const std::string& line);

 private:
  int Execute(const std::string& line);
  static void RegisterBuiltIns();

  int Wait(const std::vector<std::string>& w, const std::string& line);
  int Press(const std::vector<std::string>& w, const std::string& line);
  int Move(const std::vector<std::string>& w, const std::string& line);
  int Release(const std::vector<std::string>& w, const std::string& line);
  int Click(const std::vector<std::string>& w, const std::string& line);
  int Scrub(const std::vector<std::string>& w, const std::string& line);
  int LocateCommand(const std::vector<std::string>& w, const std::string& line);
  int Key(const std::vector<std::string>& w, const std::string& line);
  int Type(const std::vector<std::string>& w, const std::string& line);
  int Pad(const std::vector<std::string>& w, const std::string& line);
  int Screenshot(const std::vector<std::string>& w, const std::string& line);
  int Dump(const std::vector<std::string>& w, const std::string& line);
  int Expect(const std::vector<std::string>& w, const std::string& line);
  int Await(const std::vector<std::string>& w, const std::string& line);
  int Set(const std::vector<std::string>& w, const std::string& line);
  int Call(const std::vector<std::string>& w, const std::string& line);
  int Timescale(const std::vector<std::string>& w, const std::string& line);
  int Focus(const std::vector<std::string>& w, const std::string& line);
  int Quit(const std::vector<std::string>& w, const std::string& line);

  void Frames(float seconds, const std::function<void(int frame, int count)>& feed = {});
  bool Step(const std::function<void()>& feed);
  int Fail(int code, const std::string& message);
  int Locate(const std::string& path, float& x, float& y, float& w, float& h);

  std::string Path_;
  int AwaitLimit_ = AwaitLimitSeconds;
  int Line_ = 0;
  float FrameTime_;
  StepFn Step_;
  FocusFn Focus_;
  float PointerX_ = 0, PointerY_ = 0;
  bool Quit_ = false;
};

// Commands and names the game adds while the objects behind them exist: `tool 3` takes a
// tool into use in a cleaning session; `scrub rug 4` aims at whatever "rug" names now.
// A command answers an empty string when it worked, otherwise the reason (exit code 2).
// `usage` is the line as a script writes it ("tool ID"), `help` what it does, in one line;
// both go into the grammar that --script-help prints. A built-in name cannot be taken.
namespace ScriptExtensions {
using Command = std::function<std::string(const std::vector<std::string>& args)>;
void AddCommand(const std::string& name, Command command, std::string usage = {}, std::string help = {});
void RemoveCommand(const std::string& name);
using Target = std::function<SceneObject*()>;
void AddTarget(const std::string& name, Target target);
void RemoveTarget(const std::string& name);
}  // namespace ScriptExtensions

// Evaluates one `expect` against a dump; an empty string means it holds, otherwise
// the reason it does not. Throws std::invalid_argument for a malformed expectation.
std::string CheckExpectation(const nlohmann::json& dump, const std::string& pointer, const std::string& op,
                             const std::string& value);
// A script's VALUE: JSON when it parses, else the text itself (a bare word). Throws
// std::invalid_argument for JSON nested deeper than any dump member.
nlohmann::json ScriptValue(const std::string& text);

}  // namespace rw
