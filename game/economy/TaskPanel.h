#pragma once
// The task panel: three tabs (four daily tasks, four weekly tasks, two achievements), a
// row per task (TaskDetailsPrefab) and the coin and gem totals. It opens on the daily tab.
// The tasks, their texts and targets come from the task book (TaskBook.h).
//
// The look is the template "TaskPanel" (content/economy/) with rows "Tasks/TaskRow".

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace rw {
class Text;
}  // namespace rw
class TaskDetailsPrefab;

class TaskPanel : public rw::Component {
  RW_COMPONENT(TaskPanel)

  inline static rw::Handle<TaskPanel> instance;
  static constexpr const char* TemplateName = "TaskPanel";

  // The tab buttons; each carries an image.
  rw::Handle<rw::SceneObject> DailyTasks, WeaklyTasks, Achievements;
  rw::Handle<rw::SceneObject> Content;
  rw::Handle<rw::Text> CoinsText, JemsText;
  // Template name of one row (a TaskDetailsPrefab at its root).
  std::string TasksPrefab;
  std::vector<rw::Handle<TaskDetailsPrefab>> TasksDisplayed;
  bool tempCheck = false;
  // The tab on show (0 daily, 1 weekly, 2 achievements).
  int Shown = 0;

  static TaskPanel* ShowUI();

  void Awake() override;
  void Start() override;
  void RemapReferences(const rw::CloneMap& map) override;

  void SetDailyTasks();
  void SetWeaklyTasks();
  void SetAchievementsTasks();
  void SetImagesColor(int a);
  void GoBack();
  void SetAchievements() {}

 private:
  void Fill(int tab);
};
