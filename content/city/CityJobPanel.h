#pragma once
// The house job panel's template ("CityCarpetInfoPanel"): the dirty rug's picture and
// name, the defects and tools-needed tabs with their rows and warning line, and the close
// and "Start cleaning" buttons.

namespace rw {
class World;
}

namespace content {
void RegisterCityJobPanel(rw::World& world);
}  // namespace content
