#pragma once
// Sets the pointer's picture: when created, to cursorTexture with its hotspot and mode;
// ChangeCursor(t) to another picture; ResetCursor() back to the system pointer.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/Cursor.h"

class CursorManager : public rw::Component {
  RW_COMPONENT(CursorManager)

  rw::CursorImagePtr cursorTexture;
  glm::vec2 hotspot{0, 0};
  rw::CursorMode cursorMode = rw::CursorMode::Auto;

  void Awake() override { rw::Cursor::Set(cursorTexture, hotspot, cursorMode); }
  void ChangeCursor(rw::CursorImagePtr newCursorTexture) {
    rw::Cursor::Set(std::move(newCursorTexture), hotspot, cursorMode);
  }
  void ResetCursor() { rw::Cursor::Reset(); }
};
