#pragma once
// GLSL 4.30 compute sources of the programs, one shader per kernel.

#include <string>

namespace rw::detail {
// The whole source of `kernel` of `program`, or empty for an unknown pair.
std::string GlKernelSource(const std::string& program, const std::string& kernel);
}  // namespace rw::detail
