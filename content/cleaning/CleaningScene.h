#pragma once
// The cleaning scene (scene 1): a sunny workshop room with the rug's spot on the floor,
// the camera looking down at it, the session driver with the tool spawn point, the two
// progress bars, and the session screen with the tool wall (ToolWall.h).

namespace content {
void BuildCleaningScene();
// Script commands of the session: `tool ID`, and "rug" as a target for `scrub`.
void RegisterSessionScriptCommands();
// Takes the catalogue tool `toolId` into use as the session screen does.
bool TakeToolIntoUse(int toolId);
}  // namespace content
