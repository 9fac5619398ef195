#pragma once
// A list of callbacks an interface control calls (a button's onClick, a slider's
// onValueChanged). Copies of a control get copies of its listeners.

#include <functional>
#include <vector>

namespace rw {

template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener l) { Listeners_.push_back(std::move(l)); }
  void RemoveAllListeners() { Listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(Listeners_.size()); }
  void Invoke(Args... args) const {
    // A listener may add or remove listeners (or destroy the control): call a copy.
    auto copy = Listeners_;
    for (auto& l : copy) l(args...);
  }

 private:
  std::vector<Listener> Listeners_;
};

}  // namespace rw
