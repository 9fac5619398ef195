#pragma once
// A World with one Solver, fed scripted keys and pointer presses frame by frame, and
// read-backs of the solver's buffers.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fluid/Compute.h"
#include "engine/input/Input.h"
#include "game/fluid/Solver.h"
#include "tests/support/FrameDriver.h"

namespace rw {
inline void PrintTo(ComputeBackend b, std::ostream* os) { *os << ComputeBackendName(b); }
}  // namespace rw

namespace fluidtest {

inline const char* Name(rw::ComputeBackend b) { return rw::ComputeBackendName(b); }
inline std::string BackendParamName(const ::testing::TestParamInfo<rw::ComputeBackend>& p) { return Name(p.param); }

// Backends to run a test on: always the CPU, and GL where the machine has it.
inline std::vector<rw::ComputeBackend> Backends() {
  std::vector<rw::ComputeBackend> out{rw::ComputeBackend::Cpu};
  if (rw::Compute::GlAvailable()) out.push_back(rw::ComputeBackend::Gl);
  return out;
}

// The bucket of a cell in a hash of `buckets`, written out apart from the kernels so a
// change there shows.
inline uint32_t Bucket(glm::ivec3 c, uint32_t buckets) {
  uint32_t h = (static_cast<uint32_t>(c.x) * 73856093u) ^ (static_cast<uint32_t>(c.y) * 19349663u) ^
               (static_cast<uint32_t>(c.z) * 83492791u);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h % buckets;
}

struct SolverWorld : rwtest::FrameDriver<SolverWorld> {
  rw::World World;
  Solver* S = nullptr;

  SolverWorld() { rw::InputFeed::Reset(); }
  ~SolverWorld() { rw::InputFeed::Reset(); }

  Solver* Make(rw::ComputeBackend backend, const std::function<void(Solver&)>& configure = {}) {
    rw::SceneObject* o = World.CreateObject("Water");
    S = o->AddComponent<Solver>();
    S->solverShader = rw::ComputeProgram::Load("FluidSolver", backend);
    if (configure) configure(*S);
    return S;
  }

  // A key pressed in one frame and released in the next.
  void Key(const std::string& name) {
    Frame([&] { rw::InputFeed::Key(name, true); });
    Frame([&] { rw::InputFeed::Key(name, false); });
  }

  std::vector<Solver::Particle> Particles() const { return S->particlesBuffer.GetData<Solver::Particle>(); }
  template <typename T>
  std::vector<T> Read(const rw::ComputeBuffer& b) const {
    return b.GetData<T>();
  }
};

}  // namespace fluidtest
