// The server at its open-file limit: started under a low `ulimit -n` and flooded with more
// connections than descriptors, it must lower its connection cap, neither spin nor flood its
// log, and serve again as soon as the flood goes.
#include "tests/server/RawSocket.h"
#include "tests/server/TestSupport.h"

#include "server/src/DescriptorLimit.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this; the server inherits the test's environment
// through it.
extern char** environ;

using namespace rwtest;

namespace {

// utime + stime of a process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // The process name may itself hold spaces and brackets, so counting starts after the last ")"
  // and the space behind it, at field 3. Skipping 11 fields leads to field 14, utime.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  double utime = 0, stime = 0;
  fields >> utime >> stime;
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

TEST(DescriptorLimit, AServerAtItsOpenFileLimitStaysResponsive) {
  rws::RaiseDescriptorLimit();  // this process holds the flood's client ends
  std::string folder = TempFolder(), log = folder + "/server.log", portFile = folder + "/port";
  // exec turns the shell into the server, so pid is the server's own for the CPU reading and the
  // signal. After the script, sh takes the server's path as $0 and the options as $@.
  std::string script = "ulimit -n 256 && exec \"$0\" \"$@\" >" + log + " 2>&1";
  std::vector<std::string> args = {"/bin/sh", "-c", script, RW_SERVER_EXE, "--data-dir", folder, "--port", "0",
                                   "--port-file", portFile, "--threads", "2", "--db-workers", "2", "--rate-limit", "0",
                                   "--max-connections-per-address", "0", "--no-access-log"};
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must not change until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);
  int port = 0;
  // Waits up to about 10 seconds (400 x 25 ms) for the port file.
  for (int i = 0; i < 400 && port == 0; ++i) {
    std::ifstream in(portFile);
    if (!(in >> port)) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_GT(port, 0) << "server did not start";
  {
    // 400 connections exceed the 256 descriptors. They close together at the end of this block,
    // which ends the flood.
    std::vector<std::unique_ptr<RawSocket>> flood;
    for (int i = 0; i < 400; ++i) flood.push_back(std::make_unique<RawSocket>(static_cast<std::uint16_t>(port)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    double before = CpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A thread spinning for the whole second would use about 1.0 second of CPU time.
    EXPECT_LT(CpuSeconds(pid) - before, 0.3) << "the server spins at its limit";
  }
  bool served = false;
  for (int i = 0; i < 40 && !served; ++i) {
    HttpClient c("http://127.0.0.1:" + std::to_string(port));
    served = c.Get("/healthz").Status == 200;
    if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(served) << "the server must serve again once the flood goes";
  kill(pid, SIGTERM);
  int status = 0;
  // Waiting for the exit first means the log is complete when it is read.
  waitpid(pid, &status, 0);
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_THAT(text, ::testing::HasSubstr("--max-connections lowered from 10000 to"));
  std::size_t warnings = 0;
  for (auto at = text.find("accept failed"); at != std::string::npos; at = text.find("accept failed", at + 1)) ++warnings;
  EXPECT_LE(warnings, 3u) << text.substr(0, 2000);
  EXPECT_LT(text.size(), 20000u);
  std::filesystem::remove_all(folder);
}
