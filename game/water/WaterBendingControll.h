#pragma once
// One bending stream of water: from a puddle at its source it winds `_PointCount` nodes
// around the source (`_Radius` out, `_HeightDelta` higher at each node, on a side picked
// at random) and then flies to `_target`. The stream mesh grows in width at the source
// first, then its front runs along the path faster and faster (`_AnimSpeed`, speed factor
// growing by `_SpeedDelta` per second) and splashes at the target; two seconds after it
// has run its whole length the stream object is gone.
//
// The mesh is the DeformedMesh of the spline object, swept by `_ContortAlong` along
// `_Spline` (engine/fx); the spline's first two nodes are part of the template.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace rw {
class ContortAlong;
class ParticleSystem;
class Spline;
}  // namespace rw

class WaterBendingControll : public rw::Component {
  RW_COMPONENT(WaterBendingControll)

  int32_t _PointCount = 0;
  float _Radius = 0;
  float _HeightDelta = 0;
  glm::vec3 _Scale{1};
  rw::Handle<rw::Spline> _Spline;
  rw::Handle<rw::ContortAlong> _ContortAlong;
  float _SpeedDelta = 0;
  float _AnimSpeed = 0;
  rw::Handle<rw::ParticleSystem> _PuddleParticle, _SplashParticle;
  float _SplashActivationOffset = 0;
  float _PuddleScaleSpeed = 1;
  glm::vec3 _target{0};

  static constexpr float DestroyDelay = 2;

  void WaterBend(const glm::vec3& target);
  void ConfigureSpline();

  // Where the stream's run stands, for whoever watches it: the length run so far and the
  // whole (mesh length + path length); 0 before the run starts.
  float RunLength() const { return Length_; }
  float TotalLength() const { return Total_; }
  bool Finished() const { return Finished_; }

  void RemapReferences(const rw::CloneMap& map) override;

 private:
  rw::Routine Stream();
  float Length_ = 0, Total_ = 0;
  bool Finished_ = false;
};
