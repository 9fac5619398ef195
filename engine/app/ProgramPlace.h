#pragma once
// Where the running program's file lies, so an installed, unpacked or moved game finds the
// data it ships beside itself (../share/<name>) wherever it was put. SDL's base path (it
// reads /proc/self/exe on Linux, the bundle on phones), made canonical.
// Offers no search of its own: the caller decides which folders count and in what order.

#include <filesystem>

namespace rw {

// The folder of the running executable; empty when the platform cannot say.
std::filesystem::path ProgramDir();

// Whether `path` is `folder` or lies somewhere under it (both taken canonical as far as they
// exist, so symbolic links and ".." cannot fool it). False when either is empty.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace rw
