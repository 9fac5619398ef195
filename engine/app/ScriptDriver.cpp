/*
 * Plays a text script against the running game. Run loads the file, RunText goes through it line
 * by line, and Execute looks the first word up in a shared table that holds both the driver's own
 * methods and the commands the game added. Commands that act on the game pass a feed to Step,
 * which runs one frame through the function given at construction; checks read a freshly built
 * dump and run no frame themselves. A command answers 0 to go on, 1 for a failed check or 2 for a
 * mistake in the script, and the first answer other than 0 ends the run.
 */
#include "engine/app/ScriptDriver.h"

#include "engine/app/GameControllers.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "engine/app/DevCommands.h"
#include "engine/app/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debug/DebugDump.h"
#include "engine/debug/ScreenLocator.h"
#include "engine/input/Input.h"

namespace rw {
namespace {
using nlohmann::json;

// Plain decimal numbers only: an optional sign, digits with at most one point, an optional
// exponent, and nothing after (no hexadecimal, no inf or nan, no byte after the number).
bool ParseFloat(const std::string& s, float& out) {
  // The shape is checked by hand because strtod alone would also take "0x10", "inf" and leading
  // blanks. "5.", ".5" and "-1e3" pass; ".", "1e" and "1.2.3" do not.
  const size_t n = s.size();
  size_t i = 0, digits = 0;
  // Tests the bound itself, so the code below may ask about the position just past the end.
  auto digit = [&](size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  for (bool point = false; i < n; ++i) {
    if (digit(i))
      ++digits;
    else if (s[i] == '.' && !point)
      point = true;
    else
      break;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i != n) return false;
  // Converted as a double so that the range can be checked before narrowing: 1e39 is a finite
  // double but too big for a float, and 1e999 comes back infinite. Both are refused, and out is
  // left alone on failure.
  const double d = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

// Splits on white space of all kinds, so the carriage return of a line with Windows endings does
// not stick to the last word.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream ss(line);
  std::string t;
  while (ss >> t) w.push_back(t);
  return w;
}

// The rest of the line after `n` words, for values that may hold spaces.
std::string RestAfter(const std::string& line, int n) {
  // Each round skips blanks and then one word. With n = 1, "type  two  words" leaves "two  words":
  // the blanks inside the value survive, which joining the split words would lose. A line with
  // nothing after the n words gives an empty text.
  size_t i = 0;
  for (int k = 0; k < n; ++k) {
    i = line.find_first_not_of(" \t", i);
    i = line.find_first_of(" \t", i);
    if (i == std::string::npos) return "";
  }
  i = line.find_first_not_of(" \t", i);
  if (i == std::string::npos) return "";
  std::string r = line.substr(i);
  while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r')) r.pop_back();
  return r;
}

// One entry of the command table: a built-in runs on the driver, an added command on its
// arguments alone.
struct Entry {
  std::string Usage, Help;
  // Null marks a command added by the game; name protection, removal, listing and dispatch all go
  // by this field.
  ScriptDriver::BuiltIn Run = nullptr;
  ScriptExtensions::Command Added;
};

// Made on first use, so commands can be registered before a driver exists. The map sorts by name,
// which is why the order of the built-ins is kept separately.
std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> table;
  return table;
}
// Built-ins in the order the grammar lists them.
std::vector<std::string>& BuiltInOrder() {
  static std::vector<std::string> order;
  return order;
}
// Words that stand for an object in place of a path. The function is asked at each use, so the
// object may change between commands.
std::map<std::string, ScriptExtensions::Target>& Targets() {
  static std::map<std::string, ScriptExtensions::Target> t;
  return t;
}

// The tolerance is relative to b, the expected number, but at least 1e-6. A float 0.1 widened to a
// double is about 0.1000000015 and still equals 0.1; against 2000000 a difference of 2 passes.
bool NumbersClose(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); }
}  // namespace

// Reads the text as JSON first: 300 is a number, true a boolean and "300" in quotes a string. What
// does not parse, such as hello, is taken as a string as it stands.
json ScriptValue(const std::string& text) {
  std::string error;
  if (std::optional<json> v = JsonText::Parse(text, error)) return std::move(*v);
  // Too deep to be a value any dump member holds: a mistake, not a bare word.
  if (error.find("deeper") != std::string::npos) throw std::invalid_argument("the value " + error);
  return text;  // a bare word compares as a string
}

