#pragma once
// What the compute front (Compute.h) needs of a backend. Private to engine/fluid.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fluid/Compute.h"

namespace rw::detail {

class ComputeBufferImpl {
 public:
  ComputeBufferImpl(ComputeBackend backend, int count, int stride) : Backend(backend), Count(count), Stride(stride) {}
  virtual ~ComputeBufferImpl() = default;
  size_t Bytes() const { return static_cast<size_t>(Count) * static_cast<size_t>(Stride); }
  virtual void SetData(const void* data, size_t bytes) = 0;
  virtual void GetData(void* out, size_t bytes) const = 0;

  const ComputeBackend Backend;
  const int Count;
  const int Stride;
};

using BufferSlot = std::shared_ptr<std::unique_ptr<ComputeBufferImpl>>;

class ComputeProgramImpl {
 public:
  ComputeProgramImpl(ComputeBackend backend, std::string name, std::vector<std::string> kernels)
      : Backend(backend), Name(std::move(name)), Kernels(std::move(kernels)), Bound(Kernels.size()) {}
  virtual ~ComputeProgramImpl() = default;
  virtual void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) = 0;
  virtual void Finish() = 0;

  // The live buffer bound under `name` to `kernel`, or null.
  // Looked up without making a string: the processor kernels ask for theirs by literal at
  // every dispatch, and a small scan costs less than a few allocations.
  ComputeBufferImpl* BufferOf(int kernel, std::string_view name) const {
    const auto& m = Bound[static_cast<size_t>(kernel)];
    auto it = m.find(name);
    return it == m.end() || !it->second ? nullptr : it->second->get();
  }

  const ComputeBackend Backend;
  const std::string Name;
  const std::vector<std::string> Kernels;
  // Parameters: floats and vectors as float lists, integers apart (they reach GL as int).
  std::map<std::string, std::vector<float>, std::less<>> Floats;
  std::map<std::string, int, std::less<>> Ints;
  std::vector<std::map<std::string, BufferSlot, std::less<>>> Bound;
};

std::unique_ptr<ComputeBufferImpl> CreateCpuBuffer(int count, int stride);
std::shared_ptr<ComputeProgramImpl> CreateCpuProgram(const std::string& name);

// The GL device is made on the first call; false (after one log line) when it cannot be.
bool GlDeviceReady();
// True when the GL driver renders in software (llvmpipe, softpipe, swrast, SwiftShader).
bool GlIsSoftware();
std::unique_ptr<ComputeBufferImpl> CreateGlBuffer(int count, int stride);
std::shared_ptr<ComputeProgramImpl> CreateGlProgram(const std::string& name);

// The kernel names of each program, shared by both backends.
const std::vector<std::string>* KernelsOfProgram(const std::string& name);

}  // namespace rw::detail
