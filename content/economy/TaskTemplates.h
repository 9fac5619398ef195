#pragma once
// The task panel's looks: "TaskPanel" (three tabs, rows, totals, back) and its row
// "Tasks/TaskRow".

namespace rw {
class World;
}

namespace content {
void RegisterTaskTemplates(rw::World& world);
}
