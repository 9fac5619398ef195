#pragma once
// The hint panel's looks: "HintPanel" (rows, the free reveal, the video reveal, back) and
// its row "Hints/HintRow".

namespace rw {
class World;
}

namespace content {
void RegisterHintTemplates(rw::World& world);
}