// Gives an empty text when the check holds and the reason when it does not. Mistakes in the check
// itself are thrown as invalid_argument, so that callers can tell a wrong script (2) from a failed
// check (1).
std::string CheckExpectation(const json& dump, const std::string& pointer, const std::string& op,
                             const std::string& value) {
  static const char* const Ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
  // Checked before the pointer is looked up, so a mistyped operator is reported as such even when
  // the value is absent too.
  if (std::find(std::begin(Ops), std::end(Ops), op) == std::end(Ops))
    throw std::invalid_argument("unknown comparison '" + op + "'");
  json expected = ScriptValue(value);
  json::json_pointer ptr;
  const json* found = nullptr;
  try {
    ptr = json::json_pointer(pointer);
    // found points into dump rather than copying the value, so dump has to outlive its use below.
    if (dump.contains(ptr)) found = &dump.at(ptr);
  } catch (const json::exception&) {
    // Not a pointer at all, or an index no list can have (beyond 64 bits).
    throw std::invalid_argument("not a usable JSON pointer: " + JsonText::Quote(pointer));
  }
  // An absent value fails whatever the operator, != included.
  if (!found) return pointer + " is absent from the dump";
  const json& actual = *found;
  auto show = [&] {
    return pointer + " is " + JsonText::Quote(actual) + ", expected " + op + " " + JsonText::Quote(expected);
  };
  if (op == "==" || op == "!=") {
    // Numbers compare by size, so 3 equals 3.0. Otherwise the JSON types must agree: a dumped
    // string "300" does not equal a bare 300, and the script has to write it with its quotes.
    bool eq = actual.is_number() && expected.is_number()
                  ? NumbersClose(actual.get<double>(), expected.get<double>())
                  : actual == expected;
    // For != the right side is false, so the check holds exactly when eq is false.
    return eq == (op == "==") ? "" : show();
  }
  if (op == "<" || op == "<=" || op == ">" || op == ">=") {
    if (!actual.is_number() || !expected.is_number()) return show() + " (not numbers)";
    // Orderings compare exactly, without the tolerance that == has.
    double a = actual.get<double>(), b = expected.get<double>();
    bool ok = op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
    return ok ? "" : show();
  }
  if (op == "contains") {
    // In a list one whole element must equal the value, with no tolerance for numbers; in a text
    // the value may stand anywhere, with case counting.
    if (actual.is_array()) {
      for (auto& e : actual)
        if (e == expected) return "";
      return show();
    }
    if (actual.is_string() && expected.is_string())
      return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos ? "" : show();
    return show() + " (neither a list nor a text)";
  }
  return show();  // unreachable: the operator was checked above
}

void ScriptExtensions::AddCommand(const std::string& name, Command command, std::string usage, std::string help) {
  ScriptDriver::CommandNames();  // the built-ins are in the table before any name is taken
  if (auto it = Table().find(name); it != Table().end() && it->second.Run) {
    Log::Error("script: '{}' is a built-in command; the game cannot take its name", name);
    return;
  }
  // Adding a name again replaces the earlier command along with its usage and help.
  Entry& e = Table()[name];
  e.Usage = usage.empty() ? name : std::move(usage);
  e.Help = help.empty() ? "(added by the game)" : std::move(help);
  e.Added = std::move(command);
}
void ScriptExtensions::RemoveCommand(const std::string& name) {
  // A built-in name is passed over silently, so the game cannot take one out of the table.
  if (auto it = Table().find(name); it != Table().end() && !it->second.Run) Table().erase(it);
}
void ScriptExtensions::AddTarget(const std::string& name, Target target) { Targets()[name] = std::move(target); }
void ScriptExtensions::RemoveTarget(const std::string& name) { Targets().erase(name); }

