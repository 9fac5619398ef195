#pragma once
// The looks of the settings panel ("SettingPanel"), the second settings panel
// ("SettingsPannelUI") and the exit question ("ExitPannelUI"), in the game's dialog style.

namespace rw {
class World;
}

namespace content {
void RegisterSettingsTemplates(rw::World& world);
}
