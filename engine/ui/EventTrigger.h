#pragma once
// Pointer events as callbacks, for game code that reacts to an element without a
// control of its own (a house marker, a drag area). Each event with a listener is
// used here; the others pass on to the parents.

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace rw {

class EventTrigger : public UIBehaviour {
  RW_COMPONENT(EventTrigger)
  UIEvent<const PointerEvent&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onBeginDrag,
      onDrag, onEndDrag, onScroll;

  void OnPointerEnter(PointerEvent& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(PointerEvent& e) override { onPointerExit.Invoke(e); }
  bool OnPointerDown(PointerEvent& e) override { return Fire(onPointerDown, e) || onPointerClick.ListenerCount() > 0; }
  bool OnPointerUp(PointerEvent& e) override { return Fire(onPointerUp, e); }
  bool OnPointerClick(PointerEvent& e) override { return Fire(onPointerClick, e); }
  bool OnBeginDrag(PointerEvent& e) override {
    return Fire(onBeginDrag, e) || onDrag.ListenerCount() > 0 || onEndDrag.ListenerCount() > 0;
  }
  void OnDrag(PointerEvent& e) override { onDrag.Invoke(e); }
  void OnEndDrag(PointerEvent& e) override { onEndDrag.Invoke(e); }
  bool OnScroll(PointerEvent& e) override { return Fire(onScroll, e); }

 private:
  static bool Fire(const UIEvent<const PointerEvent&>& ev, PointerEvent& e) {
    if (!ev.ListenerCount()) return false;
    ev.Invoke(e);
    return true;
  }
};

}  // namespace rw
