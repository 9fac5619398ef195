/*
 * Keeps one process-wide list that submissions extend in call order; it grows until Clear, which
 * also empties what Pending's reference shows.
 */
#include "engine/render/Billboards.h"

namespace rw::Billboards {
namespace {
std::vector<Billboard>& List() {
  static std::vector<Billboard> l;
  return l;
}
}  // namespace
void Submit(const Billboard& b) { List().push_back(b); }
void Submit(const Billboard* list, size_t count) { List().insert(List().end(), list, list + count); }
const std::vector<Billboard>& Pending() { return List(); }
void Clear() { List().clear(); }
}  // namespace rw::Billboards