// Has to run just once, which CommandNames sees to: a second run would put each name into
// BuiltInOrder twice. The order of the rows is the order of the help text.
void ScriptDriver::RegisterBuiltIns() {
  struct Row {
    const char* Name;
    const char* Usage;
    const char* Help;
    BuiltIn Run;
  };
  static const Row Rows[] = {
      {"wait", "wait SECONDS", "advances game time by whole frames", &ScriptDriver::Wait},
      {"press", "press X Y", "pointer to (X, Y) window pixels, origin top left, and pressed (one frame)",
       &ScriptDriver::Press},
      {"move", "move X Y [SECONDS]", "pointer moves there in a straight line over the time (default one frame)",
       &ScriptDriver::Move},
      {"release", "release", "pointer released (one frame)", &ScriptDriver::Release},
      {"click", "click PATH", "press and release on the centre of the element or object at PATH",
       &ScriptDriver::Click},
      {"locate", "locate PATH",
       "prints 'locate PATH X Y W H': the element's or object's rectangle on screen, in window pixels",
       &ScriptDriver::LocateCommand},
      {"scrub", "scrub PATH SECONDS", "sweeps the pressed pointer in a serpentine over the object's screen bounds",
       &ScriptDriver::Scrub},
      {"key", "key NAME", "one key press and release (Space, Escape, A, ...)", &ScriptDriver::Key},
      {"type", "type TEXT", "types the rest of the line into the focused input field (one frame)", &ScriptDriver::Type},
      {"pad", "pad attach|detach|stick X Y|aim PATH|press|hold|release BUTTON",
       "a virtual game controller through SDL: its left stick, its buttons (A, B, Start, LeftShoulder, RightShoulder)",
       &ScriptDriver::Pad},
      {"screenshot", "screenshot FILE", "PNG of the frame (exit 2 under --renderer null)", &ScriptDriver::Screenshot},
      {"dump", "dump FILE", "JSON of the state", &ScriptDriver::Dump},
      {"expect", "expect POINTER OP VALUE",
       "asserts on the current dump: == != < <= > >= contains; VALUE is JSON or a bare word", &ScriptDriver::Expect},
      {"await", "await POINTER OP VALUE",
       "runs frames until the check holds, for what takes real time (a backend's answer); fails after 30 s",
       &ScriptDriver::Await},
      {"timescale", "timescale VALUE", "sets the global time scale", &ScriptDriver::Timescale},
      {"focus", "focus on|off", "the window gains or loses focus (the game saves on loss)", &ScriptDriver::Focus},
      {"quit", "quit", "ends the run (also at the end of the file)", &ScriptDriver::Quit},
      {"set", "set POINTER VALUE", "developer command: writes a value the game exposes, by its dump pointer",
       &ScriptDriver::Set},
      {"call", "call NAME [ARGS...]", "developer command: runs a named action", &ScriptDriver::Call},
  };
  for (const Row& r : Rows) {
    Table()[r.Name] = Entry{r.Usage, r.Help, r.Run, {}};
    BuiltInOrder().push_back(r.Name);
  }
}

std::vector<std::string> ScriptDriver::CommandNames() {
  // The initialiser of a local static runs on the first call and not again; the comma expression
  // turns the registration into such an initialiser.
  static const bool registered = (RegisterBuiltIns(), true);
  (void)registered;
  std::vector<std::string> names = BuiltInOrder();
  // Added names follow the built-ins in alphabetical order. Help relies on the two groups being
  // apart.
  for (const auto& [name, e] : Table())
    if (!e.Run) names.push_back(name);
  return names;
}

std::string ScriptDriver::Help() {
  std::ostringstream out;
  out << "Headless script: one command a line; '#' starts a comment line.\n"
         "Exit codes: 0 all held, 1 an expect failed, 2 the script is wrong (file and line given).\n\n";
  size_t width = 0;
  const std::vector<std::string> names = CommandNames();
  // The widest usage sets the column, so width less a usage's own size cannot go below zero and
  // wrap round when the padding is made.
  for (const std::string& n : names) width = std::max(width, Table().at(n).Usage.size());
  bool added = false;
  for (const std::string& n : names) {
    const Entry& e = Table().at(n);
    // Works as a single heading because the added commands come after the last built-in.
    if (!e.Run && !added) {
      out << "\nAdded by the game:\n";
      added = true;
    }
    out << "  " << e.Usage << std::string(width - e.Usage.size() + 2, ' ') << e.Help << "\n";
  }
  if (!Targets().empty()) {
    out << "\nNames click and scrub take besides paths:";
    for (const auto& [name, target] : Targets()) out << " " << name;
    out << "\n";
  }
  return out.str();
}

