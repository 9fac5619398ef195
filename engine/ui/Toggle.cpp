#include "engine/ui/Toggle.h"

namespace rw {
void Toggle::Notify() {
  if (!Seen_) {  // the state it was set up with is not a change
    Seen_ = true;
    Last_ = isOn;
  }
  if (isOn == Last_) return;
  Last_ = isOn;
  onValueChanged.Invoke(isOn);
}
void Toggle::OnLayout() {
  Selectable::OnLayout();
  Notify();
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}
}  // namespace rw
