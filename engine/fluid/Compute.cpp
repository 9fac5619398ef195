/*
 * Chooses a backend, checks arguments and forwards the work to the buffer and program
 * implementations behind the handles. Parameters and bindings are only recorded in the program's
 * implementation; Dispatch then hands over a kernel index and group counts. A program and the
 * buffers bound to it must be on the same backend, so callers do best to load the program first
 * and create buffers on the backend it reports. The preferred backend is one process-wide setting,
 * read from the environment at first use.
 */
#include "engine/fluid/Compute.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/fluid/ComputeImpl.h"

namespace rw {

const char* ComputeBackendName(ComputeBackend backend) { return backend == ComputeBackend::Gl ? "gl" : "cpu"; }

namespace detail {
// A kernel's position in its list is the index that FindKernel returns and that SetBuffer and
// Dispatch take, so reordering a list renumbers its kernels. The lists are static, so the returned
// pointer stays valid; null means an unknown program.
const std::vector<std::string>* KernelsOfProgram(const std::string& name) {
  // Index order is part of the contract: PrefixSumTest dispatches kernels 0, 1 and 2.
  static const std::vector<std::string> solver = {
      "ResetCounter", "InsertToBucket", "PrefixSum1", "PrefixSum2", "PrefixSum3",    "Sort",     "CalcHashRange",
      "CalcPressure", "CalcForces",     "CalcPCA",    "Step",       "MoveParticles", "DebugHash"};
  static const std::vector<std::string> prefix = {"PrefixSum1", "PrefixSum2", "PrefixSum3"};
  if (name == "FluidSolver") return &solver;
  if (name == "PrefixSum") return &prefix;
  return nullptr;
}
}  // namespace detail

namespace Compute {
namespace {
struct Setting {
  bool Read = false;
  bool Explicit = false;  // from the environment or SetPreferredBackend
  ComputeBackend Preferred = ComputeBackend::Gl;
};
// The environment is read once, on the first call. SetPreferredBackend also comes through here, so
// the variable has been consumed before the setter writes, and a later call cannot overwrite the
// choice made in code. An unrecognised value leaves Explicit false, which keeps the choice by
// driver.
Setting& TheSetting() {
  static Setting s;
  if (!s.Read) {
    s.Read = true;
    if (const char* env = std::getenv("RW_COMPUTE_BACKEND")) {
      if (std::strcmp(env, "cpu") == 0) {
        s.Preferred = ComputeBackend::Cpu;
        s.Explicit = true;
      } else if (std::strcmp(env, "gl") == 0) {
        s.Preferred = ComputeBackend::Gl;
        s.Explicit = true;
      } else {
        Log::Warning("compute: RW_COMPUTE_BACKEND='{}' is neither cpu nor gl; choosing by the driver", env);
      }
    }
  }
  return s;
}
}  // namespace

ComputeBackend PreferredBackend() {
  Setting& s = TheSetting();
  if (s.Explicit) return s.Preferred;
  // Unset: the graphics processor when there is one. A software driver runs the shaders
  // on the same cores as the TBB loops, several times slower (bench_fluid), so the
  // processor backend takes the work there.
  static bool logged = false;
  // Readiness comes first because that call makes the device; the software question only has
  // meaning once there is one.
  if (!detail::GlDeviceReady()) return ComputeBackend::Cpu;
  if (!detail::GlIsSoftware()) return ComputeBackend::Gl;
  if (!logged) {
    logged = true;
    Log::Info(
        "compute: OpenGL is a software driver here; the fluid runs on the CPU backend "
        "(RW_COMPUTE_BACKEND=gl forces the driver)");
  }
  return ComputeBackend::Cpu;
}
void SetPreferredBackend(ComputeBackend backend) {
  TheSetting().Preferred = backend;
  TheSetting().Explicit = true;
}
bool GlAvailable() { return detail::GlDeviceReady(); }
// A request for Cpu returns without touching OpenGL, because the device check is reached only when
// Gl is wanted. An explicit Gl preference is still only a wish until it passes through here.
ComputeBackend Resolve(ComputeBackend wanted) {
  if (wanted == ComputeBackend::Gl && !detail::GlDeviceReady()) return ComputeBackend::Cpu;
  return wanted;
}
}  // namespace Compute

// ---- buffers

ComputeBuffer::ComputeBuffer(int count, int stride) : ComputeBuffer(Compute::PreferredBackend(), count, stride) {}

ComputeBuffer::ComputeBuffer(ComputeBackend backend, int count, int stride) {
  // A stride of 16 (four floats) passes; 6 does not, as it is no whole number of 4-byte words.
  RW_ASSERT(count > 0 && stride > 0 && stride % 4 == 0,
            "ComputeBuffer needs a positive count and a stride that is a positive multiple of 4 bytes");
  backend = Compute::Resolve(backend);
  auto impl =
      backend == ComputeBackend::Gl ? detail::CreateGlBuffer(count, stride) : detail::CreateCpuBuffer(count, stride);
  // Two levels of ownership: handles share the outer pointer, and the inner one owns the storage.
  // Release can therefore empty the inner pointer and have every copy see it, which a plain
  // shared_ptr could not do.
  Impl_ = std::make_shared<std::unique_ptr<detail::ComputeBufferImpl>>(std::move(impl));
}

int ComputeBuffer::Count() const { return IsValid() ? (*Impl_)->Count : 0; }
int ComputeBuffer::Stride() const { return IsValid() ? (*Impl_)->Stride : 0; }
ComputeBackend ComputeBuffer::Backend() const { return IsValid() ? (*Impl_)->Backend : ComputeBackend::Cpu; }

void ComputeBuffer::SetData(const void* data, size_t bytes) {
  RW_ASSERT(IsValid(), "ComputeBuffer::SetData on a released or empty buffer; create it first");
  RW_ASSERT(bytes <= (*Impl_)->Bytes(), "ComputeBuffer::SetData: more bytes than count x stride");
  (*Impl_)->SetData(data, bytes);
}

void ComputeBuffer::GetData(void* out, size_t bytes) const {
  RW_ASSERT(IsValid(), "ComputeBuffer::GetData on a released or empty buffer; create it first");
  RW_ASSERT(bytes <= (*Impl_)->Bytes(), "ComputeBuffer::GetData: more bytes than count x stride");
  (*Impl_)->GetData(out, bytes);
}

// The inner reset frees the storage for all copies and for programs that have it bound, whose
// lookup then finds null. The outer reset only detaches this handle. A second call does nothing.
void ComputeBuffer::Release() {
  if (Impl_) Impl_->reset();
  Impl_.reset();
}

// ---- programs

ComputeProgram ComputeProgram::Load(const std::string& name) { return Load(name, Compute::PreferredBackend()); }

// The result may run on another backend than the one asked for: Gl becomes Cpu when there is no
// device or when the program fails to build. Check Backend() before creating buffers for it.
ComputeProgram ComputeProgram::Load(const std::string& name, ComputeBackend backend) {
  ComputeProgram p;
  if (!detail::KernelsOfProgram(name)) {
    Log::Error("compute: no program named '{}'", name);
    return p;
  }
  backend = Compute::Resolve(backend);
  if (backend == ComputeBackend::Gl) {
    p.Impl_ = detail::CreateGlProgram(name);
    // Changing `backend` here is what lets the next test create the processor version.
    if (!p.Impl_) {
      Log::Warning("compute: program '{}' did not build for OpenGL; running it on the CPU", name);
      backend = ComputeBackend::Cpu;
    }
  }
  if (backend == ComputeBackend::Cpu) p.Impl_ = detail::CreateCpuProgram(name);
  return p;
}

ComputeBackend ComputeProgram::Backend() const { return Impl_ ? Impl_->Backend : ComputeBackend::Cpu; }
const std::string& ComputeProgram::Name() const {
  // A static empty string, so the returned reference stays valid for a program that did not load.
  static const std::string none;
  return Impl_ ? Impl_->Name : none;
}
std::vector<std::string> ComputeProgram::KernelNames() const {
  return Impl_ ? Impl_->Kernels : std::vector<std::string>{};
}

int ComputeProgram::FindKernel(const std::string& name) const {
  if (!Impl_) return -1;
  for (size_t i = 0; i < Impl_->Kernels.size(); ++i)
    if (Impl_->Kernels[i] == name) return static_cast<int>(i);
  return -1;
}

// Values are stored by name without checking that a kernel uses it, so a misspelt name is accepted
// silently. Copies of a program share one implementation and so see each other's parameters.
void ComputeProgram::SetInt(const std::string& name, int value) {
  RW_ASSERT(Impl_, "ComputeProgram::SetInt on a program that did not load");
  Impl_->Ints[name] = value;
}
void ComputeProgram::SetFloat(const std::string& name, float value) {
  RW_ASSERT(Impl_, "ComputeProgram::SetFloat on a program that did not load");
  // Scalars, vectors and arrays share this map as float lists, so setting one name in a different
  // shape replaces the earlier value.
  Impl_->Floats[name] = {value};
}
void ComputeProgram::SetVector(const std::string& name, const glm::vec4& v) {
  RW_ASSERT(Impl_, "ComputeProgram::SetVector on a program that did not load");
  Impl_->Floats[name] = {v.x, v.y, v.z, v.w};
}
void ComputeProgram::SetVectorArray(const std::string& name, const std::vector<glm::vec4>& values) {
  RW_ASSERT(Impl_, "ComputeProgram::SetVectorArray on a program that did not load");
  std::vector<float> f;
  f.reserve(values.size() * 4);
  // Flattened in x, y, z, w order: two vectors become eight floats.
  for (const auto& v : values) f.insert(f.end(), {v.x, v.y, v.z, v.w});
  Impl_->Floats[name] = std::move(f);
}

// Bindings are kept per kernel, so a buffer used by three kernels has to be bound three times.
void ComputeProgram::SetBuffer(int kernel, const std::string& name, const ComputeBuffer& buffer) {
  RW_ASSERT(Impl_, "ComputeProgram::SetBuffer on a program that did not load");
  RW_ASSERT(kernel >= 0 && kernel < static_cast<int>(Impl_->Kernels.size()),
            "ComputeProgram::SetBuffer: kernel index out of range; use FindKernel");
  RW_ASSERT(buffer.IsValid(), "ComputeProgram::SetBuffer: the buffer is empty or released");
  RW_ASSERT(buffer.Backend() == Impl_->Backend,
            "ComputeProgram::SetBuffer: buffer and program live on different backends; create both on one");
  // Stores the shared slot, not the raw buffer: the binding keeps the storage alive after the
  // caller's handles are gone, yet still notices an explicit Release.
  Impl_->Bound[static_cast<size_t>(kernel)][name] = buffer.Impl_;
}

float ComputeProgram::GetFloat(const std::string& name) const {
  if (!Impl_) return 0;
  auto it = Impl_->Floats.find(name);
  // For a name set as a vector this gives its x component.
  return it == Impl_->Floats.end() || it->second.empty() ? 0.0f : it->second[0];
}
int ComputeProgram::GetInt(const std::string& name) const {
  if (!Impl_) return 0;
  auto it = Impl_->Ints.find(name);
  return it == Impl_->Ints.end() ? 0 : it->second;
}
std::vector<glm::vec4> ComputeProgram::GetVectorArray(const std::string& name) const {
  std::vector<glm::vec4> out;
  if (!Impl_) return out;
  auto it = Impl_->Floats.find(name);
  if (it == Impl_->Floats.end()) return out;
  // Takes only whole groups of four: eight floats give two vectors, while a name set by SetFloat
  // holds one float and gives none.
  for (size_t i = 0; i + 3 < it->second.size(); i += 4)
    out.emplace_back(it->second[i], it->second[i + 1], it->second[i + 2], it->second[i + 3]);
  return out;
}

void ComputeProgram::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
  RW_ASSERT(Impl_, "ComputeProgram::Dispatch on a program that did not load");
  RW_ASSERT(kernel >= 0 && kernel < static_cast<int>(Impl_->Kernels.size()),
            "ComputeProgram::Dispatch: kernel index out of range; use FindKernel");
  RW_ASSERT(groupsX >= 0 && groupsY >= 0 && groupsZ >= 0, "ComputeProgram::Dispatch: negative group count");
  // An empty dispatch, such as one for zero particles, is valid and never reaches the backend; the
  // checks above still apply to it.
  if (groupsX == 0 || groupsY == 0 || groupsZ == 0) return;
  Impl_->Dispatch(kernel, groupsX, groupsY, groupsZ);
}

void ComputeProgram::Finish() const {
  if (Impl_) Impl_->Finish();
}

}  // namespace rw
