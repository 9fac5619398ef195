#pragma once
// Seeded mutation fuzzing for the game's text inputs (content files, scripts): mutations of
// real inputs, each run in a child process so a crash, an abort or a hang is caught per
// input and named with the input that caused it. RW_FUZZ_INPUTS sets the number of inputs
// (the default run takes 1,000; ctest's long entries 100,000).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace rwtest::fuzz {

inline long Inputs(long fallback = 1000) {
  const char* env = std::getenv("RW_FUZZ_INPUTS");
  return env && *env ? std::atol(env) : fallback;
}

// Pieces a hostile or careless hand puts into a text: structure, numbers at and past every
// limit, bytes no text should hold.
inline const std::vector<std::string>& Tokens() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> v = {"{", "}", "[", "]", ",", ":", "\"", "true", "false", "null", "-1", "0", "1e30",
                                  "1e39", "-1e39", "nan", "inf", "0x10", "99999999999", "4294967296", "-2147483649",
                                  "2147483647", "1e-45", "0.5", "\"x\"", "\\u0000", std::string(1, '\0'), "\xff\xfe",
                                  "\n", " ", "\t", "#", "/", "/0", "/-", "~1", "==", "contains", "<=", "1e308"};
    v.push_back(std::string(70000, '[') + std::string(70000, ']'));
    v.push_back(std::string(3000, '{'));
    v.push_back(std::string(100000, 'x'));
    return v;
  }();
  return t;
}

// One to four edits: a flipped byte, a cut, an inserted token, a duplicated slice, a cut-off
// end, or a line of another input spliced in.
inline std::string Mutate(std::string s, std::mt19937_64& rng, const std::vector<std::string>& others) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    const size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
    switch (rng() % 6) {
      case 0:
        if (at < s.size()) s[at] = static_cast<char>(rng());
        break;
      case 1:
        s.erase(at, rng() % 16);
        break;
      case 2:
        s.insert(at, Tokens()[rng() % Tokens().size()]);
        break;
      case 3:
        if (!s.empty()) s.insert(at, s.substr(rng() % s.size(), rng() % 64));
        break;
      case 4:
        if (rng() % 4 == 0) s.resize(at);
        break;
      default:
        if (!others.empty()) {
          const std::string& o = others[rng() % others.size()];
          if (!o.empty()) s.insert(at, o.substr(rng() % o.size(), 1 + rng() % 80));
        }
    }
  }
  return s;
}

struct Outcome {
  bool Signalled = false;
  int Signal = 0;
  int Code = 0;
  bool Hung() const { return Signalled && Signal == SIGALRM; }
};

// Runs `body` in a child that may take `seconds` (then SIGALRM ends it); its return value is
// the child's exit code.
inline Outcome Isolated(const std::function<int()>& body, unsigned seconds = 30) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(seconds);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  Outcome out;
  out.Signalled = WIFSIGNALED(status);
  out.Signal = out.Signalled ? WTERMSIG(status) : 0;
  out.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// What a failing input becomes: a file beside the test, named in the failure.
inline std::string Keep(const std::string& dir, const std::string& name, const std::string& input) {
  const std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << input;
  return path;
}

}  // namespace rwtest::fuzz
