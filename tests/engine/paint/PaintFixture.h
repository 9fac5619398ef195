#pragma once
// A World with a paint service at 1/60 s frames, a rug-like paintable quad and a tool
// whose decal paints while its "collider" (any component) is enabled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/paint/ChannelCounter.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintFade.h"
#include "engine/paint/PaintServer.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/TouchPainter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScreenRay.h"
#include "tests/support/FrameDriver.h"

namespace rwtest {

// Stands in for the tool model's collider: painting follows its enabled flag.
class Switch : public rw::Component {
  RW_COMPONENT(Switch)
};

struct Upload {
  int X, Y, W, H;
};

class PaintTest : public ::testing::Test, protected FrameDriver<PaintTest, false> {
  friend FrameDriver;

 protected:
  rw::World World;
  rw::PaintServer Paint{World};
  int DirtLayer = 12, StainLayer = 13;

  PaintTest() {
    rw::Layers::SetName(DirtLayer, "DirtLayer");
    rw::Layers::SetName(StainLayer, "StainLayer");
  }
  ~PaintTest() override { rw::Layers::ResetNames(); }

  // A 2 x 2 m quad at the origin, `size` texels square, filled with `color`.
  rw::PaintableTexture* Surface(const std::string& name, int layer, int size = 64,
                                glm::vec4 color = glm::vec4(0.5f, 0.4f, 0.3f, 1.0f)) {
    rw::PaintableTexture* p = nullptr;
    World.CreateObject(name, nullptr, [&](rw::SceneObject& o) {
      o.SetLayer(layer);
      p = o.AddComponent<rw::PaintableTexture>();
      p->PlaneSize = {2, 2};
      p->SetTexture(rw::PaintImage::Solid(size, size, color));
    });
    return p;
  }

  struct Tool {
    rw::SceneObject* Object;
    rw::PaintDecal* Decal;
    Switch* Collider;
  };
  // A decal 5 cm above `pos`, erasing with a hard round brush `size` metres across.
  Tool MakeTool(glm::vec3 pos, float size, rw::LayerMask mask) {
    Tool t{};
    t.Object = World.CreateObject("Tool", nullptr, [&](rw::SceneObject& o) {
      o.GetTransform().LocalPosition = pos + glm::vec3(0, 0.05f, 0);
      t.Collider = o.AddComponent<Switch>();
      t.Decal = o.AddComponent<rw::PaintDecal>();
      t.Decal->layers = mask;
      t.Decal->Brush.Size = size;
      t.Decal->Brush.Hardness = 1.0f;
      t.Decal->Brush.Strength = 1.0f;
      t.Decal->PaintWhileOn = t.Collider;
    });
    return t;
  }

  static int Alpha(const rw::PaintLayer& l, int x, int y) { return l.Texel(x, y)[3]; }
};

}  // namespace rwtest
