#include "game/session/end/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr float FlightSeconds = 0.3f;
constexpr float CountSeconds = 1.2f;

// The middle of an element on screen: a coin (pivot in its middle) put there covers it,
// whatever the element's own pivot.
glm::vec2 ScreenPositionOf(const rw::SceneObject* o) {
  const rw::RectTransform* r = o ? o->GetComponent<rw::RectTransform>() : nullptr;
  return r ? r->ScreenRect().Center() : glm::vec2(0);
}

// Moves `coin` under `canvas` and puts it where `from` is on screen. A coin made this
// frame has not been laid out yet, so its rectangle is computed here from the canvas's.
void Reparent(rw::SceneObject& coin, rw::SceneObject* canvas, const rw::SceneObject* from) {
  if (canvas) coin.SetParent(canvas, false);
  auto* rect = coin.GetComponent<rw::RectTransform>();
  if (!rect) return;
  const rw::RectTransform* parentRect = canvas ? canvas->GetComponent<rw::RectTransform>() : nullptr;
  if (parentRect) {
    const float scale = parentRect->CanvasScale();
    rect->SetLaidOut(rect->Compute(parentRect->ScreenRect(), scale), scale);
  }
  rect->SetScreenPosition(ScreenPositionOf(from));
}
}  // namespace

rw::Routine CoinFlight::Fly(Flight flight) {
  std::vector<rw::Handle<rw::SceneObject>> coins;
  // Without a coin picture the reward still takes its time and pays; one line says why
  // nothing flies.
  const bool canFly = rw::World::Current().HasTemplate(flight.Template);
  if (!canFly) rw::Log::Warning("ui: no coin template named '{}'; the coins are paid without flying", flight.Template);
  int count = 0;
  while (count < flight.Coins) {
    rw::SceneObject* coin = canFly ? rw::Instantiate(flight.Template, flight.From.Get()) : nullptr;
    if (coin) {
      rw::Log::Info("Coin instantiated: {}", coin->Name());
      Reparent(*coin, flight.Canvas.Get(), flight.From.Get());
      coins.emplace_back(coin);
      if (auto* rect = coin->GetComponent<rw::RectTransform>()) {
        rw::Handle<rw::RectTransform> r(rect);
        rw::Tweens::Vec2(
            *coin, [r] { return r ? r->ScreenPosition() : glm::vec2(0); },
            [r](glm::vec2 p) {
              if (r) r->SetScreenPosition(p);
            },
            ScreenPositionOf(flight.To.Get()), FlightSeconds)
            .SetEase(rw::Ease::OutQuint);
      }
    }
    co_await rw::WaitEndOfFrame();
    co_await rw::WaitEndOfFrame();
    count += 1;
  }
  for (auto& c : coins)
    if (c) rw::Destroy(c.Get());
  if (flight.OnArrived) flight.OnArrived();
}

rw::Routine CoinFlight::Count(rw::Handle<rw::Text> display, int32_t startingCoins, int32_t addingCoins) {
  const int64_t target = static_cast<int64_t>(startingCoins) + addingCoins;
  int64_t shown = startingCoins;
  float timer = 0;
  while (shown < target) {
    timer += rw::Time::DeltaTime();
    const auto step = static_cast<int64_t>(std::floor(timer / CountSeconds * static_cast<float>(addingCoins)));
    shown = std::min(static_cast<int64_t>(startingCoins) + step, target);
    if (display) display->text = std::to_string(shown);
    if (shown >= target) break;
    co_await rw::WaitNextFrame();
  }
  if (display) display->text = std::to_string(target);
}
