#pragma once
// The processor forms of the compute kernels. Each one runs the threads that its
// dispatch would run on the graphics processor (groups x group size), as TBB loops;
// threads past the particle or bucket count do nothing, as in the shaders.

#include <cstdint>
#include <string>

#include "engine/core/Assert.h"
#include "engine/fluid/ComputeImpl.h"

namespace rw::detail {

class CpuArgs {
 public:
  CpuArgs(const ComputeProgramImpl& program, int kernel, int groups)
      : Program(program), Kernel(kernel), Groups(groups) {}

  template <typename T>
  struct View {
    T* Data;
    int64_t Count;  // elements of T
    T& operator[](int64_t i) const { return Data[i]; }
  };

  template <typename T>
  View<T> Buf(const char* name) const {
    ComputeBufferImpl* b = Program.BufferOf(Kernel, name);
    RW_ASSERT(b != nullptr, "compute kernel dispatched without one of its buffers; bind it with SetBuffer");
    return {static_cast<T*>(Storage(b)), static_cast<int64_t>(b->Bytes() / sizeof(T))};
  }
  float F(const char* name) const {
    auto it = Program.Floats.find(name);
    return it == Program.Floats.end() || it->second.empty() ? 0.0f : it->second[0];
  }
  int I(const char* name) const {
    auto it = Program.Ints.find(name);
    return it == Program.Ints.end() ? 0 : it->second;
  }
  // `count` floats of a vector parameter; zeros past what was set.
  void V(const char* name, float* out, size_t count) const {
    auto it = Program.Floats.find(name);
    for (size_t i = 0; i < count; ++i)
      out[i] = it != Program.Floats.end() && i < it->second.size() ? it->second[i] : 0.0f;
  }

  const ComputeProgramImpl& Program;
  const int Kernel;
  const int Groups;

 private:
  static void* Storage(ComputeBufferImpl* b);
};

using CpuKernel = void (*)(const CpuArgs&);

// Kernels of "FluidSolver", in its kernel order.
void CpuResetCounter(const CpuArgs&);
void CpuInsertToBucket(const CpuArgs&);
void CpuSolverPrefixSum1(const CpuArgs&);
void CpuSolverPrefixSum2(const CpuArgs&);
void CpuSolverPrefixSum3(const CpuArgs&);
void CpuSort(const CpuArgs&);
void CpuCalcHashRange(const CpuArgs&);
void CpuCalcPressure(const CpuArgs&);
void CpuCalcForces(const CpuArgs&);
void CpuCalcPCA(const CpuArgs&);
void CpuStep(const CpuArgs&);
void CpuMoveParticles(const CpuArgs&);
void CpuDebugHash(const CpuArgs&);
// Kernels of "PrefixSum" over "arr".
void CpuPrefixSum1(const CpuArgs&);
void CpuPrefixSum2(const CpuArgs&);
void CpuPrefixSum3(const CpuArgs&);

}  // namespace rw::detail