ScriptDriver::ScriptDriver(std::string path, float frameTime, StepFn step, FocusFn focus)
    : Path_(std::move(path)), FrameTime_(frameTime), Step_(std::move(step)), Focus_(std::move(focus)) {
  // Fills the table with the built-ins; Execute looks names up without registering them.
  CommandNames();
}

int ScriptDriver::Run() {
  std::ifstream in(Path_);
  if (!in) {
    std::cerr << Path_ << ": cannot read the script\n";
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return RunText(ss.str());
}

// Line number and quit flag start afresh, so one driver can play several texts. When the game
// quits during a command that does not object, the remaining lines are skipped and the result is
// 0.
int ScriptDriver::RunText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  Line_ = 0;
  Quit_ = false;
  while (!Quit_ && std::getline(in, line)) {
    ++Line_;
    int rc = Execute(line);
    if (rc != 0) return rc;
  }
  return 0;
}

// Returns the code it was given, so a command can report and leave in one statement.
int ScriptDriver::Fail(int code, const std::string& message) {
  std::cerr << Path_ << ":" << Line_ << ": " << message << "\n";
  return code;
}

// Runs one frame, and none once the run has quit. Several feeds capture a command's locals by
// reference, so Step_ has to call the feed before it returns and must not keep it.
bool ScriptDriver::Step(const std::function<void()>& feed) {
  if (Quit_) return false;
  if (!Step_(feed)) Quit_ = true;
  return !Quit_;
}

void ScriptDriver::Frames(float seconds, const std::function<void(int, int)>& feed) {
  // Callers bound the seconds; the frame count stays within an int for any frame time.
  const double frames = std::min(static_cast<double>(seconds) / FrameTime_, 1e9);
  // Rounds, and runs at least one frame: at 1/60 s a frame, 0.1 s is 6 frames even if the division
  // lands just under 6, and 0.001 s is still 1.
  int count = std::max(1, static_cast<int>(std::lround(frames)));
  for (int i = 0; i < count && !Quit_; ++i)
    Step([&] {
      // The feed gets the frame's index and the total, so a sweep can work out how far along it
      // is.
      if (feed) feed(i, count);
    });
}

// Fills in the rectangle as left, top, width and height, and leaves the four values alone on
// failure. The error is already printed then, so callers just pass the code on.
int ScriptDriver::Locate(const std::string& path, float& x, float& y, float& w, float& h) {
  auto target = Targets().find(path);
  // A target's name is tried before a path and hides a path spelled the same. Either way a null
  // object ends in the same message.
  SceneObject* obj = target != Targets().end() ? target->second() : World::Current().Find(path);
  if (!obj) return Fail(2, "no active element or object at '" + path + "'");
  auto r = ScreenLocator::Locate(*obj);
  if (!r) return Fail(2, "'" + path + "' has no place on screen");
  x = r->X, y = r->Y, w = r->W, h = r->H;
  return 0;
}

int ScriptDriver::Execute(const std::string& raw) {
  std::string line = raw;
  // Only a '#' that is the first visible character makes a comment, so "type #1" still types "#1".
  if (auto hash = line.find('#'); hash != std::string::npos && line.find_first_not_of(" \t") == hash)
    line.clear();
  auto w = Words(line);
  if (w.empty()) return 0;
  const std::string& cmd = w[0];
  auto it = Table().find(cmd);
  if (it == Table().end()) return Fail(2, "unknown command '" + JsonText::Quote(cmd) + "'");
  // The whole line goes along with the words because type, expect, await and set take their last
  // value from it, blanks included.
  if (it->second.Run) return (this->*it->second.Run)(w, line);
  // An added command gets the words after its name. Text in its answer counts as a mistake in the
  // script, code 2.
  std::string why = it->second.Added(std::vector<std::string>(w.begin() + 1, w.end()));
  return why.empty() ? 0 : Fail(2, cmd + ": " + why);
}

