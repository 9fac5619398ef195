/*
 * Turns a view by swipe or gyroscope, keeping the angles in its own fields and writing them to the
 * transform. Awake takes the starting angles from the scene; Update first checks that the view is
 * shown and turning is allowed, then handles one of the two inputs. MoveAllow takes precedence
 * over MoveGyro.
 */
#include "game/camera/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UISystem.h"
#include "game/player/GameHandler.h"

// For example 350 becomes -10 and -200 becomes 160; whole turns are removed first, so 730 gives
// 10.
float CameraMovement::Signed(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

void CameraMovement::Awake() {
  const glm::vec3 e = GetTransform().EulerAngles();
  currentRotation = currentRotationGyro = {Signed(e.x), Signed(e.y), Signed(e.z)};
  if (GameHandler* player = GameHandler::instance.Get(); player && player->InvertCameraMov) invertMovement = true;
}

bool CameraMovement::Shown() const {
  auto* view = Object().GetComponent<rw::VirtualCamera>();
  if (!view) return true;
  if (!Rig_) Rig_.Reset(rw::World::Current().FindObjectOfType<rw::CameraRig>());
  // With no rig in the world the view counts as shown. The rig is looked up once and kept until
  // its handle empties.
  return !Rig_ || Rig_->LiveView() == view;
}

void CameraMovement::Update() {
  if (!Shown()) {
    // Forgets the swipe, so a finger still down when the view returns must be lifted and put down
    // again before it turns anything.
    SwipeLive_ = false;
    return;
  }
  if (!CityScene) {
    GameHandler* player = GameHandler::instance.Get();
    if (player && !player->canSelectTool) return;
  }
  const float s = invertMovement ? -1.0f : 1.0f;
  if (MoveAllow) {
    if (rw::Input::TouchCount() == 0) return;
    const rw::Touch touch = rw::Input::GetTouch(0);
    if (touch.Phase == rw::TouchPhase::Began) {
      touchStart = touch.Position;
      SwipeLive_ = !(rw::UI::IsStarted() && rw::UI::IsPointerOverUI(touch.Position));
      return;
    }
    if (touch.Phase != rw::TouchPhase::Moved || !SwipeLive_) return;
    touchEnd = touch.Position;
    // Measured from where the finger went down, not from the last frame, which is what makes the
    // distance set the speed.
    const glm::vec2 d = touch.Position - touchStart;
    if (std::hypot(d.x, d.y) <= swipeThreshold) return;
    // Window y grows downwards: a finger moving up gives a negative d.y and a lower pitch.
    const float rate = rotationSpeed / 100;
    // With the default speed of 10 the rate is 0.1, so a finger 100 pixels below its start adds
    // 0.2 degrees per moving frame.
    currentRotation.x = std::clamp(currentRotation.x + rate * (d.y * s / 50), -xLimit, xLimit);
    // The min and max let the scene give the two yaw limits in either order.
    currentRotation.y = std::clamp(currentRotation.y + rate * (d.x * s / 50), std::min(yLimitL, yLimitR), std::max(yLimitL, yLimitR));
    GetTransform().SetEulerAngles(currentRotation);
  } else if (MoveGyro) {
    const glm::vec3 r = rw::Input::GyroRotationRate();
    const float t = rw::Time::DeltaTime();
    // A rate per second, hence the frame time here and not in the swipe branch. Only pitch is
    // limited; yaw turns freely.
    currentRotationGyro.x = std::clamp(currentRotationGyro.x - t * rotationSpeed * r.x * s, -tiltLimitx, tiltLimitx);
    currentRotationGyro.y = currentRotationGyro.y - r.y * s * rotationSpeed * t;
    GetTransform().SetEulerAngles(currentRotationGyro);
  }
}
