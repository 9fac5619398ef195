#pragma once
// The rug intake panel's template "CustomerRugInfoPanel": the rug's picture and name on
// the left; on the right the story page, or the details page with its Defects and Tools
// tabs (rows made from the panel's own row templates) and the warning line; Reject and
// Clean at the bottom.

namespace rw {
class World;
}

namespace content {
void RegisterIntakePanel(rw::World& world);
}
