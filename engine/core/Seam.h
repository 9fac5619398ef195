#pragma once
// A seam is a named call into a part of the game that may not be in this build: the
// caller calls it as if it were a function; whoever owns the other side assigns a function
// to it when it starts up. An empty seam does not pretend: its call logs
// "<subsystem>: <name> skipped (not in this build yet)" and returns the default it was
// declared with. The line comes once per scene (a seam asked every frame would otherwise
// flood the log); loading a scene or assigning the seam lets it speak again.
//
//   inline rw::Seam<bool(int)> IsOpen{"ui", "the panel's state", false};
//   IsOpen = [](int n) { return n > 0; };    // fill
//   if (IsOpen) ...                          // test
//   IsOpen(3);                               // call
//   IsOpen = {};                             // clear
//
// Seams are called on the main thread, like everything that touches scene objects.

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace rw {

namespace SeamNotes {
// Lets every empty seam log once more; the world calls it when a scene loads.
void NewScene();
int Scene();
void Skipped(const char* subsystem, const char* name);
}  // namespace SeamNotes

// What every seam shares whatever its signature: the list of them all, so a subsystem's
// seams can be emptied together and a build can say which are still empty.
class SeamBase {
 public:
  SeamBase(const char* subsystem, const char* name);
  SeamBase(const SeamBase&) = delete;
  SeamBase& operator=(const SeamBase&) = delete;
  virtual ~SeamBase();

  const char* Subsystem() const { return Subsystem_; }
  const char* Name() const { return Name_; }
  virtual bool Filled() const = 0;
  virtual void Clear() = 0;

  // Every seam alive, in the order they were made.
  static const std::vector<SeamBase*>& All();
  // Empties every seam of `subsystem` ("ui", "player", "session").
  static void ClearAll(std::string_view subsystem);

 protected:
  // Logs the skipped line, once per scene.
  void Note() const;

 private:
  const char* Subsystem_;
  const char* Name_;
  mutable int NotedIn_ = -1;

  template <typename Signature>
  friend class Seam;
};

template <typename Signature>
class Seam;

template <typename R, typename... Args>
class Seam<R(Args...)> final : public SeamBase {
 public:
  using Function = std::function<R(Args...)>;

  // `fallback` is what a call returns while the seam is empty (value-initialised if absent).
  template <typename... Default>
  Seam(const char* subsystem, const char* name, Default&&... fallback)
      : SeamBase(subsystem, name), Default_(std::forward<Default>(fallback)...) {}

  Seam& operator=(Function fn) {
    Fn_ = std::move(fn);
    NotedIn_ = -1;
    return *this;
  }
  Seam& operator=(std::nullptr_t) { return *this = Function(); }

  explicit operator bool() const { return static_cast<bool>(Fn_); }
  // For code that takes the function itself (empty when the seam is).
  operator const Function&() const { return Fn_; }

  R operator()(Args... args) const {
    if (Fn_) return Fn_(std::forward<Args>(args)...);
    Note();
    if constexpr (!std::is_void_v<R>) return Default_;
  }

  // Logs the skipped line as an empty call would (once per scene): for callers with a
  // stand-in of their own, to say the gap where the stand-in is missing too.
  void Skipped() const { Note(); }

  bool Filled() const override { return static_cast<bool>(Fn_); }
  void Clear() override { *this = Function(); }

 private:
  struct NoValue {};
  using Value = std::conditional_t<std::is_void_v<R>, NoValue, std::remove_cvref_t<R>>;

  Value Default_;
  Function Fn_;
};

}  // namespace rw
