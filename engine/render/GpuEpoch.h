#pragma once
// Which GL context GPU names belong to. Each context the renderer makes gets a new
// epoch; a texture or mesh whose names come from an older epoch uploads again instead
// of using (or deleting) names of a context that is gone. 0 means no context.

namespace rw::gl {
int Epoch();
void BeginEpoch();
void EndEpoch();
}  // namespace rw::gl
