#pragma once
// The one way panels open and close. A panel class keeps a static `instance` handle and a
// static ShowUI() that returns the open panel, opening it first when there is none:
//
//   class TaskPanel : public rw::Component {
//     RW_COMPONENT(TaskPanel)
//     inline static rw::Handle<TaskPanel> instance;
//     static TaskPanel* ShowUI() { return PanelPattern::ShowUI(instance, "TaskPanel", "MainCanvas"); }
//     void Close() { PanelPattern::Close(*this); }
//   };
//
// The panel's look is a template registered under its name (content/ui/ holds the shared
// ones); opening creates a copy under the interface root with that tag, keeping the
// template's own local layout, and stores the copy's panel component in `instance`.
// Closing destroys the panel's object; its handle tests empty at once, so the next
// ShowUI() (even in the same frame) opens a fresh copy.
//
// Faults of the set-up (no root with that tag, no template of that name, a template
// without the panel's component) log one line and give null: callers test the result.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace PanelPattern {
// Creates a copy of template `templateName` under the object tagged `rootTag`; null
// (with a log line) when either is missing.
rw::SceneObject* OpenTemplate(const std::string& templateName, const std::string& rootTag);
// Logs that a template lacks its panel component and removes the copy.
void RejectTemplate(rw::SceneObject& copy, const std::string& templateName);

// Always a new copy, stored in `instance` (the message popups stack this way).
template <typename T>
T* Open(rw::Handle<T>& instance, const std::string& templateName, const std::string& rootTag) {
  rw::SceneObject* copy = OpenTemplate(templateName, rootTag);
  if (!copy) return nullptr;
  T* panel = copy->GetComponent<T>();
  if (!panel) {
    RejectTemplate(*copy, templateName);
    return nullptr;
  }
  instance.Reset(panel);
  return panel;
}

// The open panel, or a new one when `instance` is empty.
template <typename T>
T* ShowUI(rw::Handle<T>& instance, const std::string& templateName, const std::string& rootTag = "MainCanvas") {
  if (instance) return instance.Get();
  return Open(instance, templateName, rootTag);
}

// Destroys the panel's own object (its Close / GoBack / DestroyPanel).
void Close(rw::Component& panel);
}  // namespace PanelPattern
