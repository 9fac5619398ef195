#pragma once
// Waiting routines: C++20 coroutines owned by a component and resumed by the frame
// loop. A routine runs at once up to its first wait when started, then resumes in the
// routine phase of a later frame (after the per-frame hooks), or at the end of the frame
// for WaitEndOfFrame. Routines end silently when their owner is destroyed, when its
// object is deactivated, or when they are stopped.
//
//   rw::Routine Blink() {
//     for (;;) { Toggle(); co_await rw::WaitSeconds(0.5f); }
//   }
//   StartRoutine(Blink());

#include <coroutine>
#include <functional>
#include <utility>

namespace rw {

enum class WaitKind { None, NextFrame, Seconds, UnscaledSeconds, EndOfFrame, Until };

struct WaitState {
  WaitKind Kind = WaitKind::None;
  double Until = 0;
  std::function<bool()> Condition;
  // A wait without a condition; an old condition goes at once, as an assignment would
  // drop it, but an empty one costs nothing (most routines wait a frame at a time).
  void Set(WaitKind kind, double until) {
    Kind = kind;
    Until = until;
    if (Condition) Condition = nullptr;
  }
};

class Routine {
 public:
  struct promise_type {
    WaitState Wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : H_(h) {}
  Routine(Routine&& o) noexcept : H_(std::exchange(o.H_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (H_) H_.destroy();
      H_ = std::exchange(o.H_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (H_) H_.destroy();
  }

  HandleType Release() { return std::exchange(H_, {}); }
  bool IsValid() const { return static_cast<bool>(H_); }

 private:
  HandleType H_;
};

// Identifies a started routine; 0 is "none".
using RoutineId = unsigned long;

namespace detail {
double ScaledNow();
double UnscaledNow();
bool IsRoutineRunning(RoutineId id);

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitNextFrame : detail::WaitBase {
  void await_suspend(Routine::HandleType h) const noexcept { h.promise().Wait.Set(WaitKind::NextFrame, 0); }
};

struct WaitEndOfFrame : detail::WaitBase {
  void await_suspend(Routine::HandleType h) const noexcept { h.promise().Wait.Set(WaitKind::EndOfFrame, 0); }
};

// Seconds of scaled game time: frozen while the time scale is 0.
struct WaitSeconds : detail::WaitBase {
  float Seconds;
  explicit WaitSeconds(float s) : Seconds(s) {}
  void await_suspend(Routine::HandleType h) const noexcept {
    h.promise().Wait.Set(WaitKind::Seconds, detail::ScaledNow() + Seconds);
  }
};

struct WaitSecondsRealtime : detail::WaitBase {
  float Seconds;
  explicit WaitSecondsRealtime(float s) : Seconds(s) {}
  void await_suspend(Routine::HandleType h) const noexcept {
    h.promise().Wait.Set(WaitKind::UnscaledSeconds, detail::UnscaledNow() + Seconds);
  }
};

// Checked once per frame in the routine phase, from the next frame on.
struct WaitUntil : detail::WaitBase {
  std::function<bool()> Condition;
  explicit WaitUntil(std::function<bool()> c) : Condition(std::move(c)) {}
  void await_suspend(Routine::HandleType h) noexcept {
    h.promise().Wait = {WaitKind::Until, 0, std::move(Condition)};
  }
};

struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> c)
      : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

// Waits until another routine has finished or was stopped.
struct WaitRoutine : WaitUntil {
  explicit WaitRoutine(RoutineId id) : WaitUntil([id] { return !detail::IsRoutineRunning(id); }) {}
};

}  // namespace rw
