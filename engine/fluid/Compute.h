#pragma once
// Compute programs and buffers, as the fluid solver and the prefix-sum benchmark use them:
// buffers of fixed-size elements, programs found by name whose kernels are found by name,
// parameters and buffers bound by name, dispatches by group count, read-backs.
//
// Two backends give the same results within float tolerance: OpenGL 4.3 compute shaders
// on a headless EGL context of their own, and parallel loops on the processor (TBB), which
// is also the reference the tests compare against. The setting picks one per program
// (`Compute::SetPreferredBackend`, or RW_COMPUTE_BACKEND=cpu|gl in the environment;
// unset, the graphics processor unless the driver is a software one);
// when OpenGL 4.3 compute is not there, one log line says so and the processor runs it.
//
// Work is queued in program order; each dispatch sees what the previous one wrote.
// GetData waits for the queued work. No library header passes this line.
// Not offered: drawing (the renderer reads the buffers through its own service).

#include <cstddef>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace rw {

enum class ComputeBackend { Cpu, Gl };

const char* ComputeBackendName(ComputeBackend backend);

namespace detail {
class ComputeBufferImpl;
class ComputeProgramImpl;
}  // namespace detail

// A typed-less buffer of `count` elements of `stride` bytes, zero-filled at creation.
// Copies share the same storage (a handle); Release frees it for every copy.
class ComputeBuffer {
 public:
  ComputeBuffer() = default;
  ComputeBuffer(int count, int stride);  // on the resolved preferred backend
  ComputeBuffer(ComputeBackend backend, int count, int stride);

  bool IsValid() const { return Impl_ != nullptr && *Impl_ != nullptr; }
  int Count() const;
  int Stride() const;
  ComputeBackend Backend() const;

  void SetData(const void* data, size_t bytes);
  template <typename T>
  void SetData(const std::vector<T>& data) {
    SetData(data.data(), data.size() * sizeof(T));
  }
  // Waits for queued work, then copies the first `bytes` bytes out.
  void GetData(void* out, size_t bytes) const;
  template <typename T>
  std::vector<T> GetData() const {
    std::vector<T> out(static_cast<size_t>(Count()) * Stride() / sizeof(T));
    GetData(out.data(), out.size() * sizeof(T));
    return out;
  }
  void Release();

  detail::ComputeBufferImpl* Impl() const { return Impl_ ? Impl_->get() : nullptr; }

 private:
  friend class ComputeProgram;
  std::shared_ptr<std::unique_ptr<detail::ComputeBufferImpl>> Impl_;
};

// A compute program: a fixed set of kernels known by name.
// Programs: "FluidSolver" (the 13 kernels of the particle solver) and "PrefixSum"
// (PrefixSum1..3 over "arr" and "groupArr").
class ComputeProgram {
 public:
  ComputeProgram() = default;
  // Null (IsValid false, with one log line) for an unknown name.
  static ComputeProgram Load(const std::string& name);
  static ComputeProgram Load(const std::string& name, ComputeBackend backend);

  bool IsValid() const { return Impl_ != nullptr; }
  ComputeBackend Backend() const;
  const std::string& Name() const;
  std::vector<std::string> KernelNames() const;

  // -1 for a name the program does not have.
  int FindKernel(const std::string& name) const;

  void SetInt(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetVector(const std::string& name, const glm::vec4& value);
  void SetVectorArray(const std::string& name, const std::vector<glm::vec4>& values);
  void SetBuffer(int kernel, const std::string& name, const ComputeBuffer& buffer);
  // Parameters as last set (for tests and the debug dump); 0 when never set.
  float GetFloat(const std::string& name) const;
  int GetInt(const std::string& name) const;
  std::vector<glm::vec4> GetVectorArray(const std::string& name) const;

  void Dispatch(int kernel, int groupsX, int groupsY = 1, int groupsZ = 1);
  // Waits until everything queued on this program's backend has finished (for timing).
  void Finish() const;

 private:
  std::shared_ptr<detail::ComputeProgramImpl> Impl_;
};

namespace Compute {
// The setting: RW_COMPUTE_BACKEND ("cpu" or "gl") or SetPreferredBackend. Unset, it is
// gl on a hardware driver and cpu without GL 4.3 or on a software driver.
ComputeBackend PreferredBackend();
void SetPreferredBackend(ComputeBackend backend);
// The backend that will actually run for `wanted`: Cpu when OpenGL 4.3 compute cannot
// be had (detected once, logged once).
ComputeBackend Resolve(ComputeBackend wanted);
// True when an OpenGL 4.3 compute context could be created on this machine.
bool GlAvailable();
}  // namespace Compute

}  // namespace rw
