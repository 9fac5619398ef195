/*
 * Keeps one input state for the process, written by InputFeed and read by Input. Each frame
 * BeginFrame clears the one-frame edges, scroll and text, the frame's events are fed next, and
 * game code reads after that. Held buttons, held keys and the pointer position carry over between
 * frames. Primary button events and the moves made while it is held are also passed to the touch
 * functions, so a simulated touch goes through the same phases as a real one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>

namespace rw {
namespace {
struct ButtonState {
  bool Held = false, Down = false, Up = false;
};

// Real fingers must not use this id, or they would share the mouse's entry. GetTouch reports it as
// 0.
constexpr int MouseFinger = -1;  // the touch that stands in for the mouse

struct State {
  ButtonState Buttons[3];
  glm::vec2 Pointer{0}, PointerAtFrameStart{0}, Scroll{0};
  std::map<std::string, ButtonState> Keys;
  std::vector<Touch> Touches;
  std::string Text;
  bool GyroAvailable = false;
  glm::vec3 Gyro{0};
  bool MouseSimulatesTouch = true;
};

State& S() {
  static State s;
  return s;
}

// The pointer is good only until Touches next grows or loses an entry, so don't keep it.
Touch* FindTouch(int finger) {
  for (Touch& t : S().Touches)
    if (t.FingerId == finger) return &t;
  return nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().Buttons[b].Down; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().Buttons[b].Held; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().Buttons[b].Up; }
glm::vec2 Input::MousePosition() { return S().Pointer; }
// Net movement over the frame: starting at x = 100 and moving to 110, then 105, gives 5.
glm::vec2 Input::MouseDelta() { return S().Pointer - S().PointerAtFrameStart; }
glm::vec2 Input::MouseScrollDelta() { return S().Scroll; }
int Input::TouchCount() { return static_cast<int>(S().Touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = S().Touches;
  // The default Touch returned here has the phase Began, so callers should check the index against
  // TouchCount first.
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  Touch out = t[static_cast<size_t>(index)];
  if (out.FingerId == MouseFinger) out.FingerId = 0;
  return out;
}
bool Input::IsKeyName(const std::string& n) {
  static const char* const Named[] = {"Space", "Escape", "Return", "Left", "Right", "Up",  "Down",  "Tab",
                                      "Backspace", "LeftShift", "F1", "F2", "F3", "F4", "F5", "F6",
                                      "F7",    "F8",     "F9",     "F10",  "F11",   "F12"};
  for (const char* k : Named)
    if (n == k) return true;
  return n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'));
}

bool Input::GetKey(const std::string& n) {
  // Looked up with find, since operator[] would add an entry for every name asked about.
  auto it = S().Keys.find(n);
  return it != S().Keys.end() && it->second.Held;
}
bool Input::GetKeyDown(const std::string& n) {
  auto it = S().Keys.find(n);
  return it != S().Keys.end() && it->second.Down;
}
std::string Input::KeyDownThisFrame() {
  // std::map iterates in name order, so with "Space" and "A" both pressed this returns "A".
  for (const auto& [name, k] : S().Keys)
    if (k.Down) return name;
  return {};
}

bool Input::GetKeyUp(const std::string& n) {
  auto it = S().Keys.find(n);
  return it != S().Keys.end() && it->second.Up;
}
float Input::GetAxis(const std::string& name) {
  auto k = [](const char* a, const char* b) { return GetKey(a) || GetKey(b); };
  // Opposite directions cancel: D with Left gives 0. D with Right still gives 1.
  if (name == "Horizontal") return (k("D", "Right") ? 1.0f : 0.0f) - (k("A", "Left") ? 1.0f : 0.0f);
  if (name == "Vertical") return (k("W", "Up") ? 1.0f : 0.0f) - (k("S", "Down") ? 1.0f : 0.0f);
  return 0;
}
glm::vec3 Input::GyroRotationRate() { return S().GyroAvailable ? S().Gyro : glm::vec3(0); }
bool Input::GyroAvailable() { return S().GyroAvailable; }
const std::string& Input::TextInput() { return S().Text; }

namespace InputFeed {
void BeginFrame() {
  State& s = S();
  for (auto& b : s.Buttons) b.Down = b.Up = false;
  for (auto& [n, k] : s.Keys) k.Down = k.Up = false;
  s.Scroll = {0, 0};
  s.Text.clear();
  // Taken before this frame's moves arrive; any later and MouseDelta would lose part of them.
  s.PointerAtFrameStart = s.Pointer;
  // An ended touch stays readable for the frame it ended in and goes here. This must run before
  // the loop below, which would turn Ended into Stationary and keep the touch forever.
  std::erase_if(s.Touches, [](const Touch& t) {
    return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
  });
  for (Touch& t : s.Touches) {
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = {0, 0};
  }
}
void PointerMove(glm::vec2 p) {
  S().Pointer = p;
  if (S().MouseSimulatesTouch && S().Buttons[0].Held) TouchMove(MouseFinger, p);
}
void PointerButton(int b, bool down) {
  if (b < 0 || b >= 3) return;
  ButtonState& s = S().Buttons[b];
  // Only a change of state sets an edge, so key or button repeats while held don't count as new
  // presses. A press and release within one frame leave both Down and Up set with Held false.
  if (down && !s.Held) s.Down = true;
  if (!down && s.Held) s.Up = true;
  s.Held = down;
  if (b == 0 && S().MouseSimulatesTouch) {
    if (down)
      TouchDown(MouseFinger, S().Pointer);
    else
      TouchUp(MouseFinger, S().Pointer);
  }
}
void Scroll(glm::vec2 d) { S().Scroll += d; }
void Key(const std::string& name, bool down) {
  // The first event for a name creates its entry. Names are not checked against IsKeyName.
  ButtonState& k = S().Keys[name];
  if (down && !k.Held) k.Down = true;
  if (!down && k.Held) k.Up = true;
  k.Held = down;
}
void Text(const std::string& utf8) { S().Text += utf8; }
void TouchDown(int finger, glm::vec2 p) {
  if (Touch* t = FindTouch(finger)) {
    t->Position = p;
    return;
  }
  S().Touches.push_back({finger, TouchPhase::Began, p, {0, 0}});
}
void TouchMove(int finger, glm::vec2 p) {
  Touch* t = FindTouch(finger);
  if (!t) return;
  // Must come before Position is overwritten. Deltas add up over the frame: moves from 10 to 14 to
  // 20 leave 10.
  t->DeltaPosition += p - t->Position;
  t->Position = p;
  // A touch that begins and moves in one frame stays Began, so the game doesn't miss its start.
  if (t->Phase != TouchPhase::Began) t->Phase = TouchPhase::Moved;
}
void TouchUp(int finger, glm::vec2 p) {
  Touch* t = FindTouch(finger);
  if (!t) return;
  t->DeltaPosition += p - t->Position;
  t->Position = p;
  t->Phase = TouchPhase::Ended;
}
void SetGyro(bool available, glm::vec3 rate) {
  S().GyroAvailable = available;
  // The rate is stored even when unavailable; GyroRotationRate does the masking.
  S().Gyro = rate;
}
void SetMouseSimulatesTouch(bool on) { S().MouseSimulatesTouch = on; }
// Also turns mouse-as-touch back on, since that is the default of State.
void Reset() { S() = State(); }
}  // namespace InputFeed

}  // namespace rw
