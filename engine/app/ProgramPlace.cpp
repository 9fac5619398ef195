/*
 * Asks SDL for the program's folder and compares folders by their canonical paths; where that form
 * cannot be had, ProgramDir keeps SDL's answer and IsInsideFolder says no.
 */
#include "engine/app/ProgramPlace.h"

#include <SDL.h>

#include <system_error>

namespace rw {

std::filesystem::path ProgramDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(dir, ec);
  return ec ? dir : canonical;
}

bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code ec;
  const auto p = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  const auto f = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  // Whole components: /a/build-old is not inside /a/build.
  const auto rel = p.lexically_relative(f);
  // The folder itself gives "." and counts as inside; /a/build-old against /a/build gives
  // "../build-old" and does not.
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace rw
