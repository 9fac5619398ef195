// The processor backend: buffers in memory, kernels as TBB loops (CpuKernels.cpp).
// Dispatches run to completion before returning, so Finish has nothing to wait for.

#include <cstring>
#include <vector>

#include "engine/fluid/cpu/CpuKernels.h"

namespace rw::detail {
namespace {

class CpuBuffer final : public ComputeBufferImpl {
 public:
  // Rounds up to whole words with at least 12 bytes to spare: 32 bytes take 47 / 4 = 11 words, and
  // 0 bytes still take 3. All start at zero.
  CpuBuffer(int count, int stride)
      : ComputeBufferImpl(ComputeBackend::Cpu, count, stride), Words_((Bytes() + 15) / 4, 0u) {}
  void SetData(const void* data, size_t bytes) override { std::memcpy(Words_.data(), data, bytes); }
  void GetData(void* out, size_t bytes) const override { std::memcpy(out, Words_.data(), bytes); }
  void* Storage() { return Words_.data(); }

 private:
  std::vector<uint32_t> Words_;
};

class CpuProgram final : public ComputeProgramImpl {
 public:
  // A kernel's position in `kernels` is the index Dispatch takes, so the order must match the one
  // KernelsOfProgram gives for this name.
  CpuProgram(const std::string& name, std::vector<CpuKernel> kernels)
      : ComputeProgramImpl(ComputeBackend::Cpu, name, *KernelsOfProgram(name)), Fns_(std::move(kernels)) {}
  // Kernels see only the total number of groups, 4 x 2 x 1 arriving as 8, and multiply it by their
  // own group size where they need threads.
  void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) override {
    Fns_[static_cast<size_t>(kernel)](CpuArgs(*this, kernel, groupsX * groupsY * groupsZ));
  }
  void Finish() override {}

 private:
  std::vector<CpuKernel> Fns_;
};

}  // namespace

void* CpuArgs::Storage(ComputeBufferImpl* b) {
  // The cast below checks nothing at run time, so the backend tag has to be tested first.
  RW_ASSERT(b->Backend == ComputeBackend::Cpu, "a GL buffer reached a CPU kernel");
  return static_cast<CpuBuffer*>(b)->Storage();
}

std::unique_ptr<ComputeBufferImpl> CreateCpuBuffer(int count, int stride) {
  return std::make_unique<CpuBuffer>(count, stride);
}

std::shared_ptr<ComputeProgramImpl> CreateCpuProgram(const std::string& name) {
  // Keep each list in kernel index order; inserting in the middle shifts every later index.
  if (name == "FluidSolver")
    return std::make_shared<CpuProgram>(
        name, std::vector<CpuKernel>{CpuResetCounter, CpuInsertToBucket, CpuSolverPrefixSum1, CpuSolverPrefixSum2,
                                     CpuSolverPrefixSum3, CpuSort, CpuCalcHashRange, CpuCalcPressure, CpuCalcForces,
                                     CpuCalcPCA, CpuStep, CpuMoveParticles, CpuDebugHash});
  if (name == "PrefixSum")
    return std::make_shared<CpuProgram>(name, std::vector<CpuKernel>{CpuPrefixSum1, CpuPrefixSum2, CpuPrefixSum3});
  // An unknown name gives null, which the caller has to handle.
  return nullptr;
}

}  // namespace rw::detail
