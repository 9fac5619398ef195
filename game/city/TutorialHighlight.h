#pragma once
// A frame that follows what a tutorial panel names: an interface element (found by its
// path, so it may be a panel that opens later) or a scene object (framed around where
// the main camera sees it). It is laid over the target every frame, so it fits at any
// window size and interface scale; with no target on screen it hides its look.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class TutorialHighlight : public rw::Component {
  RW_COMPONENT(TutorialHighlight)

  // Path of the framed object ("MainCanvas/InfoPanel/LetsGoButton" or a scene object).
  std::string TargetPath;
  // Pixels of room around an element; the frame's size around a scene object's point.
  float Margin = 10;
  glm::vec2 WorldFrame{180, 180};
  // The frame's look (its child), shown only while the target is.
  rw::Handle<rw::SceneObject> Look;

  void LateUpdate() override;
  void RemapReferences(const rw::CloneMap& map) override { map.Remap(Look); }

  // Where the frame stood last (window pixels; empty when hidden).
  float X = 0, Y = 0, W = 0, H = 0;
};
