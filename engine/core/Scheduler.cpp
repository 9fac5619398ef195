#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rw {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine: ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine: ended by an unknown exception");
  }
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& e : Entries_)
    if (e.H && !e.Running) e.H.destroy();
  Entries_.clear();
  Calls_.clear();
}

RoutineId Scheduler::Start(Component* owner, Routine routine, const Clock& clock, bool atEndPhase) {
  if (!routine.IsValid()) return 0;
  // A deque keeps references to entries valid while routines start routines.
  Entry& e = Entries_.emplace_back();
  e.Id = NextId_++;
  e.H = routine.Release();
  e.Owner = owner;
  e.OwnerToken = owner->Token();
  Step(e, clock, atEndPhase);  // runs up to its first wait inside the starting call
  return e.Id;
}

void Scheduler::Step(Entry& e, const Clock& clock, bool atEndPhase) {
  e.Running = true;
  e.H.resume();
  e.Running = false;
  if (e.H.done()) {
    e.Done = true;
    NeedsCompact_ = true;
    return;
  }
  // A routine never resumes twice in one phase: waits are checked from the next frame,
  // except an end-of-frame wait made before this frame's end phase.
  WaitState& w = e.H.promise().Wait;
  e.Kind = w.Kind;
  e.Until = w.Until;
  e.ReadyFrame = (w.Kind == WaitKind::EndOfFrame && !atEndPhase) ? clock.FrameCount : clock.FrameCount + 1;
  if (w.Kind == WaitKind::EndOfFrame) EndOfFrameWaiting_ = true;
}

// Entries are kept in id order (ids only grow, removal keeps order), so a lookup is a
// binary search: WaitRoutine asks every frame.
Scheduler::Entry* Scheduler::Find(RoutineId id) {
  auto it = std::lower_bound(Entries_.begin(), Entries_.end(), id,
                             [](const Entry& e, RoutineId v) { return e.Id < v; });
  return it != Entries_.end() && it->Id == id ? &*it : nullptr;
}

void Scheduler::Stop(RoutineId id) {
  if (Entry* e = Find(id)) {
    e->Cancelled = true;
    NeedsCompact_ = true;
  }
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& e : Entries_)
    if (e.Owner == owner) {
      e.Cancelled = true;
      NeedsCompact_ = true;
    }
}

bool Scheduler::IsRunning(RoutineId id) const {
  const Entry* e = const_cast<Scheduler*>(this)->Find(id);
  return e && !e->Cancelled && !e->Done && e->OwnerToken->Alive;
}

int Scheduler::RunningCount() const {
  return static_cast<int>(std::count_if(Entries_.begin(), Entries_.end(), [](const Entry& e) {
    return !e.Cancelled && !e.Done && e.OwnerToken->Alive;
  }));
}

void Scheduler::Resume(const Clock& clock, bool endOfFrame) {
  if (endOfFrame) {
    // Most frames nobody waits for the end of the frame: skip the second pass.
    if (!EndOfFrameWaiting_) return;
    EndOfFrameWaiting_ = false;
  }
  const size_t count = Entries_.size();  // routines started now wait for a later pass
  for (size_t i = 0; i < count; ++i) {
    Entry& e = Entries_[i];
    if (e.Cancelled || e.Done) continue;
    if (!e.OwnerToken->Alive) {
      NeedsCompact_ = true;
      continue;
    }
    if (clock.FrameCount < e.ReadyFrame) continue;
    bool ready = false;
    switch (e.Kind) {
      case WaitKind::None:
      case WaitKind::NextFrame: ready = !endOfFrame; break;
      case WaitKind::EndOfFrame:
        ready = endOfFrame;
        if (!endOfFrame) EndOfFrameWaiting_ = true;  // ready later this frame or next
        break;
      case WaitKind::Seconds: ready = !endOfFrame && clock.Time >= e.Until; break;
      case WaitKind::UnscaledSeconds: ready = !endOfFrame && clock.UnscaledTime >= e.Until; break;
      case WaitKind::Until: {
        WaitState& w = e.H.promise().Wait;
        ready = !endOfFrame && (!w.Condition || w.Condition());
        break;
      }
    }
    if (!ready) continue;
    // The reference stays valid: the deque only grows during a pass.
    Step(e, clock, endOfFrame);
  }
  if (NeedsCompact_ && !endOfFrame) Compact();
}

void Scheduler::Compact() {
  NeedsCompact_ = false;
  for (auto& e : Entries_)
    if (!e.Running && (e.Done || e.Cancelled || !e.OwnerToken->Alive)) {
      e.H.destroy();
      e.H = {};
    } else if (e.Running) {
      NeedsCompact_ = true;  // try again once it has suspended
    }
  Entries_.erase(std::remove_if(Entries_.begin(), Entries_.end(), [](const Entry& e) { return !e.H; }),
                 Entries_.end());
}

void Scheduler::Invoke(Component* owner, const std::string& name, float delay, float repeat,
                       std::function<void()> call, const Clock& clock) {
  auto c = std::make_unique<Call>();
  c->Owner = owner;
  c->OwnerToken = owner->Token();
  c->Name = name;
  c->Due = clock.Time + std::max(0.0f, delay);
  c->Repeat = repeat;
  c->ScheduledFrame = clock.FrameCount;
  c->Fn = std::move(call);
  Calls_.push_back(std::move(c));
}

void Scheduler::CancelInvoke(const Component* owner, const std::string* name) {
  for (auto& c : Calls_)
    if (c->Owner == owner && (!name || c->Name == *name)) c->Cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(Calls_.begin(), Calls_.end(), [&](auto& c) {
    return c->Owner == owner && c->Name == name && !c->Cancelled && c->OwnerToken->Alive;
  });
}

void Scheduler::FireInvokes(const Clock& clock) {
  const size_t count = Calls_.size();
  for (size_t i = 0; i < count; ++i) {
    Call& c = *Calls_[i];
    if (c.Cancelled || !c.OwnerToken->Alive) continue;
    if (clock.FrameCount <= c.ScheduledFrame || clock.Time < c.Due) continue;
    if (c.Repeat > 0)
      c.Due += c.Repeat;
    else
      c.Cancelled = true;
    auto fn = c.Fn;  // the call may cancel or add invokes
    try {
      fn();
    } catch (const std::exception& ex) {
      Log::Error("invoke '{}': {}", c.Name, ex.what());
    }
  }
  Calls_.erase(std::remove_if(Calls_.begin(), Calls_.end(),
                              [](auto& c) { return c->Cancelled || !c->OwnerToken->Alive; }),
               Calls_.end());
}

}  // namespace rw
