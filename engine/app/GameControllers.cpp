/*
 * Turns SDL controller events into pointer and key input. Start opens the connected pads;
 * HandleEvent then keeps the pad list, the stick and the buttons up to date from events, which the
 * window display supplies or PumpHeadless fetches. Feed runs once a frame after that and moves the
 * pointer by the stored stick, because a stick held still sends no new events. The virtual pad
 * takes the same route: its setters change an SDL device and the effect arrives as events. The
 * state is one shared object, which Stop resets.
 */
#include "engine/app/GameControllers.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/debug/DebugDump.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace rw::GameControllers {
namespace {

struct State {
  bool Started = false;
  std::map<SDL_JoystickID, SDL_GameController*> Pads;
  // One stick value serves however many pads are connected; the latest axis event wins.
  glm::vec2 Stick{0};
  // True while Pointer carries the stick's own position over from the previous frame; false makes
  // Feed start again from the mouse.
  bool PointerKnown = false;
  glm::vec2 Pointer{0};
  int VirtualIndex = -1;
  SDL_JoystickID VirtualId = -1;
};
State& S() {
  static State s;
  return s;
}

void Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    Log::Warning("input: a controller was connected but cannot be opened: {}", SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  // A pad opened by Start may also be announced by a queued added event. SDL counts opens, so the
  // second handle is closed again to leave one open for each entry in Pads.
  if (S().Pads.count(id)) {
    SDL_GameControllerClose(gc);
    return;
  }
  S().Pads[id] = gc;
  const char* name = SDL_GameControllerName(gc);
  Log::Info("input: controller '{}' connected ({} in all)", name ? name : "unnamed", S().Pads.size());
}

void Close(SDL_JoystickID id) {
  auto it = S().Pads.find(id);
  if (it == S().Pads.end()) return;
  SDL_GameControllerClose(it->second);
  S().Pads.erase(it);
  // Without this, a pad unplugged while its stick was deflected would keep the pointer drifting as
  // long as another pad is connected.
  S().Stick = {0, 0};
  Log::Info("input: a controller was removed ({} left)", S().Pads.size());
}

// Rescales what lies beyond the dead zone, so motion starts from zero instead of jumping: 7999
// gives 0, 20000 gives (20000 - 8000) / 24767, about 0.48, and 32767 gives 1.
float Axis(Sint16 v) {
  if (std::abs(static_cast<int>(v)) < DeadZone) return 0;
  const float sign = v < 0 ? -1.0f : 1.0f;
  return sign * (std::abs(static_cast<float>(v)) - DeadZone) / (32767.0f - DeadZone);
}

const char* ButtonKey(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "PadLeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "PadRightShoulder";
    case SDL_CONTROLLER_BUTTON_START: return "PadStart";
    case SDL_CONTROLLER_BUTTON_B: return "PadB";
    default: return nullptr;
  }
}

}  // namespace

bool Start() {
  if (S().Started) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning("input: no game-controller support here: {}", SDL_GetError());
    return false;
  }
  S().Started = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
  DebugDump::AddSection("pad", []() -> std::optional<nlohmann::json> {
    const glm::vec2 p = Input::MousePosition();
    return nlohmann::json{{"connected", S().Pads.size()},
                          {"stick", {S().Stick.x, S().Stick.y}},
                          {"pointer", {p.x, p.y}},
                          {"pressed", Input::GetMouseButton(0)}};
  });
  return true;
}

void Stop() {
  if (!S().Started) return;
  // The order matters: the virtual pad is detached and the handles are closed while the subsystem
  // still runs. The fresh State at the end lets Start begin again from nothing.
  DetachVirtual();
  for (auto& [id, gc] : S().Pads) SDL_GameControllerClose(gc);
  S().Pads.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  S() = State{};
}

bool Started() { return S().Started; }
int Connected() { return static_cast<int>(S().Pads.size()); }

bool HandleEvent(const void* event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  switch (e.type) {
    // For an added device SDL's "which" is a device index, as Open wants; for a removed one it is
    // the instance id, the key of Pads.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) S().Stick.x = Axis(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) S().Stick.y = Axis(e.caxis.value);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        InputFeed::PointerMove(Input::MousePosition());
        InputFeed::PointerButton(0, down);
      } else if (const char* key = ButtonKey(e.cbutton.button)) {
        InputFeed::Key(key, down);
      }
      return true;
    }
    default: return false;
  }
}

