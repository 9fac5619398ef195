/*
 * Sends each line to three places: the stderr printer, the captures alive at that moment, and a
 * bounded ring of recent lines. They share one state object built on first use. Nothing here locks
 * and the printer is a single-threaded one, so all logging must stay on one thread.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace rw {
namespace {
constexpr size_t RecentCapacity = 100;

struct LogState {
  std::shared_ptr<spdlog::logger> Printer;
  std::deque<LogLine> Ring;
  std::vector<LogCapture*> Captures;
  LogLevel PrintLevel = LogLevel::Info;
  bool PrintEnabled = true;

  LogState() {
    Printer = spdlog::stderr_color_st("rugwright");
    Printer->set_pattern("[%l] %v");
    // Lets debug lines through the printer, whose default level of info would drop them, so
    // PrintLevel alone decides what is shown.
    Printer->set_level(spdlog::level::debug);
    if (const char* e = std::getenv("RW_LOG"); e && std::strcmp(e, "debug") == 0) PrintLevel = LogLevel::Debug;
  }
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace Log {
void Write(LogLevel level, std::string text) {
  LogState& s = State();
  if (s.PrintEnabled && level >= s.PrintLevel) s.Printer->log(ToSpd(level), text);
  // Captures take copies first because the ring then moves the text away.
  for (LogCapture* c : s.Captures) c->Lines_.push_back({level, text});
  s.Ring.push_back({level, std::move(text)});
  // One line is added per call, so dropping one is enough: the 101st line pushes out the first.
  if (s.Ring.size() > RecentCapacity) s.Ring.pop_front();
}
void SetPrintLevel(LogLevel level) { State().PrintLevel = level; }
void SetPrintEnabled(bool enabled) { State().PrintEnabled = enabled; }
std::vector<LogLine> Recent() { return {State().Ring.begin(), State().Ring.end()}; }
void ClearRecent() { State().Ring.clear(); }
}  // namespace Log

// Registers this object's address, which is why captures can't be copied and must unregister on
// destruction.
LogCapture::LogCapture() { State().Captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& v = State().Captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }
bool LogCapture::Contains(LogLevel level, const std::string& text) const {
  return std::any_of(Lines_.begin(), Lines_.end(), [&](const LogLine& l) {
    return l.Level == level && l.Text.find(text) != std::string::npos;
  });
}
// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(const std::string& text) const {
  return static_cast<int>(std::count_if(Lines_.begin(), Lines_.end(), [&](const LogLine& l) {
    return l.Text.find(text) != std::string::npos;
  }));
}

}  // namespace rw
