#pragma once
// What the player's hands are doing this frame: the primary pointer, touches, the
// mouse wheel, keys, the two movement axes and the gyroscope. A windowed run feeds it
// from SDL events, the headless driver from its script; game code only reads.
// Coordinates are window pixels with the origin at the top left.
// By default the mouse also appears as touch 0, so code written for touch works with a
// mouse and with the headless driver.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace rw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = 0;
  TouchPhase Phase = TouchPhase::Began;
  glm::vec2 Position{0};
  glm::vec2 DeltaPosition{0};
};

class Input {
 public:
  // Pointer buttons: 0 primary, 1 secondary, 2 middle.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 MousePosition();
  static glm::vec2 MouseDelta();
  static glm::vec2 MouseScrollDelta();

  static int TouchCount();
  static Touch GetTouch(int index);

  // Keys by name: "A".."Z", "0".."9", "Space", "Escape", "Return", "Left", "Right", "Up",
  // "Down", "Tab", "Backspace", "LeftShift", "F1".."F12".
  static bool GetKey(const std::string& name);
  // Whether `name` is one of the key names above.
  static bool IsKeyName(const std::string& name);
  static bool GetKeyDown(const std::string& name);
  static bool GetKeyUp(const std::string& name);
  // A key pressed this frame (the first by name when several were), or empty.
  static std::string KeyDownThisFrame();

  // "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up): -1, 0 or 1.
  static float GetAxis(const std::string& name);

  // Radians per second around each axis; zero on machines without a gyroscope.
  static glm::vec3 GyroRotationRate();
  static bool GyroAvailable();

  // Typed text this frame (for input fields).
  static const std::string& TextInput();
};

// The writing side, for the display backends and the script driver.
namespace InputFeed {
// Call once per frame before feeding that frame's events: ends the one-frame states.
void BeginFrame();
void PointerMove(glm::vec2 position);
void PointerButton(int button, bool down);
void Scroll(glm::vec2 delta);
void Key(const std::string& name, bool down);
void Text(const std::string& utf8);
void TouchDown(int finger, glm::vec2 position);
void TouchMove(int finger, glm::vec2 position);
void TouchUp(int finger, glm::vec2 position);
void SetGyro(bool available, glm::vec3 rate);
void SetMouseSimulatesTouch(bool on);
void Reset();
}  // namespace InputFeed

}  // namespace rw
