#pragma once
// A gradual fade: while enabled, moves its paintable texture's texels toward the colour
// of its blend mode, on the channels the blend mode weights (alpha only by default), so
// dirt softens while a tool works. In the default mode (Soften) a channel only falls
// toward the target: clean texels stay clean, a fade never paints dirt back on. Each second the remaining gap shrinks
// to e^(-speed) of itself; any texel still off target moves at least one step per pass, so a fade always arrives. The
// game sets `speed`, switches the component on and off, and writes the blend mode's colour, usually from `BlendColor`.
//
// Cost: a fade passes over the layer in eight bands of rows, one band per frame (each
// band with the time since its last pass), so a 2048 x 2048 layer costs at most an eighth
// of a full pass per frame. Within a band, each run of PaintLayer::ColumnsPerBlock
// columns that has arrived is skipped until something writes to it or the blend changes,
// so a settled layer costs (and uploads) nothing, and a brush stroke over a settled layer
// costs a pass over the columns it touched.

#include <array>
#include <vector>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/paint/PaintableTexture.h"

namespace rw {

class PaintableTexture;
class PaintLayer;

enum class FadeMode { Soften, Toward };

struct FadeBlend {
  int Index = 0;  // which blend of the set-up; kept as set
  FadeMode Mode = FadeMode::Soften;
  glm::vec4 Color{1, 1, 1, 0};  // the target
  glm::vec4 ChannelWeights{0, 0, 0, 1};
  bool SameTarget(const FadeBlend& o) const {
    return Mode == o.Mode && Color == o.Color && ChannelWeights == o.ChannelWeights;
  }
};

class PaintFade : public Component {
  RW_COMPONENT(PaintFade)
  Handle<PaintableTexture> Target;  // empty: the paintable texture on this object
  float speed = 0.5f;
  glm::vec4 BlendColor{1, 1, 1, 0};
  FadeBlend Blend;

  PaintFade() = default;
  PaintFade(const PaintFade& o)
      : Component(o), Target(o.Target), speed(o.speed), BlendColor(o.BlendColor), Blend(o.Blend) {}

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override { map.Remap(Target); }

  PaintableTexture* TargetTexture() const;
  // One frame of `dt` seconds; the paint service calls it after Update.
  void Advance(float dt);

  static constexpr int Bands = 8;
  // Passes over a band actually run; for tests and the debug dump.
  long PassesRun() const { return PassesRun_; }

 private:
  void Register();
  bool Registered_ = false;
  int NextBand_ = 0;
  std::array<float, Bands> Elapsed_{};
  // Per band, per block of columns: arrived at the layer's version Version.
  struct Settled {
    bool Yes = false;
    uint64_t Version = 0;
  };
  std::array<std::vector<Settled>, Bands> Settled_{};
  std::array<FadeBlend, Bands> SettledBlend_{};
  std::array<const PaintLayer*, Bands> SettledLayer_{};
  long PassesRun_ = 0;
};

}  // namespace rw
