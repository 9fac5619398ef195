#pragma once
// The template "TutorialGameplay": the 92 objective cards of the first cleaning session,
// their texts, frames and arrows, the background of the first card and the blocker.

namespace rw {
class World;
}

namespace content {
void RegisterGameplayTutorialTemplate(rw::World& world);
}
