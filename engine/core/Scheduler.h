#pragma once
// Runs waiting routines and delayed calls for the World. Entries belong to a
// component; an entry whose owner is gone or which was stopped is dropped without
// being resumed again. A running routine is never destroyed from inside itself: a
// stop marks it and the frame loop frees it once it has suspended.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace rw {

class Component;
struct Clock;

class Scheduler {
 public:
  ~Scheduler();
  RoutineId Start(Component* owner, Routine routine, const Clock& clock, bool atEndPhase);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  int RunningCount() const;

  // Resumes every routine whose wait is over; endOfFrame selects WaitEndOfFrame ones.
  void Resume(const Clock& clock, bool endOfFrame);

  void Invoke(Component* owner, const std::string& name, float delay, float repeat,
              std::function<void()> call, const Clock& clock);
  void CancelInvoke(const Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  void FireInvokes(const Clock& clock);

  void Clear();

 private:
  struct Entry {
    RoutineId Id;
    Routine::HandleType H;
    Component* Owner;
    TokenRef OwnerToken;
    long ReadyFrame = 0;
    // The wait the routine last suspended on, kept beside the entry so a pass reads the
    // routine's own frame only to resume it or ask its condition.
    WaitKind Kind = WaitKind::None;
    double Until = 0;
    bool Cancelled = false;
    bool Running = false;
    bool Done = false;
  };
  struct Call {
    Component* Owner;
    TokenRef OwnerToken;
    std::string Name;
    double Due;
    float Repeat;
    long ScheduledFrame;
    std::function<void()> Fn;
    bool Cancelled = false;
  };
  void Step(Entry& e, const Clock& clock, bool atEndPhase);
  void Compact();
  Entry* Find(RoutineId id);

  std::deque<Entry> Entries_;
  std::vector<std::unique_ptr<Call>> Calls_;
  RoutineId NextId_ = 1;
  bool NeedsCompact_ = false;
  bool EndOfFrameWaiting_ = false;
};

}  // namespace rw