namespace {
// False for a missing word as well as a malformed one; out is set only on success, so callers test
// this before they read the number.
bool Number(const std::vector<std::string>& w, size_t i, float& out) { return i < w.size() && ParseFloat(w[i], out); }
// Negative positions are allowed, since a pointer may lie outside the window, but both directions
// have the same limit.
bool Pixel(const std::vector<std::string>& w, size_t i, float& out) {
  return Number(w, i, out) && std::fabs(out) <= ScriptDriver::MaxPointerPixels;
}
std::string TooLong(const char* cmd) {
  return std::string(cmd) + ": at most " + std::to_string(static_cast<int>(ScriptDriver::MaxLineSeconds)) +
         " seconds a line (split a longer run over several lines)";
}
}  // namespace

int ScriptDriver::Wait(const std::vector<std::string>& w, const std::string&) {
  float s;
  if (w.size() != 2 || !Number(w, 1, s) || s < 0) return Fail(2, "wait needs SECONDS");
  if (s > MaxLineSeconds) return Fail(2, TooLong("wait"));
  // Frames runs at least one frame, so zero seconds has to be kept from it for "wait 0" to do
  // nothing.
  if (s > 0) Frames(s);
  return 0;
}

int ScriptDriver::Press(const std::vector<std::string>& w, const std::string&) {
  float x, y;
  if (w.size() < 3 || !Pixel(w, 1, x) || !Pixel(w, 2, y)) return Fail(2, "press needs X Y (window pixels)");
  if (w.size() != 3) return Fail(2, "press takes X Y");
  // Remembered as the starting point of a later move. The button stays down after this line until
  // something releases it.
  PointerX_ = x, PointerY_ = y;
  Step([&] {
    InputFeed::PointerMove({x, y});
    InputFeed::PointerButton(0, true);
  });
  return 0;
}

int ScriptDriver::Move(const std::vector<std::string>& w, const std::string&) {
  float x, y, s = 0;
  if (w.size() < 3 || !Pixel(w, 1, x) || !Pixel(w, 2, y)) return Fail(2, "move needs X Y (window pixels)");
  if (w.size() > 4 || (w.size() == 4 && (!Number(w, 3, s) || s < 0))) return Fail(2, "move takes X Y [SECONDS]");
  if (s > MaxLineSeconds) return Fail(2, TooLong("move"));
  // The old position is saved before it is overwritten; the feed interpolates from it.
  float x0 = PointerX_, y0 = PointerY_;
  PointerX_ = x, PointerY_ = y;
  Frames(s, [&](int i, int n) {
    // Counts from i + 1, so the last frame lands exactly on the goal. From x 0 to 90 in 3 frames
    // the pointer passes 30, 60 and 90; without SECONDS there is one frame and it jumps there. The
    // button is not touched, so press, move and release make a drag.
    float t = static_cast<float>(i + 1) / static_cast<float>(n);
    InputFeed::PointerMove({x0 + (x - x0) * t, y0 + (y - y0) * t});
  });
  return 0;
}

int ScriptDriver::Release(const std::vector<std::string>& w, const std::string&) {
  if (w.size() != 1) return Fail(2, "release takes nothing");
  Step([] { InputFeed::PointerButton(0, false); });
  return 0;
}

int ScriptDriver::Click(const std::vector<std::string>& w, const std::string&) {
  if (w.size() != 2) return Fail(2, "click needs PATH");
  float x, y, rw, rh;
  if (int rc = Locate(w[1], x, y, rw, rh)) return rc;
  // A rectangle at (100, 50) of 40 by 20 is clicked at (120, 60).
  float cx = x + rw / 2, cy = y + rh / 2;
  PointerX_ = cx, PointerY_ = cy;
  Step([&] {
    InputFeed::PointerMove({cx, cy});
    InputFeed::PointerButton(0, true);
  });
  // The release gets a frame of its own, so the game sees the button down for one frame and then
  // up.
  Step([] { InputFeed::PointerButton(0, false); });
  return 0;
}

int ScriptDriver::LocateCommand(const std::vector<std::string>& w, const std::string&) {
  if (w.size() != 2) return Fail(2, "locate needs PATH");
  float x, y, rw, rh;
  if (int rc = Locate(w[1], x, y, rw, rh)) return rc;
  // endl flushes, so a program reading our output has the rectangle before the next command runs.
  std::cout << "locate " << w[1] << ' ' << x << ' ' << y << ' ' << rw << ' ' << rh << std::endl;
  return 0;
}

