/*
 * Asks for a mesh rebuild when walkable ground comes or goes.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavService.h"

namespace rw {
void NavMeshSurface::OnEnable() { NavService::Current().MarkDirty(); }
void NavMeshSurface::OnDisable() { NavService::Current().MarkDirty(); }
}  // namespace rw
