/*
 * Builds a random winding path and plays a stream of water along it as a frame-by-frame routine.
 * WaterBend stores the target and restarts Stream, which has ConfigureSpline lay the nodes, grows
 * the puddle, then advances Length_ from 0 to Total_. That one counter drives the mesh's width,
 * its place on the path, the splash and the end. The path must be laid before its length is
 * measured, since Total_ depends on it.
 */
#include "game/water/WaterBendingControll.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ContortAlong.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Spline.h"
#include "game/water/WaterFacing.h"

namespace {

std::mt19937& Random() {
  static std::mt19937 random(std::random_device{}());
  return random;
}

// A random integer from lo to hi - 1, as the winding's angles are given.
int RandomInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(Random()); }

glm::quat Euler(float x, float y, float z) { return glm::quat(glm::radians(glm::vec3(x, y, z))); }

void Show(rw::Component* c, bool on) {
  if (c) c->Object().SetActive(on);
}

}  // namespace

void WaterBendingControll::RemapReferences(const rw::CloneMap& map) {
  map.Remap(_Spline);
  map.Remap(_ContortAlong);
  map.Remap(_PuddleParticle);
  map.Remap(_SplashParticle);
}

void WaterBendingControll::WaterBend(const glm::vec3& target) {
  _target = target;
  StopAllRoutines();
  StartRoutine(Stream());
}

void WaterBendingControll::ConfigureSpline() {
  if (!_Spline) return;
  rw::Spline& spline = *_Spline;
  while (spline.NodeCount() > 2) spline.RemoveNode(spline.NodeCount() - 1);

  rw::Transform& self = GetTransform();
  const glm::vec3 position = self.Position();
  // Face comes before Forward is read, so the winding starts from the level direction to the
  // target.
  water::Face(self, water::Horizontal(_target - position));
  const glm::vec3 forward = self.Forward();
  const rw::Transform& space = _Spline->GetTransform();

  const bool left = RandomInt(0, 2) == 1;
  const float step = left ? -90.0f : 90.0f;
  // The first node is already a quarter turn off the target's direction: with a step of 90 the
  // yaws run 90, 180, 270, at heights 0, `_HeightDelta`, twice `_HeightDelta`.
  float yaw = step;
  float height = 0;
  for (int i = 0; i < _PointCount; ++i) {
    // The two nodes kept above are overwritten for i = 0 and 1; from i = 2 a blank node is added
    // first.
    if (spline.NodeCount() < i + 1) spline.AddNode({glm::vec3(0), glm::vec3(0, 0, 1)});
    const glm::vec3 p = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * forward;
    // The height is the winding's own, counted from the floor, not from the source.
    const glm::vec3 at(position.x + p.x * _Radius, height, position.z + p.z * _Radius);
    glm::vec3 direction;
    if (i == 0) {
      direction = at + glm::vec3(0, 1, 0) * _Radius;
    } else {
      // p points outward from the source, so turning it 60 to 119 degrees to the winding's side
      // gives a direction roughly along the circle.
      const float ey = static_cast<float>(RandomInt(60, 120)) * (left ? -1.0f : 1.0f);
      const glm::vec3 t =
          Euler(static_cast<float>(RandomInt(-30, 30)), ey, static_cast<float>(RandomInt(-30, 30))) * p;
      direction = at + t * _Radius * 0.5f;
    }
    spline.SetNode(i, {space.InverseTransformPoint(at), space.InverseTransformPoint(direction)});
    yaw += step;
    height += _HeightDelta;
  }

  const float distance = glm::length(_target - position);
  const float q = std::uniform_real_distribution<float>(0.2f, 1.0f)(Random());
  const glm::quat r =
      Euler(static_cast<float>(RandomInt(0, 90)), static_cast<float>(RandomInt(-40, 40)), 0.0f);
  // Puts the last direction point 0.2 to 1 times the distance away from the target, tilted at
  // random: at distance 10 and q 0.5 it lies 5 units off.
  const glm::vec3 direction = _target + r * (forward * distance * q);
  spline.AddNode({space.InverseTransformPoint(_target), space.InverseTransformPoint(direction)});
}

rw::Routine WaterBendingControll::Stream() {
  Finished_ = false;
  Show(_Spline.Get(), false);
  Show(_SplashParticle.Get(), false);
  Show(_PuddleParticle.Get(), false);
  ConfigureSpline();
  if (!_Spline || !_ContortAlong) {
    Finished_ = true;
    co_return;
  }
  _ContortAlong->Prepare();
  // A length of 0 would divide by zero below, so 1 stands in.
  const float meshLength = _ContortAlong->MeshLength() > 0 ? _ContortAlong->MeshLength() : 1.0f;
  const float splineLength = _Spline->Length();
  // With mesh 2 and path 10 the total is 12: from 0 to 2 the mesh widens, from 2 to 12 it moves
  // along the path.
  Total_ = meshLength + splineLength;
  const glm::vec3 startScale(0, _Scale.y, _Scale.z);
  float speed = 0;
  Length_ = 0;
  _ContortAlong->ScaleMesh(startScale);

  // The puddle gathers at the first node before the water rises out of it.
  if (_PuddleParticle) {
    rw::Transform& puddle = _PuddleParticle->GetTransform();
    const glm::vec3 full = puddle.LocalScale;
    if (_Spline->NodeCount() > 0)
      puddle.SetPosition(_Spline->GetTransform().TransformPoint(_Spline->Nodes().front().Position));
    puddle.LocalScale = glm::vec3(0);
    Show(_PuddleParticle.Get(), true);
    for (float lerp = 0; lerp < 1;) {
      puddle.LocalScale = full * std::clamp(lerp, 0.0f, 1.0f);
      lerp += rw::Time::DeltaTime() * _PuddleScaleSpeed;
      co_await rw::WaitNextFrame{};
    }
    Show(_Spline.Get(), true);
    _PuddleParticle->Play();
  } else {
    Show(_Spline.Get(), true);
  }

  for (;;) {
    if (Length_ >= Total_) {
      Show(_Spline.Get(), false);
      if (_SplashParticle) _SplashParticle->Stop();
      Finished_ = true;
      rw::Destroy(&Object(), DestroyDelay);
      co_return;
    }
    if (Length_ < meshLength) {
      // The stream first grows in width where it rises.
      const float f = Length_ / meshLength;
      _ContortAlong->ScaleMesh(startScale + (_Scale - startScale) * f);
    } else {
      if (_PuddleParticle && _PuddleParticle->IsPlaying()) _PuddleParticle->Stop();
      _ContortAlong->ScaleMesh(_Scale);
      _ContortAlong->Contort(splineLength > 0 ? (Length_ - meshLength) / splineLength : 1.0f);
      // With mesh 2, path 10 and offset 0 the splash starts once Length_ passes 10, one mesh
      // length before the end.
      if (Length_ + meshLength > Total_ + _SplashActivationOffset && _SplashParticle &&
          !_SplashParticle->IsPlaying()) {
        _SplashParticle->GetTransform().SetPosition(_target);
        Show(_SplashParticle.Get(), true);
        _SplashParticle->Play();
      }
    }
    // Uses the speed from before this frame's increase. With `_AnimSpeed` 2 and `_SpeedDelta` 3,
    // one second gives a factor of 3 and about 3 units run.
    Length_ += rw::Time::DeltaTime() * _AnimSpeed * speed;
    speed += _SpeedDelta * rw::Time::DeltaTime();
    co_await rw::WaitNextFrame{};
  }
}
