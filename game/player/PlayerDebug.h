#pragma once
// The player state's face to developers: the "player" and "level" members of the state
// dump, `set /player/...` and `set /level/...`, and the player.* and level.* calls of
// docs/headless.md. Registering twice is harmless; every entry answers only while its
// component exists.

namespace PlayerDebug {
void Register();
}
