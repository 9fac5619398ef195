#pragma once
// Developer log: debug, information, warning and error lines, on stderr and in a ring of
// the most recent lines that the headless dump and the tests read back. Debug lines are
// for whoever works on the game: kept in the ring and the captures, printed only when the
// environment has RW_LOG=debug.
// Tests capture lines with LogCapture instead of parsing stderr.

#include <fmt/format.h>

#include <deque>
#include <string>
#include <vector>

namespace rw {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel Level;
  std::string Text;
};

const char* LogLevelName(LogLevel level);

namespace Log {
void Write(LogLevel level, std::string text);
// Lines below this level are kept in the ring but not printed.
void SetPrintLevel(LogLevel level);
void SetPrintEnabled(bool enabled);
// The most recent lines, oldest first (at most 100).
std::vector<LogLine> Recent();
void ClearRecent();

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}
}  // namespace Log

// Collects every line written while it lives; several may be alive at once.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return Lines_; }
  bool Contains(const std::string& text) const;
  bool Contains(LogLevel level, const std::string& text) const;
  int Count(const std::string& text) const;
  void Clear() { Lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string);
  std::vector<LogLine> Lines_;
};

}  // namespace rw
