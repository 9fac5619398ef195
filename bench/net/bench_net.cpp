// What 100 requests in flight cost the game thread per frame, as a share of a 1/60 s frame.
// Each iteration is one frame: the service's Poll (the replies that arrived run their
// callbacks) and sending new requests to keep 100 in flight; the rest of the frame is slept,
// as a game that keeps 60 frames a second would. "Answered" runs against the real backend
// on loopback (its health call), so replies arrive every frame; "Waiting" against a peer
// that never answers, so the 100 only wait.
#include <chrono>
#include <filesystem>
#include <thread>

#include "bench/RatioMain.h"
#include "engine/net/Net.h"
#include "server/src/RugServer.h"
#include "tests/support/ScriptedHttpPeer.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int InFlight = 100;
constexpr auto Frame = std::chrono::microseconds(16667);

void RunFrames(benchmark::State& state, const std::string& url) {
  rw::Net::Start(rw::NetBackend::Curl);
  int outstanding = 0;
  long answered = 0;
  double spentTotal = 0;
  auto send = [&] {
    rw::HttpRequest r;
    r.Url = url;
    r.TimeoutMs = 60000;
    rw::Net::Send(r, [&](rw::HttpReply&& reply) {
      --outstanding;
      if (reply.Outcome == rw::HttpOutcome::Success) ++answered;
    });
    ++outstanding;
  };
  for (auto _ : state) {
    auto start = Clock::now();
    rw::Net::Poll();
    while (outstanding < InFlight) send();
    auto spent = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    spentTotal += std::chrono::duration<double>(spent).count();
    if (spent < Frame) std::this_thread::sleep_for(Frame - spent);
  }
  state.counters["answered_per_frame"] = static_cast<double>(answered) / static_cast<double>(state.iterations());
  // The ratio's figure with more digits than the ratio table prints.
  state.counters["percent_of_frame"] = 100.0 * spentTotal / static_cast<double>(state.iterations()) * 60.0;
  rw::Net::Shutdown();
}

void NetFrame100Answered(benchmark::State& state) {
  auto folder = std::filesystem::temp_directory_path() / "rw-bench-net";
  std::filesystem::create_directories(folder);
  rws::ServerConfig config;
  config.Port = 0;
  config.DataDir = folder.string();
  config.LogLevel = "warn";
  config.AccessLog = false;
  config.RateLimit = 0;
  rws::RugServer server(config);
  std::uint16_t port = server.Start();
  RunFrames(state, "http://127.0.0.1:" + std::to_string(port) + "/healthz");
  server.Stop();
  server.Wait();
  std::filesystem::remove_all(folder);
}

void NetFrame100Waiting(benchmark::State& state) {
  rwtest::ScriptedHttpPeer peer;
  peer.SetDefault(rwtest::PeerAction::Hang());
  RunFrames(state, peer.Base() + "/slow");
  peer.Stop();
}

// The reference: one frame at 60 frames a second.
void SixtiethOfASecond(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(1.0 / 60.0);
}

BENCHMARK(NetFrame100Answered)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(NetFrame100Waiting)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(SixtiethOfASecond)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  return rwbench::RunWithRatios(argc, argv,
                                {{"NetFrame100Answered/iterations:300/manual_time", "SixtiethOfASecond/iterations:10/manual_time", true},
                                 {"NetFrame100Waiting/iterations:300/manual_time", "SixtiethOfASecond/iterations:10/manual_time", true}});
}
