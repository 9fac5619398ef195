#pragma once
// The tool shop's looks: the shop panel "ToolsPanelScript" (tabs, rows, coins, back), its
// row "Shop/ToolRow", and the fixed panel "FixedToolsPanel" (tank and four cleaners).

namespace rw {
class World;
}

namespace content {
void RegisterToolShopTemplates(rw::World& world);
}