int ScriptDriver::Scrub(const std::vector<std::string>& w, const std::string&) {
  float s;
  if (w.size() != 3 || !Number(w, 2, s) || s <= 0) return Fail(2, "scrub needs PATH SECONDS");
  if (s > MaxLineSeconds) return Fail(2, TooLong("scrub"));
  float x, y, rw, rh;
  if (int rc = Locate(w[1], x, y, rw, rh)) return rc;
  // Serpentine rows across the bounds, so every part of the object is passed over.
  // Rows 1/24 of the screen apart, so a scrub takes the same path at any window size.
  const float spacing = 30.0f * static_cast<float>(std::max(1, Screen::Height())) / 720.0f;
  // At a window height of 720 the spacing is 30 pixels, so an object 200 high gets 6 rows; at 1440
  // both double and it is 6 again. Small objects still get 2 rows and large ones no more than 12.
  int rows = std::clamp(static_cast<int>(rh / spacing), 2, 12);
  std::vector<std::pair<float, float>> pts;
  for (int r = 0; r < rows; ++r) {
    // Rows run through the middle of equal bands: 6 rows over 200 pixels lie at about 16.7, 50,
    // 83.3 and so on from the top.
    float py = y + rh * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
    // Even rows run left to right and odd ones back, so the end of a row is straight above the
    // start of the next.
    bool ltr = r % 2 == 0;
    pts.push_back({ltr ? x : x + rw, py});
    pts.push_back({ltr ? x + rw : x, py});
  }
  // cum[i] is the length of the path from its start to pts[i]; the last entry is the whole length.
  std::vector<float> cum{0};
  for (size_t i = 1; i < pts.size(); ++i)
    cum.push_back(cum.back() + std::hypot(pts[i].first - pts[i - 1].first, pts[i].second - pts[i - 1].second));
  // Finds the point at distance d along the path. Going by distance rather than by point keeps the
  // pointer's speed even over the long rows and the short steps between them. A segment without
  // length yields its end point, which avoids dividing by zero.
  auto at = [&](float d) {
    size_t i = 1;
    while (i + 1 < pts.size() && cum[i] < d) ++i;
    float seg = cum[i] - cum[i - 1];
    float t = seg > 0 ? std::clamp((d - cum[i - 1]) / seg, 0.0f, 1.0f) : 1.0f;
    return std::pair<float, float>{pts[i - 1].first + (pts[i].first - pts[i - 1].first) * t,
                                   pts[i - 1].second + (pts[i].second - pts[i - 1].second) * t};
  };
  // Pressing and releasing take a frame each, so a scrub lasts two frames longer than its SECONDS.
  Step([&] {
    InputFeed::PointerMove({pts[0].first, pts[0].second});
    InputFeed::PointerButton(0, true);
  });
  Frames(s, [&](int i, int n) {
    auto [px, py] = at(cum.back() * static_cast<float>(i + 1) / static_cast<float>(n));
    InputFeed::PointerMove({px, py});
    PointerX_ = px, PointerY_ = py;
  });
  Step([] { InputFeed::PointerButton(0, false); });
  return 0;
}

int ScriptDriver::Key(const std::vector<std::string>& w, const std::string&) {
  if (w.size() != 2) return Fail(2, "key needs NAME");
  std::string name = w[1];
  // Checked here so that a misspelt key stops the script, with the known names listed.
  if (!Input::IsKeyName(name))
    return Fail(2, "key: no key named '" + JsonText::Quote(name) +
                       "' (A-Z, 0-9, Space, Escape, Return, Left, Right, Up, Down, Tab, Backspace, LeftShift, F1-F12)");
  Step([&] { InputFeed::Key(name, true); });
  Step([&] { InputFeed::Key(name, false); });
  return 0;
}

int ScriptDriver::Type(const std::vector<std::string>& w, const std::string& line) {
  if (w.size() < 2) return Fail(2, "type needs TEXT");
  std::string text = RestAfter(line, 1);
  // The text arrives in one frame, with its inner blanks kept and those at the end dropped.
  Step([&] { InputFeed::Text(text); });
  return 0;
}