void PumpHeadless() {
  if (!S().Started) return;
  SDL_GameControllerUpdate();
  SDL_Event events[32];
  for (;;) {
    const int n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED);
    for (int i = 0; i < n; ++i) HandleEvent(&events[i]);
    // A batch short of 32 means the queue held no more; the -1 SDL returns on an error ends the
    // loop here too.
    if (n < 32) break;
  }
  // Joystick-level events are not ours; drop them so the queue does not fill up.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYDEVICEREMOVED);
}

void Feed(float dt, glm::vec2 screen) {
  State& s = S();
  if (s.Pads.empty() || (s.Stick.x == 0 && s.Stick.y == 0)) {
    s.PointerKnown = false;
    return;
  }
  // Start from wherever the mouse left the pointer, keep fractions of pixels between frames.
  const glm::vec2 mouse = Input::MousePosition();
  // What was sent last is the rounded Pointer: 100.4 went out as 100. If the pointer is still at
  // 100, the 0.4 is kept; if it is elsewhere, the mouse moved it and the stick carries on from
  // there.
  if (!s.PointerKnown || glm::vec2(std::round(s.Pointer.x), std::round(s.Pointer.y)) != mouse) s.Pointer = mouse;
  s.PointerKnown = true;
  // At full deflection and 1/60 s a frame this is 15 pixels.
  s.Pointer += s.Stick * PointerSpeed * dt;
  s.Pointer.x = std::clamp(s.Pointer.x, 0.0f, std::max(screen.x - 1, 0.0f));
  s.Pointer.y = std::clamp(s.Pointer.y, 0.0f, std::max(screen.y - 1, 0.0f));
  InputFeed::PointerMove(glm::vec2(std::round(s.Pointer.x), std::round(s.Pointer.y)));
}

bool AttachVirtual() {
#if SDL_VERSION_ATLEAST(2, 24, 0)
  // Without a focused window SDL holds controller input back; a test's pad has no window.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!Start()) return false;
  if (S().VirtualIndex >= 0) return true;
  SDL_VirtualJoystickDesc d;
  SDL_zero(d);
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  d.name = "virtual controller";
  const int index = SDL_JoystickAttachVirtualEx(&d);
  if (index < 0) {
    Log::Warning("input: cannot attach a virtual controller: {}", SDL_GetError());
    return false;
  }
  S().VirtualIndex = index;
  S().VirtualId = SDL_JoystickGetDeviceInstanceID(index);
  return true;
#else
  Log::Warning("input: virtual controllers need SDL 2.24 or later");
  return false;
#endif
}

void DetachVirtual() {
#if SDL_VERSION_ATLEAST(2, 24, 0)
  if (S().VirtualIndex < 0) return;
  SDL_JoystickDetachVirtual(S().VirtualIndex);
  S().VirtualIndex = -1;
  S().VirtualId = -1;
#endif
}

namespace {
// SDL finds a joystick by its id only once it has been opened, so this stays null after
// AttachVirtual until the added event has been through HandleEvent.
SDL_Joystick* Virtual() {
  if (S().VirtualIndex < 0) return nullptr;
  return SDL_JoystickFromInstanceID(S().VirtualId);
}
}  // namespace

bool SetVirtualStick(glm::vec2 stick) {
  SDL_Joystick* j = Virtual();
  if (!j) return false;
  // Clamping first keeps the product within a Sint16: 1 becomes 32767 and -1 becomes -32767.
  auto raw = [](float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); };
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, raw(stick.x));
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, raw(stick.y));
  return true;
}

bool SetVirtualButton(const std::string& button, bool down) {
  SDL_Joystick* j = Virtual();
  if (!j) return false;
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button == "A"               ? "a"
                                                                           : button == "B"             ? "b"
                                                                           : button == "Start"         ? "start"
                                                                           : button == "LeftShoulder"  ? "leftshoulder"
                                                                           : button == "RightShoulder" ? "rightshoulder"
                                                                                                       : "");
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
  SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
  return true;
}

}  // namespace rw::GameControllers
