#pragma once
// The interface shell around every scene: the three sound channels (AudioManager, with the
// numbered clips of content/audio/ClipBanks.h), the camera preferences (SettingsManager),
// the settings panels and the seams the rest of the game reaches them through
// (UiSeams::PlayInterfaceSound, UiSeams::OpenSettings, SessionSeams::PlayBackgroundMusic,
// SessionSeams::StopBackgroundMusic, SessionSeams::IsHintOrSettingsPanelOpen,
// PlayerSeams::SetChannelVolumes), the "settings" dump member and its setter.

namespace rw {
class World;
}

namespace content {
// Registers the panels' templates and fills the seams (once, at start-up).
void InstallShell(rw::World& world);
// Makes the lasting shell objects; a scene that already has them from an earlier scene
// keeps those (the copies remove themselves). Every scene's builder calls it.
void AddShellObjects();
}  // namespace content