int ScriptDriver::Pad(const std::vector<std::string>& w, const std::string&) {
  // A virtual game controller, through SDL as a real one would come.
  const std::string sub = w.size() > 1 ? w[1] : "";
  if (sub == "attach" && w.size() == 2) {
    if (!GameControllers::AttachVirtual()) return Fail(2, "pad attach: no virtual controller here (SDL 2.24+)");
    // The frame lets the connection event be handled, which opens the pad; until then the stick
    // and the buttons cannot be set.
    Step({});
    return 0;
  }
  if (sub == "detach" && w.size() == 2) {
    GameControllers::DetachVirtual();
    Step({});
    return 0;
  }
  if (sub == "aim" && w.size() == 3) {
    // Steers the pointer onto an element with the stick alone, as a player would: full
    // deflection when far, gentler when near, then the stick back to rest.
    float ex, ey, ew, eh;
    // The place is looked up once, before steering, so an element that moves meanwhile is not
    // followed.
    if (int rc = Locate(w[2], ex, ey, ew, eh)) return rc;
    const glm::vec2 target{ex + ew / 2, ey + eh / 2};
    // At most 900 frames, 15 s at 1/60 s each. Running out is no error: the log line below tells
    // where the pointer ended up.
    for (int frame = 0; frame < 900 && !Quit_; ++frame) {
      const glm::vec2 d = target - Input::MousePosition();
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      if (len < 3) break;
      // Full deflection from 120 pixels away, half at 60, so the pointer slows down as it comes
      // near.
      glm::vec2 stick = d / len * std::clamp(len / 120.0f, 0.0f, 1.0f);
      // Past the dead zone on the stronger axis, or the pointer would stop short.
      const float strongest = std::max(std::abs(stick.x), std::abs(stick.y));
      // 0.35 is 11468 of 32767; past the dead zone of 8000 that leaves about 0.14, or 126 pixels a
      // second. At 60 frames a second this is some 2 pixels a frame, less than the 3 at which the
      // loop stops.
      if (strongest < 0.35f) stick *= 0.35f / strongest;
      if (!GameControllers::SetVirtualStick(stick)) return Fail(2, "pad aim: attach a pad first");
      Step({});
    }
    // The stick holds its value until it is changed, so it is centred here, with a frame for that
    // to take effect.
    GameControllers::SetVirtualStick({0, 0});
    Step({});
    const glm::vec2 at = Input::MousePosition();
    Log::Info("script: pad aimed at {} ({:.0f}, {:.0f}); the pointer is at ({:.0f}, {:.0f})", w[2], target.x, target.y,
              at.x, at.y);
    return 0;
  }
  float x, y;
  if (sub == "stick" && w.size() == 4 && Number(w, 2, x) && Number(w, 3, y) && std::fabs(x) <= 1 &&
      std::fabs(y) <= 1) {
    // Also stays until the next change. The dead zone still applies: 0.2 is 6553 of 32767, under
    // 8000, and moves nothing.
    if (!GameControllers::SetVirtualStick({x, y})) return Fail(2, "pad stick: attach a pad first");
    Step({});
    return 0;
  }
  if ((sub == "press" || sub == "hold" || sub == "release") && w.size() == 3) {
    // A missing pad and an unknown button both give false, so the message covers the two.
    if (!GameControllers::SetVirtualButton(w[2], sub != "release"))
      return Fail(2, "pad " + sub + ": attach a pad first; buttons are A, B, Start, LeftShoulder, RightShoulder");
    Step({});
    // press lets go again a frame later; hold leaves the button down for a later release.
    if (sub == "press") {
      GameControllers::SetVirtualButton(w[2], false);
      Step({});
    }
    return 0;
  }
  return Fail(2, "pad needs attach, detach, stick X Y (each -1 to 1), aim PATH, press|hold|release BUTTON");
}

int ScriptDriver::Screenshot(const std::vector<std::string>& w, const std::string&) {
  if (w.size() != 2) return Fail(2, "screenshot needs FILE");
  // Asked first so that a run without pictures gets a message saying what to change, apart from a
  // failed write.
  if (!FrameCapture::IsAvailable())
    return Fail(2, "screenshot " + w[1] + ": this run draws no pictures (null renderer); run it with --renderer gl");
  if (!FrameCapture::WritePng(w[1])) return Fail(2, "could not write the screenshot " + w[1]);
  return 0;
}

