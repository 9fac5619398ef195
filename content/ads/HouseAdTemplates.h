#pragma once
// The looks of the house advertisements: the full-screen card of a rewarded "video"
// ("HouseAdPanel", about a tool of the catalogue or a rug of the job list, in turn) and the
// banner strip ("HouseAdBanner").

namespace rw {
class World;
}

namespace content {
void RegisterHouseAdTemplates(rw::World& world);
}
