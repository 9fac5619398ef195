#pragma once
// Game-controller play through SDL: controllers connected and removed while the game runs,
// the left stick moving the pointer, A as the primary press, the shoulder buttons and Start
// as keys of their own ("PadLeftShoulder", "PadRightShoulder", "PadStart", which the shell
// turns into list steps and the settings). The window display hands its controller events
// here; headless runs pump SDL's controller events themselves (scripts attach a virtual
// controller with `pad attach`). No SDL type appears in this header.

#include <glm/vec2.hpp>
#include <string>

namespace rw::GameControllers {

// Pointer speed at full deflection, window pixels per second, and the dead zone of the
// stick (of 32767).
inline constexpr float PointerSpeed = 900;
inline constexpr int DeadZone = 8000;

// Starts SDL's controller subsystem and opens what is connected; false (logged) without it.
bool Start();
void Stop();
bool Started();
// One SDL event from the window's queue (an SDL_Event*); true when it was a controller's.
bool HandleEvent(const void* sdlEvent);
// Headless: updates SDL's controllers and handles their queued events.
void PumpHeadless();
// Moves the pointer and presses buttons for this frame (after the display's own events).
void Feed(float dt, glm::vec2 screenSize);
int Connected();

// A virtual controller for tests and scripts (SDL 2.24+): attach, set its left stick
// (-1..1 each way) and buttons by name ("A", "Start", "LeftShoulder", "RightShoulder").
bool AttachVirtual();
void DetachVirtual();
bool SetVirtualStick(glm::vec2 stick);
bool SetVirtualButton(const std::string& button, bool down);

}  // namespace rw::GameControllers
