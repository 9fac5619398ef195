// A whole frame of the cleaning room without drawing: the rug with a base and five dirt
// layers of 2048 x 2048, all five dirt fades on, 50 zones, floor, and a tool whose decal
// erases as it sweeps (or which rests once the fades have arrived, or sweeps then). Printed as a share of a 1/60 s frame, with the
// process's resident memory once the layers exist (the renderer's share comes on top).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintFade.h"
#include "engine/paint/PaintServer.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsServer.h"
#include "engine/physics/Rigidbody.h"

namespace {

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

struct Probe : rw::Component {
  RW_COMPONENT(Probe)
  float Touched = 0;
  void OnTriggerStay(const rw::Contact& c) override { Touched += c.StepTime; }
};

void SessionFrame(benchmark::State& state) {
  rw::World world;
  rw::PhysicsServer physics(world);
  rw::PaintServer paint(world);
  const char* names[] = {"DefaultLayer", "DeodrentLayer", "StainsTreatment", "StainsLayers", "DustRemoval", "Dirt5"};
  for (int i = 0; i < 6; ++i) rw::Layers::SetName(10 + i, names[i]);
  auto dirt = rw::PaintImage::Solid(2048, 2048, {0.4f, 0.3f, 0.2f, 1.0f});
  for (int i = 0; i < 6; ++i) {
    world.CreateObject(names[i], nullptr, [&](rw::SceneObject& o) {
      o.SetLayer(10 + i);
      o.GetTransform().LocalPosition = {0, 0.05f + 0.001f * i, 0};
      auto* p = o.AddComponent<rw::PaintableTexture>();
      p->PlaneSize = {3, 2};
      p->SetTexture(dirt);
      if (i > 0) {
        auto* f = o.AddComponent<rw::PaintFade>();
        f->speed = 0.5f;
        f->Blend.Color = {1, 1, 1, 0.7f};
      }
    });
  }
  auto box = [&](const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger, const char* tag) {
    return world.CreateObject(name, nullptr, [&](rw::SceneObject& o) {
      o.SetTag(tag);
      o.GetTransform().LocalPosition = pos;
      auto* b = o.AddComponent<rw::BoxCollider>();
      b->Size = size;
      b->IsTrigger = trigger;
    });
  };
  box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false, "Floor");
  box("Rug", {0, 0.025f, 0}, {3, 0.05f, 2}, false, "Dirt");
  for (int i = 0; i < 50; ++i)
    box("Zone" + std::to_string(i), {-1.35f + (i / 5) * 0.3f, 0.1f, -0.8f + (i % 5) * 0.4f}, {0.28f, 0.2f, 0.38f}, true,
        "CleaningArea");
  rw::SceneObject* model = box("Model", {0, 0.12f, 0}, {0.3f, 0.1f, 0.2f}, false, "Untagged");
  model->AddComponent<rw::Rigidbody>()->IsKinematic = true;
  model->AddComponent<Probe>();
  auto* decal = model->AddComponent<rw::PaintDecal>();
  decal->layers = rw::Layers::Mask({"DeodrentLayer", "StainsTreatment", "StainsLayers", "DustRemoval", "Dirt5"});
  decal->Brush.Size = 0.25f;
  decal->PaintWhileOn = model->GetComponent<rw::BoxCollider>();
  world.Tick(0);
  state.counters["rss_mb"] = ResidentMegabytes();
  const bool idle = state.range(0) == 1, settled = state.range(0) == 2;
  if (idle || settled) {
    // The tool rests (collider off) and the fades have had 20 s to arrive.
    model->GetComponent<rw::BoxCollider>()->SetEnabled(false);
    for (int i = 0; i < 60 * 20; ++i) world.Tick(1.0f / 60);
    if (settled) model->GetComponent<rw::BoxCollider>()->SetEnabled(true);
  }

  float t = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    t += 1.0f / 60;
    model->GetTransform().SetPosition({1.4f * std::sin(t * 1.1f), 0.12f, 0.9f * std::sin(t * 3.7f)});
    world.Tick(1.0f / 60);
  }
  double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / state.iterations();
  state.counters["pct_of_60hz_frame"] = each * 60 * 100;
  state.counters["stamps_per_frame"] = paint.StampsLastFrame();
  rw::Layers::ResetNames();
}
// 0: the tool sweeps the rug while all five fades are still on their way (every texel of
// a band changes each frame: memory bound); 1: the tool rests over a rug whose fades have
// arrived; 2: the tool sweeps that settled rug (the fades re-run only the blocks of
// columns the brush wrote).
BENCHMARK(SessionFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