int ScriptDriver::Dump(const std::vector<std::string>& w, const std::string&) {
  if (w.size() != 2) return Fail(2, "dump needs FILE");
  std::ofstream out(w[1]);
  if (!out) return Fail(2, "cannot write " + w[1]);
  // Invalid UTF-8 in a dumped text is replaced; the default handling would throw instead.
  out << DebugDump::Build().dump(2, ' ', false, json::error_handler_t::replace) << "\n";
  return 0;
}

int ScriptDriver::Expect(const std::vector<std::string>& w, const std::string& line) {
  if (w.size() < 4) return Fail(2, "expect needs JSON-POINTER OP VALUE");
  try {
    // The value is taken from the line after three words, so it may hold blanks. A check that
    // fails is code 1; a check that cannot be made is code 2.
    std::string why = CheckExpectation(DebugDump::Build(), w[1], w[2], RestAfter(line, 3));
    if (!why.empty()) return Fail(1, "expect failed: " + why);
  } catch (const std::invalid_argument& e) {
    return Fail(2, e.what());
  } catch (const json::exception& e) {
    return Fail(2, "expect: " + JsonText::Quote(std::string(e.what())));
  }
  return 0;
}

int ScriptDriver::Await(const std::vector<std::string>& w, const std::string& line) {
  if (w.size() < 4) return Fail(2, "await needs JSON-POINTER OP VALUE");
  // Real time, not game time: headless frames may pass far faster than the clock that a backend's
  // answer depends on.
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    std::string why;
    try {
      why = CheckExpectation(DebugDump::Build(), w[1], w[2], RestAfter(line, 3));
    } catch (const std::invalid_argument& e) {
      return Fail(2, e.what());
    } catch (const json::exception& e) {
      return Fail(2, "await: " + JsonText::Quote(std::string(e.what())));
    }
    // The check comes before the first frame, so a condition that already holds costs none.
    if (why.empty()) return 0;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(AwaitLimit_))
      return Fail(1, "await gave up after " + std::to_string(AwaitLimit_) + " s: " + why);
    // Once the game has quit no frame can change the dump, so the wait ends as a failed check.
    if (!Step([] {})) return Fail(1, "await: the game quit first: " + why);
  }
}

int ScriptDriver::Set(const std::vector<std::string>& w, const std::string& line) {
  if (w.size() < 3) return Fail(2, "set needs JSON-POINTER VALUE");
  std::string why;
  try {
    why = DevCommands::Set(w[1], ScriptValue(RestAfter(line, 2)));  // a bare word is a text
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!why.empty()) return Fail(2, "set " + JsonText::Quote(w[1]) + ": " + JsonText::Quote(why));
  return 0;
}

int ScriptDriver::Call(const std::vector<std::string>& w, const std::string&) {
  if (w.size() < 2) return Fail(2, "call needs NAME [ARGS...]");
  std::string why;
  try {
    // The arguments are passed as plain words split at blanks, not read as JSON.
    why = DevCommands::Invoke(w[1], std::vector<std::string>(w.begin() + 2, w.end()));
  } catch (const json::exception& e) {
    why = e.what();
  }
  if (!why.empty()) return Fail(2, "call " + JsonText::Quote(w[1]) + ": " + JsonText::Quote(why));
  return 0;
}

int ScriptDriver::Timescale(const std::vector<std::string>& w, const std::string&) {
  float v;
  // Zero is allowed. Frames counts by the frame time alone, so "wait 1" runs the same number of
  // frames at every scale.
  if (w.size() != 2 || !Number(w, 1, v) || v < 0 || v > MaxTimeScale)
    return Fail(2, "timescale needs a value from 0 to " + std::to_string(static_cast<int>(MaxTimeScale)));
  Time::SetTimeScale(v);
  return 0;
}

int ScriptDriver::Focus(const std::vector<std::string>& w, const std::string&) {
  if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return Fail(2, "focus needs on or off");
  // Runs no frame; without a focus function the command does nothing.
  if (Focus_) Focus_(w[1] == "on");
  return 0;
}

int ScriptDriver::Quit(const std::vector<std::string>&, const std::string&) {
  // Ends the script's loop with success; Step also refuses further frames from here on.
  Quit_ = true;
  return 0;
}

}  // namespace rw
